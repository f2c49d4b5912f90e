#pragma once
// A shared library loaded when the program first needs it rather than with the program:
// the program starts without it and the libraries it brings along.
#include <QString>
#include <QStringList>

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
