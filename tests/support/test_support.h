#pragma once
// Helpers shared by every test binary.
#include <QByteArray>
#include <QProcess>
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

// SHA-256 of a file's bytes (empty when it cannot be read): "nothing was written".
QByteArray DigestOf(const QString &path);
// Writes bytes to a file (replacing it): a file a user may pick by mistake.
void WriteBytes(const QString &path, const QByteArray &bytes);

// Another process of the embedded engine that keeps a database file open for its
// lifetime, as another copy of the program would.
class OtherEngineProcess {
public:
    explicit OtherEngineProcess(const QString &databaseFile);
    ~OtherEngineProcess();
    OtherEngineProcess(const OtherEngineProcess &) = delete;
    OtherEngineProcess &operator=(const OtherEngineProcess &) = delete;
    // True once the process has the file open.
    bool holding() const { return m_holding; }

private:
    QProcess m_process;
    bool m_holding = false;
};

} // namespace diops::test
