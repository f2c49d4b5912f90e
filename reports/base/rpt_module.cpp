/*
 * Keeps the data sets and reports that a derived module registers, and turns the chosen report
 * into a document or a preview. A derived constructor reads the operator and quarter and adds its
 * objects; callers then look them up by name or ask for the document. Both lists own their
 * objects, so a reference handed out here lives only as long as the module.
 */
#include "reports/base/rpt_module.h"

#include "entities/model/foltra_lib.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"

TRptModule::~TRptModule() = default;

const TRptDataSet &TRptModule::DataSet(const QString &name) const
{
    for (const auto &d : m_dataSets)
        if (d->Name().compare(name, Qt::CaseInsensitive) == 0)
            return *d;
    throw EKVError(QStringLiteral("O relatório \"") + ClassName() +
                   QStringLiteral("\" não tem o conjunto de dados \"") + name + QStringLiteral("\"."));
}

bool TRptModule::TemDataSet(const QString &name) const
{
    for (const auto &d : m_dataSets)
        if (d->Name().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

const TRptReport &TRptModule::Report(const QString &name) const
{
    for (const auto &r : m_reports)
        if (r->Name().compare(name, Qt::CaseInsensitive) == 0)
            return *r;
    throw EKVError(QStringLiteral("O relatório \"") + ClassName() + QStringLiteral("\" não tem o leiaute \"") + name +
                   QStringLiteral("\"."));
}

QString TRptModule::NomeArquivo() const { return Prefixo() + TFOLTRALib::GetSufixoRelatorio(); }

TKVReportDocument TRptModule::Documento() const
{
    // A null report is a valid answer, not an error: the caller gets a default document and
    // Imprimir shows nothing.
    const TRptReport *report = RelatorioImpresso();
    return report ? report->Document() : TKVReportDocument();
}

void TRptModule::Imprimir() const
{
    if (const TRptReport *report = RelatorioImpresso())
        TFOLTRALib::ReportPreview(report->Document(), NomeArquivo());
}

void TRptModule::LerOperadoraTrimestre()
{
    // Must run before ParamsOperadoraTrimestre, which would otherwise bind two empty strings.
    const TKVApplication *app = TKVApplication::GetInstance();
    m_id_Operadora = app->GetVar(KVAppVars::IdOperadora).toString();
    m_id_Trimestre = app->GetVar(KVAppVars::IdTrimestre).toString();
}

TRptDataSet::TParams TRptModule::ParamsOperadoraTrimestre() const
{
    return {{QStringLiteral("pid_operadora"), m_id_Operadora}, {QStringLiteral("pid_trimestre"), m_id_Trimestre}};
}

TRptDataSet &TRptModule::AddDataSet(const QString &name)
{
    // Each object has its own allocation, so the returned reference survives later growth of the
    // vector; derived modules keep such references as members.
    m_dataSets.push_back(std::make_unique<TRptDataSet>(name));
    return *m_dataSets.back();
}

TRptReport &TRptModule::AddReport(const QString &name, QPageLayout::Orientation orientation, TRptHeaderLayout header)
{
    // The layout starts empty; until SetLayout is called the report yields a page header and no
    // body.
    m_reports.push_back(std::make_unique<TRptReport>(name, orientation, header, TRptReport::TLayout()));
    return *m_reports.back();
}
