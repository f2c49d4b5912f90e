/*
 * Builds the cash flow report with one value column for each month of the quarter. The constructor
 * stores the month names and the total colour as report variables and opens the data; the layout
 * reads them back each time a document is made. The query and the rule for total rows are shared
 * with TRptFluxoCaixaTrimestral.
 */
#include "reports/cash_flow/rpt_fluxo_caixa_mensal.h"
#include "financial/cash_flow/fluxo_caixa_mensal_quadro.h"
#include "reports/base/rpt_table.h"
#include "reports/cash_flow/rpt_fluxo_caixa_trimestral.h"

namespace {
const QString varMes[3] = {QStringLiteral("varMes1"), QStringLiteral("varMes2"), QStringLiteral("varMes3")};
}

TRptFluxoCaixaMensal::TRptFluxoCaixaMensal()
{
    // Comes first because CarregarDados uses the quarter for both the month captions and the
    // query.
    LerOperadoraTrimestre();
    SetTitulo(QStringLiteral("FLUXO DE CAIXA DETALHADO"));
    frxReport.SetVariable(TRptFluxoCaixaTrimestral::varCorZebrado, RptTable::CorTotal());
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &report, TKVReportDocument &document) {
        const QColor cor = report.Variable(TRptFluxoCaixaTrimestral::varCorZebrado).value<QColor>();
        TKVReportTable table = RptTable::Build(
            qryMain,
            {RptTable::Text(QStringLiteral("Descrição"), QStringLiteral("descricao"), 6),
             RptTable::Amount(report.Text(varMes[0]), QStringLiteral("valor_mes1"), 2),
             RptTable::Amount(report.Text(varMes[1]), QStringLiteral("valor_mes2"), 2),
             RptTable::Amount(report.Text(varMes[2]), QStringLiteral("valor_mes3"), 2)},
            [&cor](const TRptDataSet &data, int row, TKVReportRow &line) {
                // The rule runs inside Build, while cor still exists, so holding it by reference
                // is enough.
                TRptFluxoCaixaTrimestral::RegraLinha(data.Text(row, QStringLiteral("id_sequencia")), cor, line);
            });
        document.AddPart().Items.push_back(std::move(table));
    });
    DataModuleCreate();
}

QStringList TRptFluxoCaixaMensal::MesesDoTrimestre(const QString &trimestre)
{
    // The window's names; a text that is no quarter gives three empty captions.
    QStringList meses = TFluxoCaixaMensalQuadro::NomesMeses(trimestre);
    // Pads the list so that each of the three columns has a caption, even if an empty one.
    while (meses.size() < 3)
        meses << QString();
    return meses;
}

void TRptFluxoCaixaMensal::CarregarDados()
{
    const QStringList meses = MesesDoTrimestre(m_id_Trimestre);
    for (int i = 0; i < 3; ++i)
        frxReport.SetVariable(varMes[i], meses.value(i));
    TRptFluxoCaixaTrimestral::AbrirFluxoCaixa(qryMain, ParamsOperadoraTrimestre());
}
