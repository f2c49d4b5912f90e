#pragma once
// What every report module is: created for the current operator and quarter (its
// data sets are read while it is created), printed once through the preview, and
// freed by whoever created it. The statement windows create modules by class name,
// ask whether a data set has rows and take the module's document unshown.
#include "reports/base/rpt_data_set.h"
#include "reports/base/rpt_report.h"

#include <QString>
#include <memory>
#include <vector>

class TRptModule {
public:
    virtual ~TRptModule();
    TRptModule(const TRptModule &) = delete;
    TRptModule &operator=(const TRptModule &) = delete;

    // The module's class name ("TRptBalancete").
    virtual QString ClassName() const = 0;
    // The start of the output file name ("Balancete_Trimestral").
    virtual QString Prefixo() const = 0;
    // The report Imprimir shows; null when no report applies to the quarter.
    virtual const TRptReport *RelatorioImpresso() const = 0;

    // A data set by the module's name for it; raises EKVError for another name.
    const TRptDataSet &DataSet(const QString &name) const;
    bool TemLinhas(const QString &dataSet) const { return !DataSet(dataSet).IsEmpty(); }
    // The module has a data set of that name (case ignored).
    bool TemDataSet(const QString &name) const;
    // A report by the module's name for it; raises EKVError for another name.
    const TRptReport &Report(const QString &name) const;

    // The prefix followed by "_", the operator and the quarter as 2023T4
    // (OPS_Trimestre_123456_2023T4), offered when the report is saved or mailed.
    QString NomeArquivo() const;
    // The document Imprimir shows, not shown: empty when no report applies.
    TKVReportDocument Documento() const;
    // The modal preview of the report under NomeArquivo; returns when it closes.
    // Raises EKVError when the program has no preview.
    void Imprimir() const;

protected:
    TRptModule() = default;
    // Step 1 of every creation: the current operator and quarter.
    void LerOperadoraTrimestre();
    // The current operator and quarter bound as pid_operadora and pid_trimestre.
    TRptDataSet::TParams ParamsOperadoraTrimestre() const;
    TRptDataSet &AddDataSet(const QString &name);
    TRptReport &AddReport(const QString &name,
                          QPageLayout::Orientation orientation,
                          TRptHeaderLayout header = TRptHeaderLayout::Base);

    QString m_id_Operadora;
    QString m_id_Trimestre;

private:
    std::vector<std::unique_ptr<TRptDataSet>> m_dataSets;
    std::vector<std::unique_ptr<TRptReport>> m_reports;
};
