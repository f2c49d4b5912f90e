#pragma once
// The base report module of the quarterly reports: one main data set, one A4
// report (portrait unless the module asks for landscape) whose page header shows the title, the operator, its
// registration and CNPJ, the quarter, optionally the program's name and version,
// the date, the time and the page count.
//
// Creation protocol of a derived module (its constructor): read the operator and
// quarter, SetTitulo, CarregarDados, and DataModuleCreate last, so that the header
// is always filled after the data are open.
#include "reports/base/rpt_module.h"

class TrptDIOPS : public TRptModule {
public:
    const TRptReport *RelatorioImpresso() const override { return &frxReport; }

protected:
    explicit TrptDIOPS(TRptHeaderLayout header = TRptHeaderLayout::Base,
                       QPageLayout::Orientation orientation = QPageLayout::Portrait);

    // Stores the title in varTituloRelatorio.
    void SetTitulo(const QString &titulo);
    // Opens the module's data sets and sets its own report variables.
    virtual void CarregarDados() = 0;
    // The header variables of frxReport from a TCabecalhoRelatorio; an empty title
    // when none was given.
    void DataModuleCreate();

    TRptDataSet &qryMain;
    TRptReport &frxReport;
    bool m_informouTitulo = false;
};
