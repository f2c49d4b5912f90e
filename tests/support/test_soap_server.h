#pragma once
// The regulator's SOAP services on loopback (net_soap_server.py: TLS with a
// certificate made at start-up, Basic credentials, envelope checks, a scenario for
// the reply), with the settings of the direct route pointed at it for the object's
// lifetime. What it received is read back from its record.
#include "tests/support/test_servers.h"
#include "tests/support/test_support.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace diops::test {

class TSoapServer {
public:
    // The credentials the server accepts and the base of its namespaces.
    static QString User() { return QStringLiteral("11222333"); }
    static QString Password() { return QStringLiteral("s3nh@ANS"); }
    static QString NsBase() { return QStringLiteral("http://ans.exemplo"); }

    explicit TSoapServer(const QString &scenario, const QStringList &extra = {});
    TSoapServer(const TSoapServer &) = delete;
    TSoapServer &operator=(const TSoapServer &) = delete;

    bool ok() const { return m_server->ok(); }
    int port() const { return m_server->port(); }
    // The route no longer trusts the server's certificate.
    void DistrustCertificate() { m_ca.reset(); }
    // The requests received, of one SOAP method or of all.
    QList<QJsonObject> Received(const QString &method = QString()) const;
    QString folder() const { return m_tmp.path(); }

private:
    TempFolder m_tmp;
    QString m_record;
    std::unique_ptr<TPythonServer> m_server;
    std::unique_ptr<TEnvSetting> m_host;
    std::unique_ptr<TEnvSetting> m_ca;
};

} // namespace diops::test
