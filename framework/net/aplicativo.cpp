/*
 * Asks the API server for a program's version through a client of its own. The constructor settles
 * the address once; each query then fills in the request, executes it and unwraps the JSON answer.
 * An answer without the expected version gives empty text, while errors raise.
 */
#include "framework/net/aplicativo.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/kv_api_server_search.h"
#include "framework/net/kv_json.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"

#include <QJsonObject>

TAplicativo::TAplicativo()
{
    TKVApplication *app = TKVApplication::GetInstance();
    QString address;
    if (app->HasVar(KVAppVars::APIHost))
        address = app->GetVar(KVAppVars::APIHost).toString();
    // A variable that exists but holds only blanks counts as missing, so the setting is used then
    // too.
    if (KVString::Trim(address).isEmpty())
        address = KVNetSettings::Value(KVNetSettings::APIServerAddress);
    m_client.SetAddress(address);
}

QString TAplicativo::GetUltimaVersaoAplicativo(const QString &IDAplicativo, const QString &TipoVersao)
{
    m_hasError = false;
    m_error.clear();
    TKVAPIServerRequest &request = m_client.Request();
    const TKVApplication *app = TKVApplication::GetInstance();
    request.ProductKey = app->ProductKey();
    request.ProductVersion = app->ProductVersion();
    request.Method = QStringLiteral("UltimaVersao");
    request.TimeOut = 5000;
    request.ReadTimeout = 10000;
    // Read at every call, not in the constructor, so a long-lived object does not hold on to old
    // credentials.
    m_client.BasicAuthentication().Username = KVNetSettings::Value(KVNetSettings::APIServerUser);
    m_client.BasicAuthentication().Password = KVNetSettings::Value(KVNetSettings::APIServerPassword);
    m_client.Proxy().EnableProxy = false;

    TApiSearch search;
    search.Fields = QStringLiteral("versao");
    request.ResourceName = QStringLiteral("site/aplicativo");
    // Inserted anew for each call, because Execute empties Params when it ends.
    request.Params.insert(QStringLiteral("search"), search.ToJSON());
    request.Params.insert(QStringLiteral("id_aplicativo"), IDAplicativo);
    request.Params.insert(QStringLiteral("tipo_versao"), TipoVersao);
    m_client.Execute();

    // Only a firewall page gets here with an error, as Execute itself raises on transport and
    // status errors. HasError and Error therefore stay clear after those.
    if (m_client.Response().HasError()) {
        const TKVAPIServerResponseError &e = m_client.Response().ResponseError();
        m_error = QStringLiteral("Status Erro:") + QString::number(e.StatusErro()) + QLatin1Char('\n') +
                  QStringLiteral("Code:") + e.Code + QLatin1Char('\n') + QStringLiteral("Erro:") + e.Message;
        m_hasError = true;
        throw EKVError(m_error);
    }

    const auto answer = TKVJSON::JSONStringToJSONValue(m_client.Response().Result());
    if (!answer || !answer->isObject())
        return QString();
    // The expected shape is {"result":{"versao":"1.2"}}, which gives "1.2"; a null or plain text
    // as result gives empty text.
    const QJsonValue result = answer->toObject().value(QStringLiteral("result"));
    if (!result.isObject() || !result.toObject().contains(QStringLiteral("versao")))
        return QString();
    QString versao;
    TKVJSON::ExtractFieldFromJSON(QStringLiteral("versao"), result.toObject(), versao);
    return versao;
}
