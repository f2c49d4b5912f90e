#pragma once
// What the guarantee-asset reports print of a row: the framed heading and block of
// one asset, "Sim"/"Não" of a flag, the CNPJ of the "Emissor" through its mask and the total
// of the book values under a part.
#include "framework/report/kv_report_model.h"
#include "reports/base/rpt_data_set.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

namespace RptAtivo {

// The heading of an asset's block, bold and framed.
TKVReportText Titulo(const QString &texto);
// The asset's label/value pairs, two a line, framed.
TKVReportFields Bloco(std::initializer_list<TKVReportField> campos);
// "código - descrição"; empty when there is no code.
QString CodigoDescricao(const QString &codigo, const QString &descricao);
// "Sim" for "S", "Não" otherwise.
QString SimNao(const QString &valor);
// "##.###.###/####-##;0; "; empty stays empty.
QString CNPJ(const QString &digitos);
// "Total Valor Contábil:" and the exact sum of the column, two decimals, as a
// label and its amount (a number in the spreadsheet export).
TKVReportFields Total(const TRptDataSet &data, const QString &coluna);
// The part of the real-estate assets: per row the heading "Dados do Imóvel" and the
// blocks blocos adds for it, then the total of the book values.
void Imoveis(TKVReportDocument &document,
             const QString &titulo,
             const TRptDataSet &imoveis,
             const std::function<void(TKVReportPart &parte, int row)> &blocos);
// The part of the investments: one block per row and their total, on a new page when
// something was printed before it. The layout from 2016 adds the custody and the issuer.
void Investimentos(
    TKVReportDocument &document, const QString &titulo, bool novaPagina, const TRptDataSet &inv, bool layout2016);

} // namespace RptAtivo
