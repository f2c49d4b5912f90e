/*
 * Looks up a postal code on the API server and turns the JSON answer into a TEnderecoStruct.
 * GetCEP checks the code first, sends it, and fills the struct by field name. The outcome is kept
 * in m_hasError and m_errorMessage, which each call overwrites.
 */
#include "framework/net/endereco.h"

#include "framework/net/kv_json.h"
#include "framework/net/kv_net_json_text.h"
#include "framework/validation/kv_valid.h"

#include <QJsonObject>

namespace {
// Accepts a number or its text: 42 and " 42 " both give 42. Text that is no whole number, null and
// other kinds give 0.
int intOf(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toInt();
    return v.isString() ? v.toString().trimmed().toInt() : 0;
}
} // namespace

TEndereco::TEndereco(TKVAPIServerClient &client) : m_client(client)
{
    // Set only here, so the shared client's ResourceName must still hold this route when GetCEP
    // runs.
    m_client.Request().ResourceName = QStringLiteral("Core/Endereco");
}

std::unique_ptr<TEnderecoStruct> TEndereco::GetCEP(const QString &CEP)
{
    // True until the answer says otherwise, so an exception from Execute leaves the call marked as
    // failed.
    m_hasError = true;
    m_errorMessage.clear();
    if (!KVValid::ValidCEP(CEP, true)) {
        m_errorMessage = QStringLiteral("O CEP informado é inválido");
        return nullptr;
    }
    m_client.Request().Method = QStringLiteral("GetCEP");
    m_client.Request().Params.insert(QStringLiteral("cep"), CEP);
    m_client.Execute();

    m_hasError = m_client.Response().HasError();
    m_errorMessage = m_hasError ? m_client.Response().ResponseError().Message : QString();
    if (m_hasError)
        return nullptr;

    QString result;
    TKVJSON::ExtractFieldFromJSON(QStringLiteral("result"), m_client.Response().Result(), result);
    const auto value = TKVJSON::JSONStringToJSONValue(result);
    // No result, a null or anything but an object counts as not found; an empty object still gives
    // an address, with default values.
    if (result.isEmpty() || result == QLatin1String("null") || !value || !value->isObject()) {
        m_hasError = true;
        m_errorMessage = QStringLiteral("O CEP não foi encontrado na base de dados");
        return nullptr;
    }
    auto address = std::make_unique<TEnderecoStruct>();
    const QJsonObject object = value->toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Names match in any case, unknown ones are skipped, and absent ones leave the default, 0
        // or empty.
        const QString name = it.key().toLower();
        const QJsonValue v = it.value();
        if (name == QLatin1String("cepid"))
            address->CEPID = intOf(v);
        else if (name == QLatin1String("cep"))
            address->CEP = KVNetJson::ScalarText(v);
        else if (name == QLatin1String("uf"))
            address->UF = KVNetJson::ScalarText(v);
        else if (name == QLatin1String("ufid"))
            address->UFID = intOf(v);
        else if (name == QLatin1String("cidade"))
            address->Cidade = KVNetJson::ScalarText(v);
        else if (name == QLatin1String("bairro"))
            address->Bairro = KVNetJson::ScalarText(v);
        else if (name == QLatin1String("logradouro"))
            address->Logradouro = KVNetJson::ScalarText(v);
        else if (name == QLatin1String("municipioid"))
            address->MunicipioID = intOf(v);
        else if (name == QLatin1String("municipio"))
            address->Municipio = KVNetJson::ScalarText(v);
        else if (name == QLatin1String("ddd"))
            address->DDD = KVNetJson::ScalarText(v);
    }
    m_hasError = false;
    return address;
}
