/*
 * Joins the search into one JSON object in fixed member order, so no JSON document is built: texts
 * go through QuoteAscii, the two numbers become plain digits and the flag a bare true or false.
 */
#include "framework/net/kv_api_server_search.h"

#include "framework/net/kv_net_json_text.h"

QString TApiSearch::ToJSON() const
{
    using KVNetJson::QuoteAscii;
    return QStringLiteral("{\"fields\":") + QuoteAscii(Fields) + QStringLiteral(",\"filter\":") + QuoteAscii(Filter) +
           QStringLiteral(",\"groupby\":") + QuoteAscii(GroupBy) + QStringLiteral(",\"orderby\":") +
           QuoteAscii(OrderBy) + QStringLiteral(",\"start\":") + QString::number(Start) +
           QStringLiteral(",\"count\":") + QString::number(Count) + QStringLiteral(",\"responseasarray\":") +
           (ResponseAsArray ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char('}');
}
