#pragma once
// A folder of this run's own work: named from a prefix and a random part, recorded in the
// run's journal before it is made (KVArquivosDeTrabalho), for its owner only, and removed
// with what it holds when the object goes.
#include <QString>

class TKVWorkFolder {
public:
    explicit TKVWorkFolder(const QString &prefix);
    ~TKVWorkFolder();
    TKVWorkFolder(const TKVWorkFolder &) = delete;
    TKVWorkFolder &operator=(const TKVWorkFolder &) = delete;

    bool IsValid() const { return !m_path.isEmpty(); }
    // The errno of the failure to make it (0 when made).
    int Error() const { return m_error; }
    QString Path() const { return m_path; }
    QString FilePath(const QString &name) const;

private:
    QString m_path;
    int m_error = 0;
};
