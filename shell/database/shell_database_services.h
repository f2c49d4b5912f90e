#pragma once
// Services the database lifecycle calls and later libraries register. The backup
// windows, as the database lifecycle reaches them from code without widgets: the
// shell's window library registers each (ZQShellDatabaseViews::Register); each
// answers a modal result (KVModalResult: 1 OK, 2 Cancel).
#include "framework/system/kv_service_registry.h"

#include <QString>

namespace ShellDatabaseServices {
// The automatic-backup reminder.
inline constexpr TKVServiceKey<int()> MostrarBackupConfirma{"TUI.MostrarBackupConfirma"};
// The backup wizard and, after OK, its result window.
inline constexpr TKVServiceKey<int()> MostrarGerarBackup{"TUI.MostrarGerarBackup"};
// The restore wizard.
inline constexpr TKVServiceKey<int()> MostrarRestaurarBackup{"TUI.MostrarRestaurarBackup"};

// The trial-balance entry points the schema steps reach, registered by the reporting
// periods (PeriodsServices::Register).
// TBalanceteDAL::Recriar(trimestre).
inline constexpr TKVServiceKey<void(const QString &trimestre)> RecriarBalancete{"TBalanceteDAL.Recriar"};
// TFOLTRAUI::RecalcularSaldo(operadora, trimestre).
inline constexpr TKVServiceKey<void(const QString &operadora, const QString &trimestre)> RecalcularSaldo{
    "TFOLTRAUI.RecalcularSaldo"};
// TFOLTRAUI::ExcluirContaSemMovimento(operadora, trimestre, mostrarProgresso).
inline constexpr TKVServiceKey<void(const QString &operadora, const QString &trimestre, bool mostrarProgresso)>
    ExcluirContaSemMovimento{"TFOLTRAUI.ExcluirContaSemMovimento"};

// The profit-and-loss total of a stored quarter, registered by the financial sections
// (FinancialServices::Register). TLucro_PrejuizoDAL::Recalcular(operadora, trimestre).
inline constexpr TKVServiceKey<void(const QString &operadora, const QString &trimestre)> RecalcularLucroPrejuizo{
    "TLucro_PrejuizoDAL.Recalcular"};
} // namespace ShellDatabaseServices
