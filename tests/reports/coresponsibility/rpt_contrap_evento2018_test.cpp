// The 2018 co-responsibility report: contributions with their headings in bold,
// then the events on a page of their own.
#include "reports/coresponsibility/rpt_contrap_evento2018.h"
#include "tests/support/test_report_context.h"

namespace rpt_contrap_evento2018_test {

using namespace diops::test::report;

namespace {

// Builds the report for the fourth quarter of 2019 from the seeded data and compares the bands and
// boxes of its laid-out pages. The text, part and row bands are checked page by page, and then the
// weight of single labels, which only the boxes carry.
class RptContrapEvento2018 : public ReportTest {};

} // namespace

TEST_F(RptContrapEvento2018, ContributionsThenEventsOnTheirOwnPage)
{
    SetCurrentQuarter(QStringLiteral("201904"));
    const TRptContrapEvento2018 rpt;
    const TKVReportPages pages = Pages(rpt.Documento());
    // Stops the test here if the count differs, because both pages are indexed below.
    ASSERT_EQ(pages.Count(), 2);
    const QString aviso = QStringLiteral(
        "Atenção ! Valores referentes ao 4o trimestre de 2018 para envio junto do DIOPS do 4o trimestre de 2019");
    // The notice must be the only text band on each of the two pages.
    for (int p = 0; p < 2; ++p)
        EXPECT_EQ(pages.Pages[size_t(p)].BandsOf(QStringLiteral("text")), QStringList{aviso});
    EXPECT_EQ(pages.Pages[0].BandsOf(QStringLiteral("part")), QStringList{QStringLiteral("CONTRAPRESTAÇÕES")});
    EXPECT_EQ(pages.Pages[1].BandsOf(QStringLiteral("part")), QStringList{QStringLiteral("EVENTOS")});
    // The full list is compared, so an extra row would fail too. Empty cells stay blank between
    // the bars.
    EXPECT_EQ(pages.Pages[0].BandsOf(QStringLiteral("row")),
              (QStringList{QStringLiteral("Cobertura Assistencial | 1,00 |  |  | 2,00"),
                           QStringLiteral("Planos Individuais | 1,00 |  |  | 2,00")}));
    EXPECT_EQ(pages.Pages[1].BandsOf(QStringLiteral("row")).at(0),
              QStringLiteral("Cobertura Assistencial | 3,00 |  |  | 4,00"));
    EXPECT_TRUE(pages.Pages[1]
                    .BandsOf(QStringLiteral("captions"))
                    .join(QString())
                    .contains(QStringLiteral("Carteira Própria | Corresponsabilidade Assumida")));
    // The one-character account is a heading in bold; the events have no headings.
    auto bold = [](const TKVReportPageContent &page, const QString &text) {
        // The first box with exactly this text decides. The search is per page because "Cobertura
        // Assistencial" is bold on the first page and plain on the second.
        for (const TKVReportBox &box : page.Boxes)
            if (box.Text == text)
                return box.Bold;
        return false;
    };
    EXPECT_TRUE(bold(pages.Pages[0], QStringLiteral("Cobertura Assistencial")));
    EXPECT_FALSE(bold(pages.Pages[0], QStringLiteral("Planos Individuais")));
    EXPECT_FALSE(bold(pages.Pages[1], QStringLiteral("Cobertura Assistencial")));
}

} // namespace rpt_contrap_evento2018_test
