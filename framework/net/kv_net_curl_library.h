#pragma once
// libcurl, loaded when the first network call needs it rather than with the program:
// the program starts without the library and the two dozen it brings along. The
// library's own functions that the program calls (curl_easy_setopt and the others
// declared in <curl/curl.h>) are defined in kv_net_curl_library.cpp and forward to the
// loaded library; while it cannot be loaded they fail as libcurl fails on a missing
// handle, and TTransfer reports LibraryMissingText(). Internal to framework/net.
#include <QString>
#include <QStringList>

namespace KVNetCurl {

// One shared library found by the first of its names that loads.
class TSharedLibrary {
public:
    explicit TSharedLibrary(QStringList names);
    ~TSharedLibrary();
    TSharedLibrary(const TSharedLibrary &) = delete;
    TSharedLibrary &operator=(const TSharedLibrary &) = delete;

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

// True once libcurl is loaded (the first call loads it).
bool LibraryLoaded();
// Why the program cannot reach the network without libcurl, in the user's words, with
// the loader's message; empty while libcurl is loaded.
QString LibraryMissingText();
// The same sentence for a library that failed to load with loaderMessage.
QString MissingText(const QString &loaderMessage);

} // namespace KVNetCurl
