#include "framework/data/kv_engine_lock_folder.h"

#include "diops_engine_icu.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace KVEngineLockFolder {

namespace {

// The engine's own default, where a shared server mode makes every process meet.
constexpr char kEngineDefault[] = "/tmp/firebird";

std::string lower(std::string text)
{
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The server mode the engine's configuration file sets ("" when it sets none: the default
// "Super"), read by hand: the engine itself reads its configuration once, when it is first
// used, and fixes its lock folder then.
std::string configuredServerMode()
{
    std::string conf;
    if (const char *root = std::getenv("FIREBIRD"); root && *root)
        conf = std::string(root) + "/firebird.conf";
    if (conf.empty() || ::access(conf.c_str(), R_OK) != 0)
        conf = DIOPS_FIREBIRD_CONF;
    std::ifstream in(conf);
    std::string line, mode;
    while (std::getline(in, line)) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        const auto equals = line.find('=', start);
        if (equals == std::string::npos)
            continue;
        std::string key = line.substr(start, equals - start);
        key.erase(key.find_last_not_of(" \t") + 1);
        if (lower(key) != "servermode")
            continue;
        std::string value = line.substr(equals + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        value.erase(std::min(value.size(), value.find_first_of(" \t#\r")));
        mode = lower(value);
    }
    return mode;
}

bool sharedServerMode(const std::string &mode)
{
    return !(mode.empty() || mode == "super" || mode == "threadeddedicated");
}

std::string withoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Why nobody but this user and the administrator is kept from putting or renaming
// entries in the folder ("" when they are): another user could otherwise put a folder of
// his own, or a link, in place of the one chosen in it.
std::string unsafeParent(const std::string &folder, uid_t uid)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        return errno == ENOENT ? "a pasta não existe" : std::string("o sistema não a mostra: ") + std::strerror(errno);
    if (!S_ISDIR(st.st_mode))
        return "não é uma pasta";
    if (st.st_uid != uid && st.st_uid != 0)
        return "a pasta pertence a outro usuário";
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (st.st_mode & S_ISVTX) == 0)
        return "outros usuários podem criar e renomear arquivos nela";
    return std::string();
}

// A real folder (not a link) of this user that nobody else may enter.
bool ownedAlone(const std::string &path, uid_t uid)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid && (st.st_mode & 077) == 0;
}

// The folder made here with mode 0700, or found so (one of that name made by anybody
// else, or open to others, is not taken).
bool ownFolder(const std::string &path, uid_t uid)
{
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    return ownedAlone(path, uid);
}

// A folder of a new random name in parent, made by the system with mode 0700; "" with
// the reason when it could not be made.
std::string freshFolder(const std::string &prefix, uid_t uid, std::string *reason)
{
    std::vector<char> name(prefix.begin(), prefix.end());
    for (char c : std::string("-XXXXXX"))
        name.push_back(c);
    name.push_back('\0');
    if (!::mkdtemp(name.data())) {
        *reason = std::string("o sistema recusou: ") + std::strerror(errno);
        return std::string();
    }
    if (!ownedAlone(name.data(), uid)) {
        *reason = "a pasta criada não ficou só deste usuário";
        return std::string();
    }
    return name.data();
}

} // namespace

TChoice Choose(const TPlaces &places)
{
    if (!places.named.empty())
        return {places.named, false, {}};
    if (places.sharedServerMode)
        return {kEngineDefault, false, {}};
    if (places.runtimeFolder.size() > 1 && places.runtimeFolder[0] == '/') {
        const std::string runtime = withoutTrailingSlashes(places.runtimeFolder);
        if (unsafeParent(runtime, places.uid).empty() && ownFolder(runtime + "/diops-firebird", places.uid))
            return {runtime + "/diops-firebird", true, {}};
    }
    const std::string temp = withoutTrailingSlashes(places.tempFolder.empty() ? "/tmp" : places.tempFolder);
    if (const std::string unsafe = unsafeParent(temp, places.uid); !unsafe.empty())
        return {std::string(),
                false,
                "A pasta temporária \"" + temp +
                    "\" não serve para guardar a pasta de controle do motor do banco de dados deste usuário (" +
                    unsafe +
                    "). Nenhum banco de dados foi aberto. Indique outra pasta temporária, só sua, na variável de "
                    "ambiente TMPDIR, ou a própria pasta de controle na variável FIREBIRD_LOCK."};
    const std::string named = temp + "/diops-firebird-" + std::to_string(places.uid);
    if (ownFolder(named, places.uid))
        return {named, true, {}};
    for (int n = 2; n <= 9; ++n)
        if (ownFolder(named + "-" + std::to_string(n), places.uid))
            return {named + "-" + std::to_string(n), true, {}};
    // Every name of the user's is another's (or open to others): one nobody can have
    // made before, rather than a folder somebody else controls.
    std::string reason;
    if (std::string fresh = freshFolder(named, places.uid, &reason); !fresh.empty())
        return {fresh, true, {}};
    return {std::string(),
            false,
            "As pastas de controle do motor do banco de dados deste usuário, de \"" + named + "\" a \"" + named +
                "-9\", não podem ser usadas (pertencem a outro usuário, outros usuários podem alterá-las ou não são "
                "pastas), e não foi possível criar outra em \"" +
                temp + "\" (" + reason +
                "). Nenhum banco de dados foi aberto. Peça ao administrador deste computador que remova aquelas "
                "pastas, ou defina na variável de ambiente FIREBIRD_LOCK uma pasta só sua."};
}

TPlaces CurrentPlaces()
{
    TPlaces places;
    if (const char *named = std::getenv("FIREBIRD_LOCK"); named)
        places.named = named;
    places.sharedServerMode = places.named.empty() && sharedServerMode(configuredServerMode());
    if (const char *runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/')
        places.runtimeFolder = runtime;
    const char *temp = std::getenv("TMPDIR");
    places.tempFolder = temp && temp[0] == '/' ? temp : "/tmp";
    places.uid = ::getuid();
    return places;
}

const TChoice &ForThisProcess()
{
    static const TChoice choice = [] {
        TChoice chosen = Choose(CurrentPlaces());
        if (chosen.own && ::setenv("FIREBIRD_LOCK", chosen.path.c_str(), 1) != 0)
            chosen = {std::string(),
                      false,
                      std::string("Não foi possível indicar ao motor do banco de dados a sua pasta de controle "
                                  "(FIREBIRD_LOCK): ") +
                          std::strerror(errno)};
        return chosen;
    }();
    return choice;
}

} // namespace KVEngineLockFolder
