// The report to PDF beside its floor, the bare draw: what its pages show painted onto
// PDF pages of the same size where a fixed grid puts it, with no measuring and no layout.
// The document is the printed trial balance (code, wrapping description, four
// amounts), A4 portrait with its page header. Prints, for 1k, 10k, 50k and 200k
// rows, the medians of runs taken in turns and their ratio (goal: at most 1.1).
// The Google benchmarks time one 5,000-row report: laid out, and laid out and saved.
#include "framework/report/kv_report_layout.h"
#include "framework/report/kv_report_render.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>

namespace {

const TKVReportDocument &document(int rows)
{
    static std::map<int, std::unique_ptr<TKVReportDocument>> made;
    auto &doc = made[rows];
    if (doc)
        return *doc;
    doc = std::make_unique<TKVReportDocument>();
    doc->Header.Frame = true;
    doc->Header.Lines = {
        {QStringLiteral("DIOPS"), QStringLiteral("BALANCETE TRIMESTRAL"), QStringLiteral("15/12/2026"), true, 9},
        {QStringLiteral("Registro ANS: 12345-6"),
         QStringLiteral("Competência: 2026T4"),
         QStringLiteral("Páginas [Page#] de [TotalPages#]")}};
    doc->Title = QStringLiteral("BALANCETE TRIMESTRAL");
    TKVReportTable table;
    table.Columns = {TKVReportColumn::Text(QStringLiteral("Conta"), 2),
                     TKVReportColumn::Text(QStringLiteral("Descrição"), 6, true),
                     TKVReportColumn::Number(QStringLiteral("Saldo Inicial"), 2),
                     TKVReportColumn::Number(QStringLiteral("Débito"), 2),
                     TKVReportColumn::Number(QStringLiteral("Crédito"), 2),
                     TKVReportColumn::Number(QStringLiteral("Saldo Final"), 2)};
    table.Rows.reserve(size_t(rows));
    for (int i = 0; i < rows; ++i) {
        const qint64 cents = qint64(i) * 7919 % 99999999;
        table.AddRow({QStringLiteral("%1").arg(1000000000 + i),
                      QStringLiteral("Conta contábil de operações número %1").arg(i),
                      QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0')),
                      QStringLiteral("%1.05").arg(i * 3),
                      i % 3 ? QStringLiteral("0") : QStringLiteral("-%1.50").arg(i * 11),
                      QStringLiteral("-%1.%2").arg(cents / 10).arg(cents % 100, 2, 10, QLatin1Char('0'))});
    }
    doc->AddPart().Items.push_back(std::move(table));
    return *doc;
}

// The pages of the report saved as PDF.
int reportToPdf(int rows, const QString &file)
{
    const TKVReportPages pages = KVReportPrepare(document(rows));
    KVReportRender::SavePdf(pages, file);
    return pages.Count();
}

// The floor: what the report's pages show, drawn where a fixed grid puts it, with no
// measuring and no layout: on every page the framed two-line header and the shaded,
// framed column captions, the title on the first, then as many rows to a page as the
// report has (perPage), every cell text at its column's left; into a PDF of the same
// page size written the way the report's is (in memory, then to the file).
qint64 bareDraw(int rows, int perPage, const QString &file)
{
    const TKVReportDocument &doc = document(rows);
    const TKVReportTable &table = std::get<TKVReportTable>(doc.Parts[0].Items[0]);
    const int pages = (rows + perPage - 1) / perPage;
    const QFont header = KVReportFont::Font(9 * 72.0 / 600, true);
    const QFont title = KVReportFont::Font(12 * 72.0 / 600, true);
    const QFont captions = KVReportFont::Font(8 * 72.0 / 600, true);
    const QFont cells = KVReportFont::Font(8 * 72.0 / 600, false);
    const double x[] = {28, 100, 290, 360, 430, 500, 567};
    const double lineHeight = 700.0 / perPage;
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(600);
        QPageLayout layout = TKVReportPageSetup().ToPageLayout();
        layout.setMinimumMargins(QMarginsF());
        layout.setMargins(QMarginsF());
        writer.setPageLayout(layout);
        QPainter painter(&writer);
        painter.scale(600 / 72.0, 600 / 72.0);
        QPen pen(Qt::black);
        pen.setWidthF(0.5);
        painter.setPen(pen);
        for (size_t r = 0; r < table.Rows.size(); ++r) {
            const int line = int(r % perPage);
            if (line == 0) {
                if (r > 0)
                    writer.newPage();
                painter.drawRect(QRectF(28, 28, 539, 30));
                painter.setFont(header);
                const TKVReportPageLine &first = doc.Header.Lines[0];
                painter.drawText(QPointF(30, 38), first.Left);
                painter.drawText(QPointF(240, 38), first.Center);
                painter.drawText(QPointF(520, 38), first.Right);
                painter.setFont(cells);
                const TKVReportPageLine &second = doc.Header.Lines[1];
                painter.drawText(QPointF(30, 52), second.Left);
                painter.drawText(QPointF(240, 52), second.Center);
                painter.drawText(QPointF(480, 52),
                                 QStringLiteral("Páginas %1 de %2").arg(int(r) / perPage + 1).arg(pages));
                double top = 62;
                if (r == 0) {
                    painter.setFont(title);
                    painter.drawText(QPointF(220, 76), doc.Title);
                    top = 82;
                }
                painter.fillRect(QRectF(28, top, 539, 12), QColor(225, 225, 225));
                painter.setFont(captions);
                for (size_t c = 0; c < table.Columns.size(); ++c) {
                    painter.drawRect(QRectF(x[c], top, x[c + 1] - x[c], 12));
                    painter.drawText(QPointF(x[c] + 2, top + 9), table.Columns[c].Caption);
                }
                painter.setFont(cells);
            }
            const double y = 100 + line * lineHeight;
            for (size_t c = 0; c < table.Columns.size(); ++c)
                painter.drawText(QPointF(x[c] + 2, y),
                                 KVReportFormat::FormatValue(table.Columns[c], table.Rows[r].Values.value(int(c))));
        }
    }
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(pdf);
    return pdf.size();
}

