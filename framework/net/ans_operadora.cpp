/*
 * Asks the API server for one operator's record and returns it as a table, or null when the answer
 * has an error or no data.
 */
#include "framework/net/ans_operadora.h"

#include "framework/net/kv_json.h"
#include "framework/system/kv_system_date.h"
#include "framework/system/kv_system_strings.h"

std::unique_ptr<TKVMemTable> TANS_Operadora::GetANSOperadora(const QString &OperadoraID)
{
    m_client.Request().Params.insert(QStringLiteral("OperadoraID"), OperadoraID);
    m_client.Request().ResourceName = QStringLiteral("nimbrel/ans_operadora");
    m_client.Request().Method = QStringLiteral("getansoperadora");
    m_client.Execute();
    if (m_client.Response().HasError())
        return nullptr;

    QString record;
    TKVJSON::ExtractFieldFromJSON(QStringLiteral("result"), m_client.Response().Result(), record);
    if (record.isEmpty())
        return nullptr;
    // JsonToDataSet is given a list, so the single record is wrapped as a list of one.
    auto table = TKVJSON::JsonToDataSet(QStringLiteral("{\"results\":[") + record + QStringLiteral("]}"));
    if (!table)
        return nullptr;
    table->Edit();
    // The date arrives as text and is written back as a date, between Edit and Post.
    const QString registro = table->FieldByName(QStringLiteral("dataregistro")).toString();
    table->SetFieldByName(QStringLiteral("dataregistro"), KVDate::ToQDate(KVString::ToDate(registro)));
    table->Post();
    return table;
}
