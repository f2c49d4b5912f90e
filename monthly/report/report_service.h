#pragma once
// The page header of the monthly reports: the current monthly period's operator and
// month, the program's name and version, and the report's title, handed to a report
// as value variables.
#include <QString>
#include <memory>

class TRptReport;

struct TReportHeader {
    QString RegistroANS;
    QString NomeOperadora;
    QString CNPJ;
    QString Competencia;
    QString NomeAplicativo;
    QString VersaoAplicativo;
};

// Names of the header variables of the monthly reports.
namespace RptVarMensal {
inline const QString NomeAplicativo = QStringLiteral("varNomeAplicativo");
inline const QString VersaoAplicativo = QStringLiteral("varVersaoAplicativo");
inline const QString CnpjOperadora = QStringLiteral("varCnpjOperadora");
inline const QString NomeOperadora = QStringLiteral("varNomeOperadora");
inline const QString RegistroAnsOperadora = QStringLiteral("varRegistroAnsOperadora");
inline const QString Competencia = QStringLiteral("varCompetencia");
inline const QString ReportTitle = QStringLiteral("varReportTitle");
// The report's author option.
inline const QString Autor = QStringLiteral("varAutor");
} // namespace RptVarMensal

class TReportService {
public:
    static std::shared_ptr<TReportService> New() { return std::make_shared<TReportService>(); }

    TReportService &SetReportTitle(const QString &Title);
    // The header of the period in the application variable competencia_mensal_id.
    TReportService &SetHeaderInformation(TRptReport &Report);

    // The header of a period: registration as 12345-6, CNPJ as 12.345.678/0001-90 and
    // the month as 2024/01; every field empty for a missing period.
    static TReportHeader Header(const QString &CompetenciaMensalID);

private:
    QString m_title;
};
