#pragma once
// Services the shell's core calls and later code registers: the self-update
// window of the shell's window library (ZQShellOptionsViews::Register) and the
// quarter creation, registered by the library of the reporting periods when it
// is linked in.
#include "framework/system/kv_service_registry.h"
#include "periods/periods_services.h"

#include <QString>

namespace ShellServices {
// The self-update check of the first show; never raises.
inline constexpr TKVServiceKey<void()> AtualizarAplicativo{"TUI.AtualizarAplicativo"};
// The quarter creation the new-period dialog calls, under the key of the library
// that registers it.
inline constexpr const auto &NovoTrimestre = PeriodsServices::NovoTrimestre;
} // namespace ShellServices
