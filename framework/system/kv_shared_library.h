#pragma once
// A shared library loaded when the program first needs it rather than with the program:
// the program starts without it and the libraries it brings along.
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>

// One shared library found by the first of its names that loads.
class TKVSharedLibrary {
public:
    explicit TKVSharedLibrary(QStringList names);
    // Kept loaded for the process's life: callbacks and handles may still point into it.
    ~TKVSharedLibrary() = default;
    TKVSharedLibrary(const TKVSharedLibrary &) = delete;
    TKVSharedLibrary &operator=(const TKVSharedLibrary &) = delete;

    // Loads the library on the first call; true when it is loaded.
    bool Load();
    // The loader's message of the last name tried, after a failed Load.
    QString Error() const { return m_error; }
    // The address of a function of the loaded library, nullptr when it has none.
    void *Symbol(const char *name) const;

private:
    QStringList m_names;
    void *m_handle = nullptr;
    bool m_tried = false;
    QString m_error;
};

// Looks the functions of a loaded library up by name and remembers whether it had them all.
class TKVLibrarySymbols {
public:
    explicit TKVLibrarySymbols(const TKVSharedLibrary &library) : m_library(library) {}

    template <typename F>
    void Bind(F &function, const char *name)
    {
        function = reinterpret_cast<F>(m_library.Symbol(name));
        m_all = m_all && function;
    }
    bool All() const { return m_all; }

private:
    const TKVSharedLibrary &m_library;
    bool m_all = true;
};

// A library's functions each named once in a list macro LIST(F) = F(name) F(name)...: in
// its table of functions, LIST(KV_LIBRARY_MEMBER) gives a member of each function's own
// type and name, and LIST(KV_LIBRARY_BIND) in a member Bind(TKVLibrarySymbols &symbols)
// looks each up by that name.
#define KV_LIBRARY_MEMBER(name) decltype(&::name) name = nullptr;
#define KV_LIBRARY_BIND(name) symbols.Bind(name, #name);

// A library opened at the first call that needs it, with the functions the program calls
// from it, once for the process and from any thread. While it cannot be opened, or lacks
// one of the functions, the program goes on without it and says why in the user's words.
class TKVLibraryOnFirstUse {
public:
    // names: the file names tried in order; missing: the sentence that tells the user what
    // the program cannot do without the library and which package to install; bind: looks
    // the functions up once the library is open.
    TKVLibraryOnFirstUse(QStringList names, QString missing, std::function<void(TKVLibrarySymbols &)> bind);
    TKVLibraryOnFirstUse(const TKVLibraryOnFirstUse &) = delete;
    TKVLibraryOnFirstUse &operator=(const TKVLibraryOnFirstUse &) = delete;

    // True once the library is open with every function (the first call opens it).
    bool Loaded();
    // The sentence with the loader's message of a failed opening; empty while loaded.
    QString MissingText();
    // The sentence for a library that failed to load with loaderMessage.
    QString MissingText(const QString &loaderMessage) const;

private:
    TKVSharedLibrary m_library;
    QString m_missing;
    std::function<void(TKVLibrarySymbols &)> m_bind;
    std::once_flag m_once;
    bool m_loaded = false;
    QString m_error;
};
