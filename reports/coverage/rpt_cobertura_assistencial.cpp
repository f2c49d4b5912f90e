/*
 * Builds one landscape report from two runs of blocks, the medical rows first and the dental rows
 * after them. The constructor opens one data set per type through the same query and registers a
 * layout that walks both. The layout keeps no copy of the rows: it reads the data sets through
 * this, so the module has to be alive whenever the layout runs.
 */
#include "reports/coverage/rpt_cobertura_assistencial.h"

#include "reports/base/cabecalho_relatorio.h"
#include "reports/coverage/cobertura_blocos.h"

TRptCoberturaAssistencial::TRptCoberturaAssistencial()
    : qryCobertAssist(AddDataSet(QStringLiteral("qryCobertAssist"))),
      qryCobertAssistOdontologica(AddDataSet(QStringLiteral("qryCobertAssistOdontologica"))),
      frxReport(AddReport(QStringLiteral("frxReport"), QPageLayout::Landscape))
{
    // Comes first because ParamsOperadoraTrimestre below supplies the operator and quarter to both
    // queries.
    LerOperadoraTrimestre();
    TCabecalhoRelatorio().Preencher(frxReport, QStringLiteral("COBERTURA ASSISTENCIAL"));
    RptCobertura::Abrir(qryCobertAssist, ParamsOperadoraTrimestre(), QStringLiteral("H"));
    RptCobertura::Abrir(qryCobertAssistOdontologica, ParamsOperadoraTrimestre(), QStringLiteral("O"));
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        TKVReportPart &cabecalho = document.AddPart(QStringLiteral("ASSISTÊNCIA MÉDICO-HOSPITALAR"));
        TKVReportText nota;
        nota.Text = QStringLiteral(
            "(Preenchimento com valores líquidos de Glosas, Recuperação por Co-Participação e Outras Recuperações)");
        nota.FontSize = 8;
        cabecalho.Items.push_back(nota);
        // Each row gets a part of its own. Without rows the loop adds nothing, and the heading
        // part with its note stays.
        for (int r = 0; r < qryCobertAssist.RecordCount(); ++r)
            document.AddPart(RptCobertura::TituloBloco(qryCobertAssist, r))
                .Items.push_back(RptCobertura::BlocoMedico(
                    qryCobertAssist, r, RptCobertura::LinhasBasicas(), QStringLiteral("Outros Atend."), true));
        for (int r = 0; r < qryCobertAssistOdontologica.RecordCount(); ++r)
            document.AddPart(RptCobertura::TituloBloco(qryCobertAssistOdontologica, r))
                .Items.push_back(
                    RptCobertura::BlocoOdontologico(qryCobertAssistOdontologica, r, RptCobertura::LinhasBasicas()));
    });
}
