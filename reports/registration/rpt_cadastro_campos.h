#pragma once
// What the registration reports print of one row: texts, dates, counts and
// amounts as the layouts show them, CPF and CNPJ through their edit masks, the
// label/value block of one record and the band of one block per record.
#include "framework/report/kv_report_model.h"
#include "reports/base/rpt_data_set.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

namespace RptCadastro {

// The stored digits through "###.###.###-##;0; " and "##.###.###/####-##;0; ".
QString CPF(const QString &digitos);
QString CNPJ(const QString &digitos);

// The field of the row as printed: dates as dd/MM/yyyy, anything else as text.
QString Texto(const TRptDataSet &data, int row, const QString &field);
// "%2.0n" and "%2.2n": thousands separated, no or two decimals; empty stays empty.
QString Quantidade(const QVariant &value);
QString Valor(const QVariant &value);

// "id - descricao" of a code and its description ("123 - Diretor").
QString CodigoDescricao(const QString &codigo, const QString &descricao);

// One record as label/value pairs, two pairs a line.
TKVReportFields Bloco(std::initializer_list<TKVReportField> campos, int porLinha = 2);

// One row of a data set as a layout reads it: campo("nome") its field as printed
// (Texto), Valor("nome") as stored.
class TLinha {
public:
    TLinha(const TRptDataSet &data, int row) : m_data(data), m_row(row) {}
    QString operator()(const char *field) const { return Texto(m_data, m_row, QLatin1String(field)); }
    QVariant Valor(const char *field) const { return m_data.Value(m_row, QLatin1String(field)); }
    int Row() const { return m_row; }

private:
    const TRptDataSet &m_data;
    int m_row;
};

// One part holding, for each row of data, the block blocoDe makes of it.
void BlocosPorLinha(TKVReportDocument &document,
                    const TRptDataSet &data,
                    const std::function<TKVReportFields(const TLinha &campo)> &blocoDe);

} // namespace RptCadastro
