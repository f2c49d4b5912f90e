#pragma once
// Every window and service of the program, registered with the view router and the
// service registry at start-up, and the one list of the names that the menu and the
// windows use but that belong to parts of the program not built yet.
#include <QStringList>

namespace DiopsRegistrations {

// Registers the windows opened by name and the services of every library linked
// into the program. Called once by main() before the main window is created.
void Registrar();

// Views and services named by the navigation menu, the main window's actions and
// the shell's dialogs whose library is not part of the program yet. Opening one
// raises the registry's message; each leaves this list when its library registers it.
const QStringList &NaoConstruidos();

} // namespace DiopsRegistrations
