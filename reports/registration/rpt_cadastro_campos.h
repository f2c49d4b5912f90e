#pragma once
// What the registration reports print of one row: texts, dates, counts and
// amounts as the layouts show them, CPF and CNPJ through their edit masks, and
// the label/value block of one record.
#include "framework/report/kv_report_model.h"
#include "reports/base/rpt_data_set.h"

#include <QString>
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

} // namespace RptCadastro
