#pragma once
// The trial-balance entry points that libraries before this one reach by name (the
// schema updater recreates and recalculates trial balances). Register() is called
// once by the program at start-up.
#include <QString>

namespace PeriodsServices {
// TBalanceteDAL::Recriar(trimestre).
inline const char *const RecriarBalanceteService = "TBalanceteDAL.Recriar";
using RecriarBalanceteSignature = void(const QString &trimestre);
// TFOLTRAUI::RecalcularSaldo(operadora, trimestre).
inline const char *const RecalcularSaldoService = "TFOLTRAUI.RecalcularSaldo";
using RecalcularSaldoSignature = void(const QString &operadora, const QString &trimestre);
// TFOLTRAUI::ExcluirContaSemMovimento(operadora, trimestre, mostrarProgresso).
inline const char *const ExcluirContaSemMovimentoService = "TFOLTRAUI.ExcluirContaSemMovimento";
using ExcluirContaSemMovimentoSignature = void(const QString &operadora, const QString &trimestre,
                                               bool mostrarProgresso);

void Register();
} // namespace PeriodsServices
