/*
 * Collects the header texts once, on construction, and copies them into as many reports as
 * Preencher is called for. The object is a snapshot: a later change of operator or quarter needs a
 * new one.
 */
#include "reports/base/cabecalho_relatorio.h"

#include "entities/model/foltra_lib.h"
#include "entities/registration/opcao_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_system_strings.h"
#include "reports/base/rpt_report.h"

namespace {

QString var(QLatin1StringView name) { return TKVApplication::GetInstance()->GetVar(name).toString(); }

} // namespace

TCabecalhoRelatorio::TCabecalhoRelatorio()
{
    m_nomeOperadora = var(KVAppVars::NomeOperadora);
    // The stored value holds the 14 digits; missing digits print as blanks.
    m_cnpj = QStringLiteral("CNPJ: ") +
             KVString::ApplyEditMask(var(KVAppVars::CnpjOperadora), QStringLiteral("##.###.###/####-##;0; "));
    m_registroANS = QStringLiteral("Registro ANS: ") +
                    KVString::FormatMask(var(KVAppVars::IdOperadora), TFormatMask::fmRegistroANS);
    m_trimestre = QStringLiteral("Competência: ") + TextoTrimestre(var(KVAppVars::IdTrimestre));
    // With the option off both texts stay empty.
    if (TOpcaoDAL().MostrarNomeAplicativo()) {
        const TKVApplication *app = TKVApplication::GetInstance();
        m_nomeAplicativo = app->ProductName();
        m_versaoAplicativo = QStringLiteral("Versão: ") + app->ProductVersion();
    }
}

// Sets every header variable, empty ones included, so the name and version of an earlier fill do
// not remain. The title is overwritten too, even by an empty one.
void TCabecalhoRelatorio::Preencher(TRptReport &report, const QString &titulo) const
{
    report.SetVariable(RptVar::TituloRelatorio, titulo);
    report.SetVariable(RptVar::NomeOperadora, m_nomeOperadora);
    report.SetVariable(RptVar::RegistroANS, m_registroANS);
    report.SetVariable(RptVar::CNPJ, m_cnpj);
    report.SetVariable(RptVar::Trimestre, m_trimestre);
    report.SetVariable(RptVar::NomeAplicativo, m_nomeAplicativo);
    report.SetVariable(RptVar::Versao, m_versaoAplicativo);
}

// The spaces around the code are removed first, because the formatting goes by character position.
QString TCabecalhoRelatorio::TextoTrimestre(const QString &trimestre)
{
    return TFOLTRALib::FormatarCompetenciaRelatorio(trimestre.trimmed());
}
