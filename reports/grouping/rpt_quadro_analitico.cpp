/*
 * Prints the quarter's contract grouping as one table with two groups of three amounts.
 * CarregarDados joins the stored rows with their descriptions for the year, and the layout builds
 * the table from qryMain, then adds the group captions. The code -1 marks the total row in both
 * places: the query names it and the layout sets it in bold.
 */
#include "reports/grouping/rpt_quadro_analitico.h"

#include "reports/base/rpt_table.h"

using namespace Qt::StringLiterals;

TrptQuadroAnalitico::TrptQuadroAnalitico()
{
    LerOperadoraTrimestre();
    SetTitulo(u"Movimentação de Agrupamento de Contratos"_s);
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        using namespace RptTable;
        TKVReportTable tabela = Build(qryMain,
                                      {Text(u"Cobertura Assistencial com Preço Pré depois da Lei"_s, u"descricao"_s, 2),
                                       Amount(u"Contraprestação\nEmitida"_s, u"vladesaocontraprestacao"_s, 1.3),
                                       Amount(u"Eventos/Sinistros\nConhecido"_s, u"vladesaoevento"_s, 1.3),
                                       Amount(u"Corresp\nCedida"_s, u"vladesaoccedida"_s, 1.3),
                                       Amount(u"Contraprestação\nEmitida"_s, u"vlempresarialcontraprestacao"_s, 1.3),
                                       Amount(u"Eventos/Sinistros\nConhecido"_s, u"vlempresarialevento"_s, 1.3),
                                       Amount(u"Corresp\nCedida"_s, u"vlempresarialccedida"_s, 1.3)},
                                      [](const TRptDataSet &data, int row, TKVReportRow &line) {
                                          // Compared as text, so "-1" has to match the code that
                                          // the query's case expression labels 'Total'.
                                          line.Bold = data.Text(row, u"codigo"_s) == u"-1"_s;
                                      });
        // Start column and width: 1 to 3 are the adhesion plans and 4 to 6 the business plans.
        // Column 0, the description, stays uncovered. Adding or moving an amount column means
        // adjusting these pairs.
        tabela.CaptionSpans = {{u"Planos Coletivo Adesão"_s, 1, 3}, {u"Planos Coletivo Empresarial"_s, 4, 3}};
        TKVReportPart &parte = document.AddPart();
        parte.Caption = u"Receita e Despesas dos Contratos Agregados ao Agrupamento (RN Nº 309 de 2012)"_s;
        parte.Items.push_back(std::move(tabela));
    });
    DataModuleCreate();
}

void TrptQuadroAnalitico::CarregarDados()
{
    TRptDataSet::TParams params = ParamsOperadoraTrimestre();
    // The descriptions are kept per year: a quarter id starting with "2018" binds "2018".
    params.append({u"pAno"_s, m_id_Trimestre.left(4)});
    // The year test sits in the join condition, not in the where clause. There it would discard
    // the rows without a matching description, which the left join is meant to keep.
    qryMain.Open({u"Select T1.*, (case T1.codigo when -1 then 'Total' else T2.Descricao end) as descricao"_s,
                  u"from QuadroAnalitico T1 left join MovimentacaoDIOPS T2"_s,
                  u"on T1.Codigo = T2.Codigo and T2.ano = :pAno"_s,
                  u"where T1.id_operadora = :pid_operadora and T1.id_trimestre = :pid_trimestre"_s,
                  u"order by T1.QuadroAnaliticoID"_s},
                 params,
                 u"ler o agrupamento de contratos do trimestre"_s);
}
