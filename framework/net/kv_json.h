#pragma once
// Reading the JSON texts of the API server: validation, one member of an
// object, and lists of JSON records loaded into an in-memory table.
#include "framework/data/kv_data_mem_table.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>
#include <optional>

namespace TKVJSON {

// True when the whole text is one JSON value of any kind; false when empty,
// not JSON, or followed by other characters.
bool ValidateJSON(const QString &StringJSON);
// The parsed value, or nothing when the text is not JSON.
std::optional<QJsonValue> JSONStringToJSONValue(const QString &StringJSON);

// Text of the member FieldName (exact name) of a JSON object: empty when absent
// or null; a string without quotes; a number as digits; "true"/"false"; an
// object or array as its JSON text in ASCII. Raises EKVError when the text is
// not a JSON object.
void ExtractFieldFromJSON(const QString &FieldName, const QString &StringJSON, QString &Result);
void ExtractFieldFromJSON(const QString &FieldName, const QJsonObject &JSONObject, QString &Result);

// The text is one object whose first member holds the records (an array of
// objects; for the columns alone, one object is accepted too).
// Columns and rows, positioned on the first row; nothing when the list is empty.
std::unique_ptr<TKVMemTable> JsonToDataSet(const QString &StringJSON);
// An open, empty table with one column per member of the first record: a
// number gives a Float column, true a Boolean one, anything else text (255).
std::unique_ptr<TKVMemTable> CreateDatasetFromJson(const QString &StringJSON);
// Appends the records; false when no table is given.
bool PopulateDataSetFromJSON(const QString &StringJSON, TKVMemTable *DataSet);
bool PopulateDataSetFromJsonObject(const QJsonObject &JSONObject, TKVMemTable *DataSet);

} // namespace TKVJSON
