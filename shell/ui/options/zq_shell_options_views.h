#pragma once
// Registers the options dialog, the database version window and the start page
// with the view router under their class names, and the update check under the
// service name the main window calls when it is first shown. Called once by the
// program at start-up.
namespace ZQShellOptionsViews {

inline const char *const AtualizarAplicativoService = "TUI.AtualizarAplicativo";

void Register();

// The update check: never raises.
void AtualizarAplicativo();

} // namespace ZQShellOptionsViews
