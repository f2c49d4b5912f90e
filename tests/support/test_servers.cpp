/*
 * Runs a Python script as a child process and talks to it through its standard streams, and sets
 * environment variables for a scope. The constructor blocks until the child announces its port; if
 * it fails to, the port stays 0 and ok() is false.
 */
#include "tests/support/test_servers.h"

#include "framework/net/kv_net_settings.h"
#include "tests/support/test_support.h"

#include <QDir>

namespace diops::test {

TPythonServer::TPythonServer(const QString &script, const QStringList &args)
{
    const QString path = QDir(DataPath()).filePath(QStringLiteral("../support/") + script);
    m_process.setProgram(QStringLiteral("/usr/bin/python3"));
    m_process.setArguments(QStringList{path} + args);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
    if (!m_process.waitForStarted(10000))
        return;
    while (m_port == 0 && m_process.state() == QProcess::Running) {
        // Lines already buffered are taken before waiting, since a wait needs new data to arrive.
        if (!m_process.canReadLine() && !m_process.waitForReadyRead(20000))
            break;
        while (m_process.canReadLine()) {
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            // "PORT 40123" gives 40123, the text after the five-character prefix.
            if (line.startsWith(QLatin1String("PORT ")))
                m_port = line.mid(5).toInt();
            else
                m_output << line;
        }
    }
}

TPythonServer::~TPythonServer()
{
    // Closing its input asks the child to stop; it is killed only after three seconds.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

QString TPythonServer::errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

QStringList TPythonServer::readLines(int waitMs)
{
    m_process.waitForReadyRead(waitMs);
    QStringList lines;
    // An unfinished line stays buffered for a later call.
    while (m_process.canReadLine())
        lines << QString::fromUtf8(m_process.readLine()).trimmed();
    return lines;
}

TEnvSetting::TEnvSetting(const char *name, const QString &value)
    : m_env(KVNetSettings::EnvironmentName(name).toLatin1())
{
    qputenv(m_env.constData(), value.toUtf8());
}

TEnvSetting::~TEnvSetting() { qunsetenv(m_env.constData()); }

} // namespace diops::test
