/*
 * Prints the import lines handed to the constructor, each with its errors, and shows the result in
 * a preview. No query is opened here: the rows come from the caller's list.
 */
#include "reports/coresponsibility/rpt_importar_corresponsabilidade_erro.h"

#include "entities/model/foltra_lib.h"
#include "reports/base/cabecalho_relatorio.h"

using namespace Qt::StringLiterals;

// The lines are copied into the module, because the layout reads them later through this and the
// caller's list may be gone by then.
TRptImportarCorresponsabilidadeErro::TRptImportarCorresponsabilidadeErro(const QList<TLinhaImportacaoCorresp> &Linhas)
    : m_linhas(Linhas), frxReport(AddReport(u"frxReport"_s, QPageLayout::Portrait))
{
    LerOperadoraTrimestre();
    TCabecalhoRelatorio().Preencher(frxReport, u"IMPORTAÇÃO DE CORRESPONSABILIDADE"_s);
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        TKVReportTable table;
        table.Columns = {TKVReportColumn::Number(u"Linha"_s, 0.6, 0),
                         TKVReportColumn::Text(u"Cod. ANS"_s, 0.9),
                         TKVReportColumn::Text(u"Nome"_s, 2.6, true),
                         TKVReportColumn::Number(u"Saldo"_s, 1.2),
                         TKVReportColumn::Text(u"Erro"_s, 4, true)};
        // Several errors share one cell, one per line, so a record always takes a single table
        // row.
        for (const TLinhaImportacaoCorresp &l : m_linhas)
            table.AddRow({l.Linha, l.Id_operadora, l.Nome, l.Saldo.ToDecimalText(2), l.Erro.join(u"\n"_s)});
        document.AddPart().Items.push_back(std::move(table));
    });
}

void TRptImportarCorresponsabilidadeErro::Visualizar() const
{
    TFOLTRALib::ReportPreview(frxReport.Document(), QString());
}
