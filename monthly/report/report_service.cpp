/*
 * Gathers the header values of the monthly reports and stores them as report variables. Header
 * reads the period's row and formats its fields; SetHeaderInformation calls it for the current
 * period and adds the title kept in m_title. SetReportTitle therefore has to come before it, and
 * both return the object so that the calls can be chained.
 */
#include "monthly/report/report_service.h"

#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_system_strings.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "reports/base/rpt_report.h"

using namespace Qt::StringLiterals;

TReportService &TReportService::SetReportTitle(const QString &Title)
{
    m_title = Title;
    return *this;
}

TReportHeader TReportService::Header(const QString &CompetenciaMensalID)
{
    const TCompetenciaMensalEntity e = TCompetenciaMensalDAO().GetById(CompetenciaMensalID);
    TReportHeader h;
    // The fields are trimmed before masking so that padding blanks do not get into the formatted
    // text.
    h.RegistroANS = KVString::ApplyEditMask(e.Fregistro_ans.trimmed(), u"#####-#;0"_s);
    h.NomeOperadora = e.Fnome;
    h.CNPJ = KVString::ApplyEditMask(e.Fcnpj.trimmed(), u"##.###.###/####-##;0"_s);
    h.Competencia = KVString::ApplyEditMask(e.Fcompetencia.trimmed(), u"####/##;0"_s);
    const TKVApplication *app = TKVApplication::GetInstance();
    h.NomeAplicativo = app->ProductName();
    h.VersaoAplicativo = app->ProductVersion();
    return h;
}

TReportService &TReportService::SetHeaderInformation(TRptReport &Report)
{
    const TReportHeader h = Header(TCompetenciaMensalDAO::CompetenciaAtual());
    // Mensal is added only to the report variable; Header itself returns the plain product name.
    Report.SetVariable(RptVarMensal::NomeAplicativo, QString(h.NomeAplicativo + u" Mensal"_s));
    Report.SetVariable(RptVarMensal::VersaoAplicativo, h.VersaoAplicativo);
    Report.SetVariable(RptVarMensal::CnpjOperadora, h.CNPJ);
    Report.SetVariable(RptVarMensal::NomeOperadora, h.NomeOperadora);
    Report.SetVariable(RptVarMensal::RegistroAnsOperadora, h.RegistroANS);
    Report.SetVariable(RptVarMensal::Competencia, h.Competencia);
    Report.SetVariable(RptVarMensal::ReportTitle, m_title);
    Report.SetVariable(RptVarMensal::Autor, u"KELVORA"_s);
    return *this;
}
