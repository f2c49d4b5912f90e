#pragma once
// SIGTERM and SIGINT end the program at any point, also while a message box, a progress
// window or a long operation keeps a loop of its own: the request is made known to long
// work (KVEnvironment::EncerramentoPedido), every event loop is left, and the program
// ends by itself. What has not ended when the grace period is over (work that never
// looks at the request) is ended then, and a second signal ends it at once. The
// database is safe either way: the engine keeps what was committed and undoes at the
// next opening what a killed write left.
namespace KVStopSignals {

// Keeps SIGTERM and SIGINT away from the calling thread and from every thread it makes
// from then on, the engine's among them (a signal that breaks into one of the engine's
// waits leaves it unable to let the database go: its detach then never ends), and gives
// the programs started from this process their usual handling of both back. Called
// first thing in main, before any thread exists.
void Reservar();
// In a child process about to run another program: both signals as usual again (for
// children that are started without the system's fork handlers).
void DevolverAoFilho();
// Installs the handlers and the one thread that takes both signals. Called again after
// the embedded engine started (it puts its own handlers in at its start), it puts the
// handlers in again. False when the system refused.
bool Install(int graceMilliseconds = 5000);

} // namespace KVStopSignals
