/*
 * Copies a query result into memory and serves it from there, without going back to the database.
 * Field names are stored in lower case and looked up through fieldIndex, which gives sorting and
 * reading the same case rule and the same error.
 */
#include "reports/base/rpt_data_set.h"

#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_ordem_alfabetica.h"

#include <algorithm>

void TRptDataSet::Open(const QStringList &sql, const TParams &params, const QString &purpose)
{
    // Emptied before the query runs, so a failed Open leaves no rows of the previous statement
    // behind.
    Clear();
    TKVQueryPtr qry = KVData::CreateQuery();
    qry->SQL = sql;
    for (const auto &[name, value] : params)
        qry->SetParam(name, value);
    qry->Open(purpose);
    QStringList fields;
    for (int i = 0; i < qry->FieldCount(); ++i)
        fields << qry->FieldName(i).toLower();
    std::vector<std::vector<QVariant>> rows;
    for (; !qry->Eof(); qry->Next()) {
        std::vector<QVariant> row;
        row.reserve(size_t(fields.size()));
        for (int i = 0; i < fields.size(); ++i)
            row.push_back(qry->FieldValue(i));
        rows.push_back(std::move(row));
    }
    // The members are replaced only after the last row was read; an error halfway leaves the data
    // set empty, not partly filled.
    m_fields = std::move(fields);
    m_rows = std::move(rows);
}

void TRptDataSet::Clear()
{
    m_fields.clear();
    m_rows.clear();
}

void TRptDataSet::OrdenarPorNome(const QStringList &campos)
{
    std::vector<size_t> indices;
    // Names are resolved before the sort, so an unknown field raises while the rows are still in
    // their old order.
    for (const QString &campo : campos)
        indices.push_back(size_t(fieldIndex(campo)));
    std::stable_sort(
        m_rows.begin(), m_rows.end(), [&indices](const std::vector<QVariant> &a, const std::vector<QVariant> &b) {
            for (const size_t i : indices) {
                const int ordem = KVOrdemAlfabetica::Comparar(a[i].toString(), b[i].toString());
                if (ordem != 0)
                    return ordem < 0;
            }
            // Equal rows must compare as not less, which the sort requires and which keeps their
            // order.
            return false;
        });
}

int TRptDataSet::fieldIndex(const QString &field) const
{
    const int index = int(m_fields.indexOf(field.toLower()));
    if (index < 0)
        throw EKVError(QStringLiteral("O campo \"") + field + QStringLiteral("\" não existe no conjunto de dados \"") +
                       m_name + QStringLiteral("\" do relatório."));
    return index;
}

QVariant TRptDataSet::Value(int row, const QString &field) const
{
    // The field is checked before the row: a wrong name raises even on an empty data set, while a
    // row out of range gives a null value.
    const int index = fieldIndex(field);
    if (row < 0 || row >= RecordCount())
        return QVariant();
    return m_rows[size_t(row)][size_t(index)];
}
