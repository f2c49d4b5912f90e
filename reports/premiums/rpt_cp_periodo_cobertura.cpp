/*
 * Prints one table of coverage periods under a framed group title, with four amounts for
 * individual plans beside the same four for collective plans. The constructor loads qryMain
 * through CarregarDados and then registers a layout that generates the amount columns in a loop.
 * Three things have to stay in step: the field names of the table CPPeriodoCobertura, the order of
 * the generated columns and the caption spans above them.
 */
#include "reports/premiums/rpt_cp_periodo_cobertura.h"

#include "reports/base/rpt_table.h"

using namespace Qt::StringLiterals;

TRptCPPeriodoCobertura::TRptCPPeriodoCobertura() : TrptDIOPS(TRptHeaderLayout::Base, QPageLayout::Landscape)
{
    LerOperadoraTrimestre();
    SetTitulo(u"CONTRAPRESTAÇÃO PECUNIÁRIAS/PRÊMIOS POR PERÍODO DE COBERTURA"_s);
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        TKVReportPart &part = document.AddPart();
        TKVReportText grupo;
        grupo.Text = u"Contraprestação Pecuniária/Prêmios de Preço Preestabelecido"_s;
        grupo.Align = TKVReportAlign::Center;
        grupo.Bold = true;
        grupo.Frame = true;
        part.Items.push_back(grupo);
        std::vector<TRptColumn> colunas{
            RptTable::Text(u"Período de cobertura associado à\ncontraprestação"_s, u"Descricao"_s, 3)};
        // The prefix completes the field name, so "M" gives MValorEmitido and "F" gives
        // FValorEmitido. Each pass adds four columns after the description at index 0: M fills 1
        // to 4, F fills 5 to 8.
        for (const QString &plano : {u"M"_s, u"F"_s}) {
            colunas.push_back(RptTable::Amount(u"Valor Emitido Líquido"_s, plano + u"ValorEmitido"_s, 1.3, true));
            colunas.push_back(RptTable::Amount(u"Valor Recebido"_s, plano + u"ValorRecebido"_s, 1.3, true));
            colunas.push_back(RptTable::Amount(u"Valor Vencido (em atraso)"_s, plano + u"ValorVencido"_s, 1.3, true));
            colunas.push_back(RptTable::Amount(u"Valor a Vencer"_s, plano + u"ValorVencer"_s, 1.3, true));
        }
        TKVReportTable tabela = RptTable::Build(qryMain, colunas);
        // Each span holds its caption, first column and number of columns: 1 and 4 cover the M
        // columns, 5 and 4 the F columns. Adding an amount to the loop shifts both.
        tabela.CaptionSpans = {{u"Mensalidades - Planos Individuais/Familiares (Pessoa Física)"_s, 1, 4},
                               {u"Faturas - Planos Coletivos (Pessoa Jurídica)"_s, 5, 4}};
        tabela.ShowTotal = true;
        tabela.TotalCaption = u"Total"_s;
        part.Items.push_back(std::move(tabela));
    });
    DataModuleCreate();
}

void TRptCPPeriodoCobertura::CarregarDados()
{
    qryMain.Open(
        {u"Select * from CPPeriodoCobertura where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s,
         u"order by Identificador"_s},
        ParamsOperadoraTrimestre(),
        u"ler as contraprestações por período de cobertura do trimestre"_s);
}
