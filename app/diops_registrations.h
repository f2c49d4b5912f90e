#pragma once
// Every window and service of the program, registered with the view router and the
// service registry at start-up.

namespace DiopsRegistrations {

// Registers the windows opened by name and the services of every library linked
// into the program. Called once by main() before the main window is created.
void Registrar();

} // namespace DiopsRegistrations
