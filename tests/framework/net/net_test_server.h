#pragma once
// Runs one of the Python test servers of tests/support on 127.0.0.1 for the
// length of a test. The server picks an ephemeral port and prints it; it
// stops when its standard input closes or after its own lifetime.
#include "framework/net/kv_net_settings.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace diops::test {

class TPythonServer {
public:
    TPythonServer(const QString &script, const QStringList &args)
    {
        const QString path = QDir(DataPath()).filePath(QStringLiteral("../support/") + script);
        m_process.setProgram(QStringLiteral("/usr/bin/python3"));
        m_process.setArguments(QStringList{path} + args);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return;
        while (m_port == 0 && m_process.state() == QProcess::Running) {
            if (!m_process.canReadLine() && !m_process.waitForReadyRead(20000))
                break;
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                if (line.startsWith(QLatin1String("PORT ")))
                    m_port = line.mid(5).toInt();
                else
                    m_output << line;
            }
        }
    }
    ~TPythonServer()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    int port() const { return m_port; }
    bool ok() const { return m_port > 0; }
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }
    // Lines printed after the port (the SMTP server reports what it received).
    QStringList readLines(int waitMs = 10000)
    {
        m_process.waitForReadyRead(waitMs);
        QStringList lines;
        while (m_process.canReadLine())
            lines << QString::fromUtf8(m_process.readLine()).trimmed();
        return lines;
    }

private:
    QProcess m_process;
    int m_port = 0;
    QStringList m_output;
};

// Sets an installation setting through its environment variable for a test's scope.
class TEnvSetting {
public:
    TEnvSetting(const char *name, const QString &value) : m_env(KVNetSettings::EnvironmentName(name).toLatin1())
    {
        qputenv(m_env.constData(), value.toUtf8());
    }
    ~TEnvSetting() { qunsetenv(m_env.constData()); }

private:
    QByteArray m_env;
};

} // namespace diops::test