void BM_ReportLayout(benchmark::State &state)
{
    int pages = 0;
    for (auto _ : state) {
        const TKVReportPages result = KVReportPrepare(document(5000));
        pages = result.Count();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}

void BM_ReportLayoutAndPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    for (auto _ : state)
        benchmark::DoNotOptimize(reportToPdf(5000, file));
    state.counters["bytes"] = double(QFile(file).size());
}

void BM_BareDraw(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bare.pdf"));
    for (auto _ : state)
        benchmark::DoNotOptimize(bareDraw(5000, 56, file));
    state.counters["bytes"] = double(QFile(file).size());
}

// Processor time of the process in milliseconds: the machine's other work weighs less
// in it than in the clock on the wall.
double milliseconds(const std::function<void()> &run)
{
    const auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    };
    const double start = now();
    run();
    return now() - start;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The report and its floor in turns, for every size: each pair's ratio is taken at
// about one time, so that a change in the machine's load weighs on both, and the two
// take turns at going first; the median of the pairs' ratios is printed, and the
// medians of the times.
void printRatios()
{
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("report.pdf"));
    const QString bare = dir.filePath(QStringLiteral("bare.pdf"));
    std::printf("relatório para PDF ÷ desenho simples (meta: até 1,1)\n");
    for (const int rows : {1000, 10000, 50000, 200000}) {
        document(rows);
        const int runs = rows <= 1000 ? 15 : rows <= 10000 ? 9 : rows <= 50000 ? 7 : 5;
        std::vector<double> a, b, ratios;
        // The first run warms the font caches and gives the floor its rows per page.
        const int pages = reportToPdf(rows, report);
        const int perPage = (rows + pages - 1) / pages;
        for (int i = 0; i < runs; ++i) {
            // Which goes first alternates: neither always meets the memory the other left.
            const auto reportRun = [&] { return milliseconds([&] { reportToPdf(rows, report); }); };
            const auto bareRun = [&] { return milliseconds([&] { bareDraw(rows, perPage, bare); }); };
            if (i % 2 == 0) {
                a.push_back(reportRun());
                b.push_back(bareRun());
            } else {
                b.push_back(bareRun());
                a.push_back(reportRun());
            }
            ratios.push_back(a.back() / b.back());
        }
        std::printf("%7d linhas, %5d páginas: relatório %9.1f ms, desenho simples %9.1f ms, razão %.2f\n",
                    rows,
                    pages,
                    median(a),
                    median(b),
                    median(ratios));
        std::fflush(stdout);
    }
}

} // namespace

BENCHMARK(BM_ReportLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportLayoutAndPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDraw)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A run that names its benchmarks (--benchmark_filter) times only those.
    bool filtered = false;
    for (int i = 1; i < argc; ++i)
        filtered = filtered || QByteArray(argv[i]).startsWith("--benchmark_filter");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (!filtered)
        printRatios();
    benchmark::Shutdown();
    return 0;
}
