#pragma once
// Services the shell's core calls and later code registers: the self-update
// window of the shell's window library (ZQShellOptionsViews::Register) and the
// quarter creation, registered by the library of the reporting periods when it
// is linked in.
#include "framework/system/kv_service_registry.h"

#include <QString>

namespace ShellServices {
// The self-update check of the first show; never raises.
inline constexpr TKVServiceKey<void()> AtualizarAplicativo{"TUI.AtualizarAplicativo"};
// Builds the rows of every section of a new quarter (the operator's row exists and
// the application variables already name it); raises EKVError with its message.
inline constexpr TKVServiceKey<void(const QString &operadora, const QString &trimestre, const QString &modalidade,
                                    bool copiarTrimestreAnterior)>
    NovoTrimestre{"TFOLTRACriaTrimestre.Novo"};
} // namespace ShellServices
