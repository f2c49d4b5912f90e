#pragma once
// SIGTERM and SIGINT end the program at any point, also while a message box, a progress
// window or a long operation keeps a loop of its own: the request is made known to long
// work (KVEnvironment::EncerramentoPedido), every event loop is left, and the program
// ends by itself. What has not ended when the grace period is over (work that never
// looks at the request) is ended then, and a second signal ends it at once. The
// database is safe either way: the engine keeps what was committed and undoes at the
// next opening what a killed write left.
namespace KVStopSignals {

// Installs the handlers and the thread that watches them. Called once, after the
// embedded engine started (it puts its own handlers in at its start). False when the
// system refused.
bool Install(int graceMilliseconds = 5000);

} // namespace KVStopSignals
