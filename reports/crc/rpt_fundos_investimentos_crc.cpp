/*
 * Prints the investment fund fields as one four-column table. The DAO fills a temporary table,
 * RptTable::Build turns it into m_campos, and the layout adds that finished table to a part.
 */
#include "reports/crc/rpt_fundos_investimentos_crc.h"

#include "financial/crc/fundos_investimentos_crc_dao.h"
#include "framework/data/kv_data_mem_table.h"
#include "reports/base/cabecalho_relatorio.h"
#include "reports/base/rpt_table.h"

using namespace Qt::StringLiterals;

TRptFundosInvestimentosCRC::TRptFundosInvestimentosCRC() : frxReport(AddReport(u"frxReport"_s, QPageLayout::Landscape))
{
    LerOperadoraTrimestre();
    TCabecalhoRelatorio().Preencher(
        frxReport,
        u"DETALHAMENTO DE FUNDOS DE INVESTIMENTOS PARA APURAÇÃO REFERENTE AO RISCO DE CRÉDITO (PARCELA 2)"_s);
    // Local to the constructor, so the rows must be turned into m_campos here; the layout cannot
    // go back to this table.
    TKVMemTable tbTemp;
    TFundosInvestimentosCRCDAO().CreateTempTable(tbTemp);
    m_campos = RptTable::Build(tbTemp,
                               {{TKVReportColumn::Text(u"Código Campo"_s, 0.8), u"Campo"_s},
                                {TKVReportColumn::Text(u"Título"_s, 3, true), u"Titulo"_s},
                                {TKVReportColumn::Text(u"Descrição"_s, 4, true), u"Descricao"_s},
                                {TKVReportColumn::Number(u"Valor"_s, 1.2), u"Valor"_s}});
    frxReport.SetLayout(
        [this](const TRptReport &, TKVReportDocument &document) { document.AddPart().Items.push_back(m_campos); });
}
