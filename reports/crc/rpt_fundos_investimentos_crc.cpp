#include "reports/crc/rpt_fundos_investimentos_crc.h"

#include "financial/crc/fundos_investimentos_crc_dao.h"
#include "framework/data/kv_data_mem_table.h"
#include "reports/base/cabecalho_relatorio.h"

using namespace Qt::StringLiterals;

TRptFundosInvestimentosCRC::TRptFundosInvestimentosCRC() : frxReport(AddReport(u"frxReport"_s, QPageLayout::Landscape))
{
    LerOperadoraTrimestre();
    TCabecalhoRelatorio().Preencher(
        frxReport, u"DETALHAMENTO DE FUNDOS DE INVESTIMENTOS PARA APURAÇÃO REFERENTE AO RISCO DE CRÉDITO (PARCELA 2)"_s);
    TKVMemTable tbTemp;
    TFundosInvestimentosCRCDAO().CreateTempTable(tbTemp);
    m_campos.Columns = {TKVReportColumn::Text(u"Código Campo"_s, 0.8), TKVReportColumn::Text(u"Título"_s, 3, true),
                        TKVReportColumn::Text(u"Descrição"_s, 4, true), TKVReportColumn::Number(u"Valor"_s, 1.2)};
    for (tbTemp.First(); !tbTemp.Eof(); tbTemp.Next()) {
        TKVReportRow row;
        row.Values << tbTemp.FieldByName(u"Campo"_s) << tbTemp.FieldByName(u"Titulo"_s)
                   << tbTemp.FieldByName(u"Descricao"_s) << tbTemp.FieldByName(u"Valor"_s);
        m_campos.Rows.push_back(std::move(row));
    }
    frxReport.SetLayout(
        [this](const TRptReport &, TKVReportDocument &document) { document.AddPart().Items.push_back(m_campos); });
}
