/*
 * Turns a report's variables and layout into a printable A4 document. A module first stores its
 * variables and its layout; each call of Document then reads them afresh, builds the page header
 * and lets the layout append the body. Values set between two calls therefore show in the next
 * document.
 */
#include "reports/base/rpt_report.h"

namespace {

// Leaves empty texts out so that no gap doubles: "A", "" and "B" give A and B with one separator
// of four spaces between them.
QString joined(const QStringList &texts)
{
    QStringList present;
    for (const QString &t : texts)
        if (!t.isEmpty())
            present << t;
    return present.join(QStringLiteral("    "));
}

const QString kPaginas = QStringLiteral("Páginas [Page#] de [TotalPages#]");

} // namespace

TRptReport::TRptReport(const QString &name,
                       QPageLayout::Orientation orientation,
                       TRptHeaderLayout header,
                       TLayout layout)
    : m_name(name), m_orientation(orientation), m_header(header), m_layout(std::move(layout))
{
}

// Names are lowered on writing and on reading, so varCNPJ and VARCNPJ are one variable and a
// second write replaces the first.
void TRptReport::SetVariable(const QString &name, const QVariant &value) { m_variables[name.toLower()] = value; }

QVariant TRptReport::Variable(const QString &name) const
{
    const auto it = m_variables.find(name.toLower());
    return it == m_variables.end() ? QVariant() : it->second;
}

TKVReportPageBand TRptReport::header(const QDateTime &now) const
{
    // Date and time come from the same moment, so they cannot disagree around midnight.
    const QString date = now.toString(QStringLiteral("dd/MM/yyyy"));
    const QString time = now.toString(QStringLiteral("HH:mm:ss"));
    TKVReportPageBand band;
    if (m_header == TRptHeaderLayout::Base) {
        band.Frame = true;
        band.Lines = {
            // clang-format off
            {Text(RptVar::NomeAplicativo), Text(RptVar::TituloRelatorio), date, true, 9},
            {Text(RptVar::Versao), Text(RptVar::NomeOperadora), time, false, 8},
            {joined({Text(RptVar::RegistroANS), Text(RptVar::CNPJ), Text(RptVar::Trimestre)}), QString(), kPaginas,
             false, 8},
            // clang-format on
        };
    } else {
        band.Lines = {
            // clang-format off
            {QString(), Text(RptVar::TituloRelatorio), date, true, 9},
            {QString(), Text(RptVar::NomeOperadora), time, false, 8},
            {joined({Text(RptVar::NomeAplicativo), Text(RptVar::Versao), Text(RptVar::RegistroANS), Text(RptVar::CNPJ),
                     Text(RptVar::Trimestre)}),
             QString(), kPaginas, false, 8},
            // clang-format on
        };
    }
    return band;
}

TKVReportDocument TRptReport::Document(const QDateTime &now) const
{
    TKVReportDocument document;
    document.Name = Text(RptVar::TituloRelatorio);
    document.Page.Size = QPageSize::A4;
    document.Page.Orientation = m_orientation;
    document.Header = header(now);
    // The layout runs last and gets the document with its page and header filled in. The test is
    // needed because calling an empty std::function throws.
    if (m_layout)
        m_layout(*this, document);
    return document;
}
