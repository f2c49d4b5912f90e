/*
 * Keeps one process-wide client of the API server and looks up single column values through the
 * framework's query layer. The constructor only creates the client, so ConfigureAPIClient has to
 * run before a request is to use the configured server, port, product data and credentials.
 * GetFieldValue does not touch that client: it checks the names against the database, builds a
 * select and returns text.
 */
#include "database/foltra_model_dados.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_exception.h"

#include <QRegularExpression>

namespace {
// A letter or underscore plus up to 62 further characters gives names of 1 to 63. Spaces, quotes
// and semicolons fail the pattern, so a name holding them stops before GetFieldValue joins it to
// the SQL.
bool nomeSimples(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]{0,62}$"));
    return re.match(name).hasMatch();
}
} // namespace

Tdmdb2 *Tdmdb2::Instance()
{
    static Tdmdb2 instance;
    return &instance;
}

Tdmdb2::Tdmdb2() : m_apiClient(std::make_unique<TKVAPIServerClient>()) {}

void Tdmdb2::ConfigureAPIClient()
{
    TKVApplication *app = TKVApplication::GetInstance();
    const QString host = app->HasVar(KVAppVars::APIHost) ? app->GetVar(KVAppVars::APIHost).toString() : QString();
    const QStringList partes = host.split(QLatin1Char(':'));
    // Splitting an empty APIHost still gives one empty part, so Server becomes empty. Without a
    // colon Port is not assigned and keeps the value it had, even one from an earlier call.
    m_apiClient->Server = partes.value(0).trimmed();
    if (partes.size() > 1) {
        bool ok = false;
        const int porta = partes.at(1).trimmed().toInt(&ok);
        if (!ok)
            throw EKVError(QStringLiteral("'") + partes.at(1) + QStringLiteral("' não é um número inteiro válido."));
        m_apiClient->Port = porta;
    }
    TKVAPIServerRequest &request = m_apiClient->Request();
    request.ProductKey = app->ProductKey();
    request.ProductVersion = app->ProductVersion();
    request.TimeOut = 5000;
    request.ReadTimeout = 10000;
    m_apiClient->BasicAuthentication().Username = KVNetSettings::Value(KVNetSettings::APIServerUser);
    m_apiClient->BasicAuthentication().Password = KVNetSettings::Value(KVNetSettings::APIServerPassword);
}

QString Tdmdb2::GetFieldValue(const QString &cKeyFieldName,
                              const QVariant &cKeyFieldValue,
                              const QString &cReturnFieldName,
                              const QString &cSearchTableName)
{
    const QString tabela = cSearchTableName.trimmed();
    const QString chave = cKeyFieldName.trimmed();
    const QString retorno = cReturnFieldName.trimmed();
    // The names go into the statement's text: only columns the database has.
    for (const QString &campo : {chave, retorno})
        if (!nomeSimples(tabela) || !nomeSimples(campo) || !KVData::ExistField(nullptr, tabela, campo))
            throw EKVError(QStringLiteral("Tabela ou campo desconhecido: ") + tabela + QLatin1Char('.') + campo);
    auto qry = KVData::CreateQuery(QStringLiteral("select ") + retorno + QStringLiteral(" from ") + tabela +
                                   QStringLiteral(" where ") + chave + QStringLiteral(" = :PValue"));
    // The key is bound as text whatever type the variant holds.
    qry->SetParam(QStringLiteral("PValue"), cKeyFieldValue.toString());
    qry->Open(QStringLiteral("obter ") + retorno + QStringLiteral(" de ") + tabela);
    if (qry->Eof())
        return QStringLiteral("?");
    return qry->FieldValue(0).toString();
}
