/*
 * Fills a two-column table with the quarter's capital figures once, while the module is created,
 * and hands a copy to each document built later. The temporary records are gone by then, so the
 * layout relies on m_itens alone.
 */
#include "reports/capital/rpt_modelo_padrao_capital.h"

#include "financial/capital/modelo_padrao_capital.h"
#include "framework/data/kv_data_mem_table.h"
#include "reports/base/cabecalho_relatorio.h"
#include "reports/base/rpt_table.h"

using namespace Qt::StringLiterals;

TRptModeloPadraoCapital::TRptModeloPadraoCapital() : frxReport(AddReport(u"frxReport"_s, QPageLayout::Landscape))
{
    LerOperadoraTrimestre();
    TCabecalhoRelatorio().Preencher(
        frxReport, u"QUADRO DE INFORMAÇÕES ADICIONAIS PARA MODELO PADRÃO DE CAPITAL BASEADO EM RISCOS"_s);
    // Lives only during the constructor, so its rows must be copied before that ends.
    TKVMemTable tbTemp;
    TModeloPadraoCapital().CarregarTBTemp(tbTemp);
    m_itens = RptTable::Build(tbTemp,
                              {{TKVReportColumn::Text(u"Descrição da informação requerida"_s, 4, true), u"Descricao"_s},
                               {TKVReportColumn::Number(u"Valores apurados ao fim do trimestre"_s, 1), u"Valor"_s}});
    frxReport.SetLayout(
        [this](const TRptReport &, TKVReportDocument &document) { document.AddPart().Items.push_back(m_itens); });
}
