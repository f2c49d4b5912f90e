/*
 * Starts the SOAP server script with its record and certificate in a temporary folder, then points
 * the host and CA settings at it. Received reads the record file afresh at each call, so it shows
 * what has been written so far. On destruction the members go in reverse order: settings first,
 * then the server, then the folder that holds its files.
 */
#include "tests/support/test_soap_server.h"

#include "transmission/settings/zq_transmissao_settings.h"

#include <QFile>
#include <QJsonDocument>

namespace diops::test {

TSoapServer::TSoapServer(const QString &scenario, const QStringList &extra)
{
    m_record = m_tmp.file(QStringLiteral("record.jsonl"));
    const QString cert = m_tmp.file(QStringLiteral("cert.pem"));
    m_server = std::make_unique<TPythonServer>(QStringLiteral("net_soap_server.py"),
                                               QStringList{QStringLiteral("--user"),
                                                           User(),
                                                           QStringLiteral("--password"),
                                                           Password(),
                                                           QStringLiteral("--scenario"),
                                                           scenario,
                                                           QStringLiteral("--ns-base"),
                                                           NsBase(),
                                                           QStringLiteral("--record"),
                                                           m_record,
                                                           QStringLiteral("--cert-out"),
                                                           cert,
                                                           QStringLiteral("--lifetime"),
                                                           QStringLiteral("60")} +
                                                   extra);
    m_host = std::make_unique<TEnvSetting>(ZQTransmissaoSettings::WebServiceHost,
                                           QStringLiteral("127.0.0.1:%1").arg(m_server->port()));
    // The same path was given to the server as --cert-out, so the client trusts the certificate
    // written there.
    m_ca = std::make_unique<TEnvSetting>(ZQTransmissaoSettings::CAFile, cert);
}

QList<QJsonObject> TSoapServer::Received(const QString &method) const
{
    QList<QJsonObject> entries;
    QFile f(m_record);
    // With no record to open, the result is an empty list, the same as no requests.
    if (!f.open(QIODevice::ReadOnly))
        return entries;
    for (const QByteArray &line : f.readAll().split('\n')) {
        // The empty piece after a final newline, or a line that is not a JSON object, gives an
        // empty object and is skipped.
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (!o.isEmpty() && (method.isEmpty() || o.value(QStringLiteral("method")).toString() == method))
            entries << o;
    }
    return entries;
}

} // namespace diops::test
