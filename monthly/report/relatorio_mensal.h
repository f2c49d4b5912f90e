#pragma once
// What the two monthly report modules share: one statement of the current monthly
// period read when the module is created, the header variables of the report
// service, the A4 portrait page with the monthly header, the file name with the
// period's suffix, and the preview.
#include "reports/base/rpt_data_set.h"
#include "reports/base/rpt_report.h"

#include <QDateTime>
#include <QString>

class TRelatorioMensal {
public:
    virtual ~TRelatorioMensal() = default;
    TRelatorioMensal(const TRelatorioMensal &) = delete;
    TRelatorioMensal &operator=(const TRelatorioMensal &) = delete;

    // "Balancete_Mensal_123456_202401".
    QString NomeArquivo() const;
    // The report as the preview shows it, for the statement that joins both.
    TKVReportDocument Documento(const QDateTime &now = QDateTime::currentDateTime()) const;
    // The modal preview under NomeArquivo; returns when it closes.
    void Imprimir() const;

    const TRptReport &Report() const { return frxReport; }
    const TRptDataSet &DataSet() const { return qryMain; }

protected:
    TRelatorioMensal(const QString &titulo, const QString &prefixo, const QString &sql, const QString &finalidade);
    virtual TKVReportTable Corpo() const = 0;

    TRptReport frxReport;
    TRptDataSet qryMain{QStringLiteral("qryMain")};

private:
    QString m_prefixo;
};
