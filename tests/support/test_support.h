#pragma once
// Helpers shared by every test binary.
#include <QString>
#include <QTemporaryDir>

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

} // namespace diops::test
