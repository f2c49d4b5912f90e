#pragma once
// Loopback servers of the network tests: one of the Python servers of tests/support
// runs on 127.0.0.1 for the length of a test. The server picks an ephemeral port and
// prints it; it stops when its standard input closes or after its own lifetime.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace diops::test {

class TPythonServer {
public:
    TPythonServer(const QString &script, const QStringList &args);
    ~TPythonServer();
    TPythonServer(const TPythonServer &) = delete;
    TPythonServer &operator=(const TPythonServer &) = delete;

    int port() const { return m_port; }
    bool ok() const { return m_port > 0; }
    QString errors();
    // Lines printed after the port (the SMTP server reports what it received).
    QStringList readLines(int waitMs = 10000);

private:
    QProcess m_process;
    int m_port = 0;
    QStringList m_output;
};

// Sets an installation setting through its environment variable for a test's scope.
class TEnvSetting {
public:
    TEnvSetting(const char *name, const QString &value);
    ~TEnvSetting();
    TEnvSetting(const TEnvSetting &) = delete;
    TEnvSetting &operator=(const TEnvSetting &) = delete;

private:
    QByteArray m_env;
};

} // namespace diops::test
