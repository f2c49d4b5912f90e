/*
 * Checks how several reports are gathered into one PDF and how that file takes the place of an
 * older one. Small generated reports are appended to a composition, saved in a temporary folder
 * and read back with the external programs pdfinfo and pdftotext, which must be installed. Two
 * tests make saving fail, by a file size limit and by a target that is a folder, and check that
 * the old content stays and no extra file is left beside it.
 */
#include "framework/report/kv_report_composition.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace report_composition_test {

using diops::test::TempFolder;

namespace {

// A report of rows lines on pages of the given orientation.
TKVReportDocument report(const QString &name, QPageLayout::Orientation orientation, int rows)
{
    TKVReportDocument doc;
    doc.Name = name;
    doc.Page.Orientation = orientation;
    // The marks in brackets are replaced by the page number and page count when the report is laid
    // out.
    doc.Header.Lines = {{QString(), name, QStringLiteral("Páginas [Page#] de [TotalPages#]"), true, 9}};
    TKVReportTable table;
    table.Columns = {TKVReportColumn::Text(QStringLiteral("Conta"), 1),
                     TKVReportColumn::Number(QStringLiteral("Valor"), 1)};
    // Row i + 1 holds the amount i.25, so the fifth row prints as 4,25, a text the first test
    // looks for.
    for (int i = 0; i < rows; ++i)
        table.AddRow({QString(name + QStringLiteral(" linha %1").arg(i + 1)), QStringLiteral("%1.25").arg(i)});
    doc.AddPart().Items.push_back(table);
    return doc;
}

// Gives back standard output and no status: a program that cannot be started yields an empty text,
// and the caller's comparison fails. The wait ends after 60 seconds.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// "595x842" or "842x595" for each page, from pdfinfo.
QStringList pageSizes(const QString &pdf, int pages)
{
    // With a page range pdfinfo prints a size line per page, which the pattern below relies on;
    // without it there is a single size line without a page number.
    const QString info = run(
        QStringLiteral("pdfinfo"),
        {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QString::number(pages), pdf});
    QStringList sizes;
    static const QRegularExpression line(QStringLiteral("Page +\\d+ size: +([\\d.]+) x ([\\d.]+) pts"));
    for (auto it = line.globalMatch(info); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // A4 is about 595.28 x 841.89 points, so the sizes are rounded to whole points to compare
        // as 595x842.
        sizes << QStringLiteral("%1x%2").arg(qRound(m.captured(1).toDouble())).arg(qRound(m.captured(2).toDouble()));
    }
    return sizes;
}

// A file that cannot be opened reads as empty, which still differs from the contents the test
// expects.
QByteArray contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString &file, const QByteArray &data)
{
    QFile f(file);
    // A failed ASSERT leaves just this helper; the calling test is marked as failed but goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// While it lives, no file of this process may grow beyond the limit: a write past it
// fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // The default action of SIGXFSZ ends the process. With the signal ignored, the write
        // returns an error that the code under test can handle.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        // Lowers the soft limit and keeps the hard one, so the destructor can raise it again
        // without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the signal handler; the other way round, a write in between
        // could end the process.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    // Limit and handler belong to the whole process, so the values found at the start are kept
    // here to be put back.
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

TEST(ReportComposition, PortraitAndLandscapeReportsShareOnePdfEachPageKeepingItsOrientation)
{
    TKVReportComposition composition;
    composition.Append(report(QStringLiteral("BALANCETE"), QPageLayout::Portrait, 90));
    const int portraitPages = composition.PageCount();
    // Needs two pages or more, so that the checks of the first and the last portrait page look at
    // different pages.
    ASSERT_GE(portraitPages, 2);
    composition.Append(report(QStringLiteral("IDADE"), QPageLayout::Landscape, 5));
    composition.Append(TKVReportPages()); // a report without pages adds nothing
    // Five rows fit on one landscape page. The empty set of pages counts neither as a page nor,
    // below, as a report.
    ASSERT_EQ(composition.PageCount(), portraitPages + 1);
    ASSERT_EQ(composition.Reports().size(), 2u);

    TempFolder dir;
    const QString file = dir.file(QStringLiteral("DIOPS_Demonstrativo_Financeiro_202304.pdf"));
    composition.SavePdf(file, QStringLiteral("Demonstrativo"));

    QStringList expected;
    for (int i = 0; i < portraitPages; ++i)
        expected << QStringLiteral("595x842");
    expected << QStringLiteral("842x595");
    EXPECT_EQ(pageSizes(file, composition.PageCount()), expected);

    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // pdftotext ends each page with a form feed, so the split gives one text per page and usually
    // an empty one after the last.
    const QStringList pages = text.split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), portraitPages + 1);
    // Each report keeps its own page count; the landscape page is whole (its last column printed).
    EXPECT_TRUE(pages.first().contains(QStringLiteral("Páginas 1 de %1").arg(portraitPages)));
    EXPECT_TRUE(pages.at(portraitPages - 1).contains(QStringLiteral("BALANCETE linha 90")));
    EXPECT_TRUE(pages.at(portraitPages).contains(QStringLiteral("Páginas 1 de 1")));
    EXPECT_TRUE(pages.at(portraitPages).contains(QStringLiteral("IDADE linha 5")));
    EXPECT_TRUE(pages.at(portraitPages).contains(QStringLiteral("4,25")));
    // Hidden files are listed too, so a leftover temporary file with a leading dot would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file).fileName()});
}

