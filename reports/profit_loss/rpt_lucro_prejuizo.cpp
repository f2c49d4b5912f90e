/*
 * Prints description and value of each profit and loss line of the quarter. CarregarDados joins
 * the stored values with the line descriptions for one layout year, and the constructor then
 * registers a layout that builds the table from qryMain, asking LucroPrejuizo which lines are
 * totals.
 */
#include "reports/profit_loss/rpt_lucro_prejuizo.h"

#include "financial/profit_loss/lucro_prejuizo_entity.h"
#include "reports/base/rpt_table.h"

TRptLucroPrejuizo::TRptLucroPrejuizo()
{
    LerOperadoraTrimestre();
    SetTitulo(QStringLiteral("LUCROS OU PREJUÍZOS"));
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        document.AddPart().Items.push_back(
            RptTable::Build(qryMain,
                            {RptTable::Text(QStringLiteral("Descrição"), QStringLiteral("descricao"), 6),
                             RptTable::Amount(QStringLiteral("Valor"), QStringLiteral("valor"), 2)},
                            [](const TRptDataSet &data, int row, TKVReportRow &line) {
                                // The total is recognised by its description, not by its
                                // identifier, so a changed text in TB_Lucro_Prejuizo can change
                                // which line is bold.
                                line.Bold = LucroPrejuizo::LinhaTotal(data.Text(row, QStringLiteral("descricao")));
                            }));
    });
    DataModuleCreate();
}

void TRptLucroPrejuizo::CarregarDados()
{
    TRptDataSet::TParams params = ParamsOperadoraTrimestre();
    // Selects one year's set of descriptions. Because the join is an inner one, a stored value
    // whose identifier is not in that set does not appear in the report.
    params.append({QStringLiteral("pAno"), LucroPrejuizo::AnoLayout(m_id_Trimestre)});
    qryMain.Open(
        {QStringLiteral("select T1.ID_Operadora, T1.ID_Trimestre, T1.ID_Identificador, T1.Valor, T2.Descricao"),
         QStringLiteral("from lucro_prejuizo T1"),
         QStringLiteral("inner join TB_Lucro_Prejuizo T2 on T2.ID_Identificador = T1.ID_Identificador"),
         QStringLiteral("where T1.id_operadora = :pid_operadora and T1.id_trimestre = :pid_trimestre"),
         QStringLiteral("and T2.Ano = :pAno"),
         QStringLiteral("order by T2.id_sequencia")},
        params,
        QStringLiteral("ler os lucros ou prejuízos do trimestre"));
}
