/*
 * Checks JSON texts, takes one member out of an object and turns a list of records into an
 * in-memory table. A full load goes over the same text twice: the first record decides the
 * columns, then the records are appended as rows. The parsed object sorts its keys, so the order
 * of members comes from the raw text through KVNetJson, side by side with the parsed values. On
 * the loading path bad input ends in an EKVError, while an empty list gives no table.
 */
#include "framework/net/kv_json.h"

#include "framework/net/kv_net_json_text.h"
#include "framework/system/kv_exception.h"

#include <QJsonArray>
#include <QLocale>

namespace TKVJSON {

namespace {
const QString kCRLF = QStringLiteral("\r\n");

QJsonObject parseObjectOrRaise(const QString &text)
{
    QJsonValue value;
    // Two tests, two messages: "[1]" passes this one as JSON and fails the next because it is not
    // an object.
    if (!KVNetJson::Parse(text, &value))
        throw EKVError(QStringLiteral("O texto informado não é um JSON válido."));
    if (!value.isObject())
        throw EKVError(QStringLiteral("O JSON informado não é um objeto."));
    return value.toObject();
}

// The object text position (a '{') after leading blanks, -1 when the text does not start with one.
qsizetype objectStart(const QString &text)
{
    const qsizetype pos = KVNetJson::SkipBlanks(text, 0);
    return pos < text.size() && text.at(pos) == QLatin1Char('{') ? pos : -1;
}

// Name of the first member in document order (QJsonObject sorts its keys).
QString firstMemberName(const QString &text)
{
    const QStringList names = KVNetJson::MemberNames(text, objectStart(text));
    return names.isEmpty() ? QString() : names.first();
}

// The text converted to the column's type: numbers with '.' as the decimal
// point, "true"/"false" for Booleans; an empty text leaves the column null.
QVariant fieldValue(TKVDataType type, const QString &text)
{
    // Tested before the type, so an empty text in a Float column becomes null instead of an
    // invalid number.
    if (text.isEmpty())
        return QVariant();
    switch (type) {
    case TKVDataType::Float: {
        bool ok = false;
        // The C locale reads "1.5" the same way whatever the user's regional settings are.
        const double d = QLocale::c().toDouble(text.trimmed(), &ok);
        if (!ok)
            throw EKVError(QStringLiteral("\"%1\" não é um número válido.").arg(text));
        return d;
    }
    case TKVDataType::Boolean:
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        throw EKVError(QStringLiteral("\"%1\" não é um valor lógico válido.").arg(text));
    default:
        return text;
    }
}

void fillFromArray(const QJsonArray &records, TKVMemTable &table)
{
    for (const QJsonValue &element : records) {
        // Tested before Append, so a bad element leaves no half-made row. Rows posted earlier stay
        // in the table.
        if (!element.isObject())
            throw EKVError(QStringLiteral("A lista de registros do JSON contém um elemento que não é um objeto."));
        const QJsonObject record = element.toObject();
        table.Append();
        for (auto it = record.begin(); it != record.end(); ++it) {
            // JSON null and the text "null" both leave the column empty.
            const QString text = KVNetJson::ScalarText(it.value());
            // Skipped before the column lookup, so an empty member without a matching column
            // raises nothing.
            if (it.value().isNull() || text == QLatin1String("null"))
                continue;
            try {
                const int index = table.FieldIndexOrRaise(it.key());
                // The column's type decides, not the JSON type: the string "12.5" becomes a number
                // in a Float column, and a number in a String column is stored as text.
                table.SetFieldValue(index, fieldValue(table.FieldDefs()[size_t(index)].type, text));
            } catch (const EKVError &e) {
                // The row opened by Append is given up before the error goes on; the new message
                // adds the member's name and text to the cause.
                table.Cancel();
                throw EKVError(QStringLiteral("Erro ao tentar salvar o valor do campo") + kCRLF + kCRLF + it.key() +
                               QStringLiteral(": ") + text + kCRLF + kCRLF + e.message());
            }
        }
        table.Post();
    }
}

} // namespace

bool ValidateJSON(const QString &StringJSON) { return KVNetJson::Parse(StringJSON); }

std::optional<QJsonValue> JSONStringToJSONValue(const QString &StringJSON)
{
    QJsonValue value;
    if (!KVNetJson::Parse(StringJSON, &value))
        return std::nullopt;
    return value;
}

void ExtractFieldFromJSON(const QString &FieldName, const QString &StringJSON, QString &Result)
{
    // If the text is not an object this raises before Result is touched; otherwise Result is
    // always overwritten, with an empty text for an absent member.
    ExtractFieldFromJSON(FieldName, parseObjectOrRaise(StringJSON), Result);
}

void ExtractFieldFromJSON(const QString &FieldName, const QJsonObject &JSONObject, QString &Result)
{
    const auto it = JSONObject.constFind(FieldName);
    Result = it == JSONObject.constEnd() ? QString() : KVNetJson::MemberText(it.value());
}

std::unique_ptr<TKVMemTable> CreateDatasetFromJson(const QString &StringJSON)
{
    // Tested here first so that the message can carry the whole text, which parseObjectOrRaise
    // leaves out.
    if (!ValidateJSON(StringJSON))
        throw EKVError(QStringLiteral("O Json informado é inválido") + kCRLF + kCRLF + QStringLiteral("Json: ") +
                       StringJSON);
    const QJsonObject root = parseObjectOrRaise(StringJSON);
    const QString first = firstMemberName(StringJSON);
    if (first.isEmpty())
        throw EKVError(QStringLiteral("O JSON informado não contém a lista de registros."));
    const QJsonValue holder = root.value(first);

    // Position of the first record in the text, to read its members in order.
    qsizetype recordPos = KVNetJson::FirstMemberValue(StringJSON, objectStart(StringJSON));
    QJsonValue record = holder;
    // For an array, recordPos is at the '[' and has to move to the first record: in {"r":[
    // {"a":1}]} it goes from 5 to 7, past the blank. A single object is already in place.
    if (holder.isArray()) {
        const QJsonArray records = holder.toArray();
        if (records.isEmpty())
            return nullptr;
        record = records.first();
        recordPos = KVNetJson::SkipBlanks(StringJSON, recordPos + 1);
    }
    if (!record.isObject())
        throw EKVError(QStringLiteral("O primeiro registro do JSON não é um objeto."));
    const QJsonObject object = record.toObject();
    QStringList names = KVNetJson::MemberNames(StringJSON, recordPos);
    // When the names read from the text do not match the parsed object in number, its own sorted
    // keys are used: the document order is lost, but no name comes twice.
    if (names.size() != object.size())
        names = object.keys();

    auto table = std::make_unique<TKVMemTable>();
    try {
        for (const QString &name : names) {
            const QJsonValue v = object.value(name);
            // Only the first record counts: if "v" is 7 there and "abc" in a later one, the column
            // is Float and filling it raises in fieldValue.
            if (v.isDouble())
                table->AddField(name, TKVDataType::Float);
            else if (v.isBool() && v.toBool())
                table->AddField(name, TKVDataType::Boolean);
            else
                table->AddField(name, TKVDataType::String, 255);
        }
    } catch (const EKVError &e) {
        throw EKVError(e.message());
    }
    table->Open();
    return table;
}

// The table must already have its columns: a non-empty member without a column raises.
bool PopulateDataSetFromJSON(const QString &StringJSON, TKVMemTable *DataSet)
{
    if (!DataSet)
        return false;
    const QJsonObject root = parseObjectOrRaise(StringJSON);
    const QString first = firstMemberName(StringJSON);
    const QJsonValue holder = root.value(first);
    if (first.isEmpty() || !holder.isArray())
        throw EKVError(QStringLiteral("O primeiro membro do JSON não é uma lista de registros."));
    fillFromArray(holder.toArray(), *DataSet);
    return true;
}

// The result can differ from the text version when there are several members: for
// {"total":2,"itens":[...]} the sorted keys put "itens" first and it loads, while the text version
// takes "total" and raises.
bool PopulateDataSetFromJsonObject(const QJsonObject &JSONObject, TKVMemTable *DataSet)
{
    if (!DataSet)
        return false;
    // A parsed object no longer knows its member order: its first key is taken.
    const QJsonValue holder = JSONObject.isEmpty() ? QJsonValue() : JSONObject.begin().value();
    if (!holder.isArray())
        throw EKVError(QStringLiteral("O primeiro membro do JSON não é uma lista de registros."));
    fillFromArray(holder.toArray(), *DataSet);
    return true;
}

std::unique_ptr<TKVMemTable> JsonToDataSet(const QString &StringJSON)
{
    auto table = CreateDatasetFromJson(StringJSON);
    if (!table)
        return nullptr;
    // An error here also frees the new table, so the caller never gets a partly filled one.
    PopulateDataSetFromJSON(StringJSON, table.get());
    table->First();
    return table;
}

} // namespace TKVJSON
