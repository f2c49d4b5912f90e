#pragma once
// The intercâmbio reports print one group per type of row ("Receber", "Pagar",
// "Faturar"), in the order the data set gives them, each with its own total.
#include "reports/base/rpt_table.h"

namespace RptGruposTipo {

QString NomeGrupo(const QString &tipo);
void PorTipo(const TRptDataSet &data,
             TKVReportDocument &document,
             const std::vector<TRptColumn> &colunas,
             const QString &campoTipo,
             const RptTable::TRowRule &regra);

} // namespace RptGruposTipo
