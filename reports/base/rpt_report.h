#pragma once
// One report of a report module: its page, its page-header arrangement, its report
// variables and the layout that builds its body from the module's data sets.
//
// Report variables hold values (texts, numbers, colours) that the layout and the
// page header show exactly as they are: a value is never read as an expression, so
// a quote in an operator's name prints as one quote and nothing a user typed can
// change what the report computes.
#include "framework/report/kv_report_model.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>

// Names of the header variables every quarterly report carries.
namespace RptVar {
inline const QString TituloRelatorio = QStringLiteral("varTituloRelatorio");
inline const QString NomeOperadora = QStringLiteral("varNomeOperadora");
inline const QString RegistroANS = QStringLiteral("varRegistroANS");
inline const QString CNPJ = QStringLiteral("varCNPJ");
inline const QString Trimestre = QStringLiteral("varTrimestre");
inline const QString NomeAplicativo = QStringLiteral("varNomeAplicativo");
inline const QString Versao = QStringLiteral("varVersao");
} // namespace RptVar

enum class TRptHeaderLayout {
    // A frame around: application name, title and date; version, operator and time;
    // registration, CNPJ, quarter and the page count.
    Base,
    // No frame and no version line: title and date; operator and time; one line with
    // application name, version, registration, CNPJ, quarter and the page count.
    Compact,
};

class TRptReport {
public:
    // Adds the body of the report to the document from the module's data sets.
    using TLayout = std::function<void(const TRptReport &report, TKVReportDocument &document)>;

    TRptReport(const QString &name, QPageLayout::Orientation orientation, TRptHeaderLayout header, TLayout layout);

    // The name the module gives it ("frxReport", "frxReportLandscape").
    const QString &Name() const { return m_name; }
    QPageLayout::Orientation Orientation() const { return m_orientation; }
    void SetLayout(TLayout layout) { m_layout = std::move(layout); }

    void SetVariable(const QString &name, const QVariant &value);
    // Invalid when the variable was never set.
    QVariant Variable(const QString &name) const;
    QString Text(const QString &name) const { return Variable(name).toString(); }
    bool HasVariable(const QString &name) const { return m_variables.count(name.toLower()) > 0; }

    // The report as the preview, the printer and the exports take it: an A4 page of
    // the report's orientation, the page header from the variables with the date and
    // time given, and the body of the layout.
    TKVReportDocument Document(const QDateTime &now = QDateTime::currentDateTime()) const;

private:
    TKVReportPageBand header(const QDateTime &now) const;

    QString m_name;
    QPageLayout::Orientation m_orientation;
    TRptHeaderLayout m_header;
    TLayout m_layout;
    std::map<QString, QVariant> m_variables; // by lower-case name
};
