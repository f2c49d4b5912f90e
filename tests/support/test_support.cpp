#include "test_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtGlobal>

namespace diops::test {

QString DataPath(const QString &fileName)
{
    QString base = qEnvironmentVariable("DIOPS_TEST_DATA");
    if (base.isEmpty())
        base = QStringLiteral(DIOPS_SOURCE_DIR "/tests/data");
    return fileName.isEmpty() ? base : QDir(base).filePath(fileName);
}

QString SourcePath(const QString &fileName)
{
    const QString root = QDir::cleanPath(DataPath() + QStringLiteral("/../.."));
    return fileName.isEmpty() ? root : QDir(root).filePath(fileName);
}

QByteArray DigestOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

OtherEngineProcess::OtherEngineProcess(const QString &databaseFile)
{
    m_process.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), QStringLiteral("SYSDBA"), databaseFile});
    if (!m_process.waitForStarted())
        return;
    m_process.write("select 1 from rdb$database;\n");
    m_holding = m_process.waitForReadyRead(10000);
}

OtherEngineProcess::~OtherEngineProcess()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.write("quit;\n");
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(10000))
        m_process.kill();
}

TempFolder::TempFolder() : m_dir(QDir::tempPath() + QStringLiteral("/diops-test-XXXXXX")) {}

} // namespace diops::test
