/*
 * Loads one monthly report and lays out its page. The constructor fills the header variables and
 * opens the derived class's query; Documento later turns the variables into header lines and adds
 * the table from Corpo. Header and rows stay those of the period current at construction, whereas
 * NomeArquivo asks for the suffix at each call.
 */
#include "monthly/report/relatorio_mensal.h"

#include "entities/model/foltra_lib.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "monthly/report/report_service.h"

using namespace Qt::StringLiterals;

TRelatorioMensal::TRelatorioMensal(const QString &titulo,
                                   const QString &prefixo,
                                   const QString &sql,
                                   const QString &finalidade)
    : frxReport(u"frxReport"_s, QPageLayout::Portrait, TRptHeaderLayout::Base, {}), m_prefixo(prefixo)
{
    // The title goes in first because SetHeaderInformation copies it into the report at once. The
    // temporary service lives until the end of this statement, which keeps the chained references
    // valid.
    TReportService::New()->SetReportTitle(titulo).SetHeaderInformation(frxReport);
    qryMain.Open({sql}, {{u"pcompetencia_mensal_id"_s, TCompetenciaMensalDAO::CompetenciaAtual()}}, finalidade);
}

QString TRelatorioMensal::NomeArquivo() const { return m_prefixo + TFOLTRALib::GetSufixoRelatorioMensal(); }

TKVReportDocument TRelatorioMensal::Documento(const QDateTime &now) const
{
    const auto var = [this](const QString &nome) { return frxReport.Text(nome); };
    TKVReportDocument d;
    d.Name = var(RptVarMensal::ReportTitle);
    d.Page.Size = QPageSize::A4;
    d.Page.Orientation = QPageLayout::Portrait;
    d.Page.MarginsMm = QMarginsF(10, 10, 10, 10);
    d.Header.Frame = true;
    // Time and date come from the same now, so they cannot fall on either side of midnight. The
    // page numbers stay placeholders here.
    d.Header.Lines = {
        // clang-format off
        {QString(), var(RptVarMensal::ReportTitle), u"Páginas [Page#] de [TotalPages#]"_s, true, 9},
        {QString(), var(RptVarMensal::NomeOperadora), now.toString(u"HH:mm:ss"_s), true, 8},
        {QString(),
         u"Registro ANS: "_s + var(RptVarMensal::RegistroAnsOperadora) + u"    CNPJ: "_s +
             var(RptVarMensal::CnpjOperadora) + u"    Competência: "_s + var(RptVarMensal::Competencia),
         now.toString(u"dd/MM/yyyy"_s), false, 8},
        {var(RptVarMensal::NomeAplicativo) + u"    Versão: "_s + var(RptVarMensal::VersaoAplicativo), QString(),
         QString(), false, 8},
        // clang-format on
    };
    // Corpo is called here and not in the constructor, where a virtual call would not reach the
    // derived class.
    d.AddPart().Items.push_back(Corpo());
    return d;
}

void TRelatorioMensal::Imprimir() const { TFOLTRALib::ReportPreview(Documento(), NomeArquivo()); }
