/*
 * Prints the liability adequacy rows of one operator and quarter as a single table on a landscape
 * page. The constructor does all the work in sequence: it reads operator and quarter, fills the
 * page header, opens qryMain with those two as parameters, and registers the layout. The layout
 * callback later turns the loaded rows into the table, so query and layout meet only in the
 * dataset's field names.
 */
#include "reports/pesl/rpt_tap.h"

#include "reports/base/cabecalho_relatorio.h"
#include "reports/base/rpt_table.h"

using namespace Qt::StringLiterals;

TRptTAP::TRptTAP() : qryMain(AddDataSet(u"qryMain"_s)), frxReport(AddReport(u"frxReport"_s, QPageLayout::Landscape))
{
    LerOperadoraTrimestre();
    TCabecalhoRelatorio().Preencher(frxReport, u"TAP - Teste de Adequação do Passivo"_s);
    qryMain.Open({u"Select * from TAP where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s,
                  u"order by sequencial"_s},
                 ParamsOperadoraTrimestre(),
                 u"ler o TAP do trimestre"_s);
    // The callback captures this and reads qryMain through the member reference, so the report
    // object must outlive every run of the layout.
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        using namespace RptTable;
        document.AddPart().Items.push_back(Build(
            qryMain,
            {Text(u"Agregação de contratos utilizada no teste"_s, u"descricao"_s, 2),
             Text(u"Ajuste na tábua biométrica\n(sim ou não)"_s, u"ajustebiometrico"_s, 1),
             Amount(u"Taxa de cancelamento de contratos* (valor em percentual)"_s, u"taxacancelamento"_s, 1),
             Amount(u"Inflação Médica estimada para o primeiro ano de apuração do TAP (valor em percentual)"_s,
                    u"inflacaoestimada"_s,
                    1),
             Amount(u"Reajuste máximo estimado para os planos individuais no primeiro ano de apuração do TAP (valor em "
                    u"percentual)"_s,
                    u"reajusteestimadoindividual"_s,
                    1),
             Amount(
                 u"Reajuste médio por variação de custos estimado para os planos coletivos no primeiro ano de apuração "
                 u"do TAP (valor em percentual)"_s,
                 u"reajusteestimadocoletivo"_s,
                 1),
             Text(
                 u"Utilização das faixas etárias da RN 63/2003 para estimação das despesas assistenciais (sim ou não)"_s,
                 u"utilizafaixaetaria"_s,
                 1),
             Text(u"Método de interpolação da ETTJ utilizado"_s, u"metodointerpolacao"_s, 1.5),
             Amount(u"Estimativa corrente de fluxo de caixa na data-base (valor em R$)"_s,
                    u"estimativaconccorente"_s,
                    1.3)},
            [](const TRptDataSet &, int, TKVReportRow &row) {
                // Column indexes count from zero in the list above: 1 is ajustebiometrico and 6 is
                // utilizafaixaetaria. Only an exact "N" becomes "Não", every other value prints
                // "Sim". Inserting or moving a column means changing these indexes too.
                for (int coluna : {1, 6})
                    row.Values[coluna] = row.Values[coluna].toString() == u"N"_s ? u"Não"_s : u"Sim"_s;
            }));
    });
}
