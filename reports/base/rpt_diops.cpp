/*
 * Gives a report module its main data set and report; a derived class sets the title and then
 * calls DataModuleCreate.
 */
#include "reports/base/rpt_diops.h"

#include "reports/base/cabecalho_relatorio.h"

TrptDIOPS::TrptDIOPS(TRptHeaderLayout header, QPageLayout::Orientation orientation)
    : qryMain(AddDataSet(QStringLiteral("qryMain"))),
      frxReport(AddReport(QStringLiteral("frxReport"), orientation, header))
{
}

void TrptDIOPS::SetTitulo(const QString &titulo)
{
    m_informouTitulo = true;
    frxReport.SetVariable(RptVar::TituloRelatorio, titulo);
}

void TrptDIOPS::DataModuleCreate()
{
    const TCabecalhoRelatorio cabecalho;
    // Preencher writes the title as well, so the one already set is read back first; without
    // SetTitulo it becomes empty.
    const QString titulo = m_informouTitulo ? frxReport.Text(RptVar::TituloRelatorio) : QString();
    cabecalho.Preencher(frxReport, titulo);
}
