#pragma once
// A process on a file system that grants no lock, as a network share without its lock
// service: every lock it asks of the system fails with ENOLCK.
#include <QString>

namespace diops::test {

// In a child of the test program, for the rest of its life and in every thread: flock
// and fcntl's record locks (F_GETLK, F_SETLK, F_SETLKW and their per-descriptor forms)
// fail with ENOLCK, through a system-call filter. False, with the reason, where the
// system or the processor does not allow one.
bool RecusarTravas(QString *motivo);

} // namespace diops::test
