/*
 * Prints the segregation rows of one operator and quarter with two amount columns. The constructor
 * loads the data through CarregarDados, registers the layout over the inherited dataset and
 * report, and calls DataModuleCreate last, once title, data and layout are in place.
 */
#include "reports/coresponsibility/rpt_segregacao_corresp.h"

#include "financial/coresponsibility/segregacao_corresp.h"
#include "reports/base/rpt_table.h"

TRptSegregacaoCorresp::TRptSegregacaoCorresp()
{
    LerOperadoraTrimestre();
    SetTitulo(QStringLiteral("SEGREGAÇÃO CORRESPONSABILIDADE"));
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        document.AddPart().Items.push_back(RptTable::Build(
            qryMain,
            {RptTable::Text(QStringLiteral("Descrição"), QStringLiteral("descricao"), 5),
             RptTable::Amount(QStringLiteral("Despesas com Eventos/Sinistros\navisados em (R$)"),
                              QStringLiteral("despesaesavisado"),
                              2),
             RptTable::Amount(QStringLiteral("Glosas, Recuperações, Variação\nda Peona e outros em (R$)"),
                              QStringLiteral("peona"),
                              2)},
            [](const TRptDataSet &data, int row, TKVReportRow &line) {
                // Code -1 marks the total row, the same code the query tests to choose its
                // description.
                line.Bold = data.Text(row, QStringLiteral("codigo")) == QStringLiteral("-1");
            }));
    });
    DataModuleCreate();
}

void TRptSegregacaoCorresp::CarregarDados()
{
    TRptDataSet::TParams params = ParamsOperadoraTrimestre();
    // The plan descriptions are kept per year, taken from the first four characters of the quarter
    // id.
    params.append({QStringLiteral("pAno"), m_id_Trimestre.left(4)});
    params.append({QStringLiteral("pTotal"), TSegregacaoCorresp::DescricaoTotal()});
    // The row with code -1 takes its description from pTotal, the others from MovimentacaoDIOPS.
    // The year test belongs in the join condition: in the where clause it would drop rows without
    // a plan match.
    qryMain.Open({QStringLiteral("select s.*, case when s.codigo = -1 then cast(:pTotal as varchar(255))"),
                  QStringLiteral("else m.Descricao end as descricao"),
                  QStringLiteral("from SegregacaoCorresp s"),
                  QStringLiteral("left join MovimentacaoDIOPS m on s.codigo = m.codigo and m.ano = :pAno"),
                  QStringLiteral("where s.ID_operadora = :pid_operadora and s.ID_Trimestre = :pid_trimestre"),
                  QStringLiteral("order by s.SegregacaoCorrespID")},
                 params,
                 QStringLiteral("ler a segregação de corresponsabilidade do trimestre"));
}
