// The trial-balance report: portrait or landscape by the quarter's options, one
// line per account with exact amounts.
#include "framework/report/kv_report_lib.h"
#include "reports/balance/rpt_balancete.h"
#include "tests/support/test_report_context.h"
#include "tests/support/test_report_fit.h"

#include <QProcess>
#include <algorithm>

namespace rpt_balancete_test {

using namespace diops::test::report;
using namespace Qt::StringLiterals;

namespace {

class RptBalancete : public ReportTest {};

} // namespace

TEST_F(RptBalancete, LayoutFollowsTheQuartersOption)
{
    struct Case {
        const char *trimestre;
        const char *tipo; // nullptr: the quarter has no Opcao row
        bool paisagem;
    };
    const Case cases[] = {
        {"202304", "P", true},
        {"202304", "R", false},
        {"202304", "", false},
        {"201504", nullptr, false},
    };
    for (const Case &c : cases) {
        SetCurrentQuarter(QString::fromLatin1(c.trimestre));
        if (c.tipo)
            db().exec({QStringLiteral("update Opcao set TipoRelBalancete = '%1'").arg(QLatin1String(c.tipo))});
        const TRptBalancete rpt;
        EXPECT_EQ(rpt.LandScape(), c.paisagem) << c.trimestre << " " << (c.tipo ? c.tipo : "sem linha");
        const TKVReportDocument doc = rpt.Documento();
        EXPECT_EQ(doc.Page.Orientation, c.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
        // Both layouts carry the title and the operator in their header.
        const QString header = Pages(doc).Pages.at(0).BandsOf(QStringLiteral("header")).join(QString());
        EXPECT_TRUE(header.contains(QStringLiteral("BALANCETE TRIMESTRAL"))) << header.toStdString();
        EXPECT_TRUE(header.contains(diops::test::SeedNomeOperadora));
        EXPECT_TRUE(header.contains(QStringLiteral("Competência: %1T4").arg(QLatin1String(c.trimestre).left(4))));
        EXPECT_EQ(doc.Header.Frame, c.paisagem);
    }
}

TEST_F(RptBalancete, OneLinePerAccountInAccountOrder)
{
    const TRptBalancete rpt;
    EXPECT_TRUE(rpt.TemLinhas(QStringLiteral("qryMain")));
    const TKVReportDocument doc = rpt.Documento();
    EXPECT_EQ(Bands(doc, QStringLiteral("captions")),
              QStringList{QStringLiteral("Conta | Descrição | Saldo Inicial | Débito | Crédito | Saldo Final")});
    EXPECT_EQ(Bands(doc, QStringLiteral("row")),
              (QStringList{QStringLiteral("1 | ATIVO | 1.000,00 | 500,00 | 200,00 | 1.300,00"),
                           QStringLiteral("12 | ATIVO CIRCULANTE | 1.000,00 | 500,00 | 200,00 | 1.300,00"),
                           QStringLiteral("121 | DISPONÍVEL | 250,50 | 1.234.567,89 | 0,01 | 1.234.818,38"),
                           QStringLiteral("2 | PASSIVO | -800,00 | 0,00 | 100,00 | -900,00")}));
    // The portrait header shows the program's name and version on the line of the registration.
    const QStringList header = Pages(doc).Pages.at(0).BandsOf(QStringLiteral("header"));
    ASSERT_EQ(header.size(), 1);
    EXPECT_TRUE(header[0].contains(QStringLiteral("DIOPS    Versão: ")));
    EXPECT_TRUE(
        header[0].contains(QStringLiteral("Registro ANS: 12345-6    CNPJ: 12.345.678/0001-95    Competência: 2023T4")));
}

TEST_F(RptBalancete, TheWidestAmountsPrintWholeInsideTheirCellsInBothLayouts)
{
    // Amounts past a billion that once lost their first digits, and the widest a column stores.
    db().exec({u"update Balancete set saldo_anterior = -999999999999.99, debito = 999999999999.99, "
               u"credito = 1234567890.12, saldo_final = -12345678901.23"_s});
    const QStringList amounts = {
        u"-999.999.999.999,99"_s, u"999.999.999.999,99"_s, u"1.234.567.890,12"_s, u"-12.345.678.901,23"_s};
    diops::test::TempFolder dir;
    for (const char *tipo : {"R", "P"}) {
        db().exec({u"update Opcao set TipoRelBalancete = '%1'"_s.arg(QLatin1String(tipo))});
        const TRptBalancete rpt;
        const TKVReportDocument doc = rpt.Documento();
        const TKVReportPages pages = Pages(doc);
        EXPECT_EQ(Overflows(pages), QStringList()) << tipo;
        const QString pdf = dir.file(rpt.NomeArquivo() + QLatin1String(tipo) + u".PDF"_s);
        ASSERT_TRUE(TKVReportLib::SaveToFile(doc, pdf, u"PDF"_s));
        // The text layer holds each amount whole, and each prints inside its cell.
        QProcess text;
        text.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
        text.waitForFinished(60000);
        const QString layer = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString &amount : amounts) {
            EXPECT_EQ(layer.count(u" "_s + amount), 4) << tipo << " " << amount.toStdString();
            EXPECT_EQ(PdfWordsOutsideTheirCells(pages, pdf, amount), QStringList()) << tipo;
        }
    }
}

TEST_F(RptBalancete, AHundredLetterWordBreaksAcrossLinesAtSixPointsInBothLayouts)
{
    // A description of 100 letters without a blank: no longer shrunk to about 3 points,
    // it prints at the least size that reads and breaks where a line ends.
    const QString word = u"CONTASARECEBERDEOPERACOES"_s.repeated(4);
    ASSERT_EQ(word.size(), 100);
    db().exec({u"update Balancete set descricao = '%1' where id_conta = '121'"_s.arg(word)});
    diops::test::TempFolder dir;
    for (const char *tipo : {"R", "P"}) {
        db().exec({u"update Opcao set TipoRelBalancete = '%1'"_s.arg(QLatin1String(tipo))});
        const TRptBalancete rpt;
        const TKVReportDocument doc = rpt.Documento();
        const TKVReportPages pages = Pages(doc);
        EXPECT_EQ(Overflows(pages), QStringList()) << tipo;
        const TKVReportBox *description = nullptr;
        for (const TKVReportBox &box : pages.Pages.at(0).Boxes)
            if (box.Text == word)
                description = &box;
        ASSERT_NE(description, nullptr) << tipo;
        EXPECT_EQ(description->FontSize, KVReportFont::MinimumTextSize) << tipo;
        EXPECT_TRUE(description->Wrap);

        const QString pdf = dir.file(rpt.NomeArquivo() + QLatin1String(tipo) + u".PDF"_s);
        ASSERT_TRUE(TKVReportLib::SaveToFile(doc, pdf, u"PDF"_s));
        const std::vector<TPdfWord> words = PdfWords(pdf);
        // The word comes back whole from its pieces, line after line inside its cell.
        std::vector<TPdfWord> pieces;
        for (const TPdfWord &w : words)
            if (w.Page == 0 && word.contains(w.Text) &&
                description->Rect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.Rect))
                pieces.push_back(w);
        std::sort(pieces.begin(), pieces.end(), [](const TPdfWord &a, const TPdfWord &b) {
            return a.Rect.top() < b.Rect.top();
        });
        QString joined;
        for (const TPdfWord &w : pieces)
            joined += w.Text;
        EXPECT_EQ(joined, word) << tipo;
        EXPECT_GE(pieces.size(), 2u) << tipo;
        // The smallest print read back: each word's height beside an amount printed at 8 points.
        double eightPoints = 0;
        for (const TPdfWord &w : words)
            if (w.Text == u"1.300,00"_s)
                eightPoints = w.Rect.height();
        ASSERT_GT(eightPoints, 0) << tipo;
        double smallest = 99;
        for (const TPdfWord &w : words)
            smallest = std::min(smallest, w.Rect.height() / eightPoints * 8);
        EXPECT_GE(smallest, KVReportFont::MinimumTextSize - 0.05) << tipo;
        for (const TPdfWord &w : pieces)
            EXPECT_NEAR(w.Rect.height() / eightPoints * 8, KVReportFont::MinimumTextSize, 0.05) << tipo;
    }
}

} // namespace rpt_balancete_test
