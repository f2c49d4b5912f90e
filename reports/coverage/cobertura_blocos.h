#pragma once
// The blocks both assistance-coverage reports print for one row of cobert_assist:
// a caption "DESCRICAO: ID_CONTA" over a small table whose lines are the kinds of
// network (own, contracted, refund, ...) and whose columns are the kinds of event.
#include "framework/report/kv_report_model.h"
#include "reports/base/rpt_data_set.h"

#include <vector>

namespace RptCobertura {

// One line of a block: its caption and the suffix of its fields (RP, RC, ...).
struct TLinha {
    QString Rotulo;
    QString Sufixo;
};

// The quarter's rows of one type ("H" medical and hospital, "O" dental) whose
// TotalTT is above 0.
void Abrir(TRptDataSet &data, const TRptDataSet::TParams &operadoraTrimestre, const QString &tipo);

// "DESCRICAO: ID_CONTA" of the row.
QString TituloBloco(const TRptDataSet &data, int row);

// The medical block: columns "Consulta Médica", "Exames", "Terapias", "Internações",
// outrosAtendimentos, "Demais Despesas" and, with colunaTotal, "Total", over
// valor<Consulta|Exame|Terapia|Intern|Atendimento|Despesas><suffix> and Total<suffix>.
TKVReportTable BlocoMedico(const TRptDataSet &data,
                           int row,
                           const std::vector<TLinha> &linhas,
                           const QString &outrosAtendimentos,
                           bool colunaTotal);
// The dental block: "Procedimento Odontológicos" and "Total".
TKVReportTable BlocoOdontologico(const TRptDataSet &data, int row, const std::vector<TLinha> &linhas);

// Own network, contracted network, refund, eventual exchange and total.
std::vector<TLinha> LinhasBasicas();

} // namespace RptCobertura
