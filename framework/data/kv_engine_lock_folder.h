#pragma once
// The folder where the embedded engine keeps its lock files (FIREBIRD_LOCK), chosen once
// per process before the engine is loaded, by the program and by every tool of the build
// and the tests that reaches the engine. Plain C++ without Qt, so that a tool built
// before the libraries (the template builder) compiles it in.
//
// The engine's default folder (/tmp/firebird) is made by the first user of the computer
// that uses the engine, and whoever made it controls the lock files kept there: another
// user's engine then opens nothing, or waits on locks that user holds. With the engine's
// default server mode each database file is kept for one process by the system's lock on
// the file itself, so the lock folder coordinates nothing between processes and each
// user has a folder of his own alone.
#include <string>
#include <sys/types.h>

namespace KVEngineLockFolder {

// What the choice depends on, as the environment and the engine's configuration give it.
struct TPlaces {
    std::string named;             // FIREBIRD_LOCK as the environment sets it ("" when unset)
    bool sharedServerMode = false; // the configuration lets processes share database files
    std::string runtimeFolder;     // the user's runtime folder (XDG_RUNTIME_DIR), may be ""
    std::string tempFolder;        // where the folders named after the user are kept
    uid_t uid = 0;
};

struct TChoice {
    std::string path;    // the folder; empty when refused
    bool own = false;    // a folder of this user alone, chosen (or made) here
    std::string refusal; // why no folder could be had and what to do (UTF-8), when refused
};

// The folder, in this order: the one FIREBIRD_LOCK names; the engine's default when the
// configured server mode shares files between processes (every user must then meet in
// one folder); "diops-firebird" in the runtime folder; "diops-firebird-<uid>" and its
// numbered siblings "-2" to "-9" in the temporary folder; else a folder of a new random
// name made there. A folder of the user's is taken only when it is a real folder (no
// link) that this user owns and nobody else may enter, inside a folder where nobody else
// can put another one in its place. Where none can be had, the choice is refused.
TChoice Choose(const TPlaces &places);

// The places of this process: its environment (TMPDIR, else /tmp, for the temporary
// folder) and the engine's configuration file.
TPlaces CurrentPlaces();

// The choice for this process, made at the first call, which also sets FIREBIRD_LOCK to
// a folder of the user's own, for the engine and for every tool started from here. Call
// it before anything reaches the engine.
const TChoice &ForThisProcess();

} // namespace KVEngineLockFolder
