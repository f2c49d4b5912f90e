#pragma once
// Registers the options dialog, the database version window and the start page
// with the view router under their class names, and the update check as the
// service ShellServices::AtualizarAplicativo that the main window calls when it is
// first shown. Called once by the program at start-up.
namespace ZQShellOptionsViews {

void Register();

// The update check: never raises.
void AtualizarAplicativo();

} // namespace ZQShellOptionsViews