TEST(ReportComposition, ThePdfTextLayerHasNoLigatures)
{
    // "fi", "fl" and "ff" would otherwise come out as one ligature glyph, which
    // a search for the word does not find.
    TKVReportComposition composition;
    composition.Append(report(QStringLiteral("Beneficiários financeiros fluxo efetivo"), QPageLayout::Portrait, 2));
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("idade.pdf"));
    composition.SavePdf(file, QStringLiteral("Idade"));
    const QString text = run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Beneficiários"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("fluxo efetivo"))) << text.toStdString();
    // U+FB00 to U+FB06 are the Latin ligature characters, from ff to st.
    for (char16_t ligature = 0xFB00; ligature <= 0xFB06; ++ligature)
        EXPECT_FALSE(text.contains(QChar(ligature))) << text.toStdString();
}

TEST(ReportComposition, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("demonstrativo.pdf"));
    write(file, "old");
    TKVReportComposition composition;
    // Nothing to write.
    EXPECT_THROW(composition.SavePdf(file), EKVError);
    // Together the two reports must need more than 4096 bytes as a PDF, or the limit below would
    // never be reached.
    composition.Append(report(QStringLiteral("BALANCETE"), QPageLayout::Portrait, 200));
    composition.Append(report(QStringLiteral("IDADE"), QPageLayout::Landscape, 40));
    {
        // The disk fills up half-way through the file.
        const FileSizeLimit limit(4096);
        // The limit lasts just for this block; the checks and the second save after it run without
        // it.
        EXPECT_THROW(composition.SavePdf(file), EKVError);
    }
    EXPECT_EQ(contents(file), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("demonstrativo.pdf")});
    // With room enough it is replaced.
    composition.SavePdf(file);
    EXPECT_TRUE(contents(file).startsWith("%PDF"));
}

TEST(ReportComposition, ATargetThatCannotBeReplacedIsReportedAndKept)
{
    TempFolder dir;
    const QString target = dir.file(QStringLiteral("demonstrativo.pdf"));
    // The target is itself a folder, and not an empty one, so a file cannot be renamed over it.
    ASSERT_TRUE(QDir().mkpath(target + QStringLiteral("/conteudo")));
    TKVReportComposition composition;
    composition.Append(report(QStringLiteral("BALANCETE"), QPageLayout::Portrait, 3));
    try {
        composition.SavePdf(target);
        ADD_FAILURE() << "no error raised";
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível substituir o arquivo"))) << e.what();
    }
    EXPECT_TRUE(QFileInfo(target + QStringLiteral("/conteudo")).isDir());
    // QDir::Files leaves folders out, so the list is empty unless a temporary file was left beside
    // the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace report_composition_test
