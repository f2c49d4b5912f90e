#pragma once
// Helpers shared by every test program.
#include "framework/system/kv_exception.h"

#include <QString>
#include <QTemporaryDir>

#include <ostream>

namespace diops::test {

// Folder of the committed fixtures (tests/data).
QString DataPath(const QString &fileName = QString());
// Folder of the program's sources (the repository's root).
QString SourcePath(const QString &fileName = QString());

// A fresh temporary folder removed when the object goes out of scope.
class TempFolder {
public:
    TempFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// The message of the EKVError the call raises; empty when it raises none.
template <class F>
QString ErrorMessage(F &&call)
{
    try {
        call();
    } catch (const EKVError &e) {
        return e.message();
    }
    return QString();
}

} // namespace diops::test

// Readable QString values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
