// The PDF match sheet and the CSV of a heavy match: 1,500 events, both rosters of 16.
#include <benchmark/benchmark.h>

#include "bench_main.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>

#include "match/action_keys.h"
#include "reports/match_report_pdf.h"
#include "reports/report_files.h"
#include "reports/team_report.h"
#include "../tests/support/match_fixture.h"

using namespace kelvoran;

namespace {

// Times the PDF match sheet, the CSV and the team text report of generated matches, and sets the
// PDF time against a lower bound. For that bound, a finished report is read back as text and the
// same pieces are redrawn with a bare QPdfWriter, so both PDF benchmarks take the same event
// counts and can be compared argument by argument. The page count found in the raw PDF bytes is a
// reported counter in one benchmark and, in the other, the check that the text was read back
// whole.
int pageCount(const QByteArray& pdf)
{
    // The character class after Page keeps the page tree's own /Type /Pages node out of the count.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(pdf).count(page));
}

void BM_MatchReportPdf(benchmark::State& state)
{
    const MatchReportInput match = testing::heavyMatch(int(state.range(0)), 16);
    qint64 bytes = 0;
    int pages = 0;
    for (auto _ : state) {
        const QByteArray pdf = matchReportPdf(match);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
        // Counting pages scans the whole file, so the clock is stopped around it. Both counters
        // keep the values of the last iteration.
        state.PauseTiming();
        pages = pageCount(pdf);
        state.ResumeTiming();
    }
    state.counters["pdf_kB"] = double(bytes) / 1024.0;
    state.counters["pages"] = pages;
}
BENCHMARK(BM_MatchReportPdf)->Arg(1500)->Arg(10000)->Unit(benchmark::kMillisecond);

// The report's own text, page by page and line by line, each line cut into the pieces laid out
// apart on it (as poppler's pdftotext reads them back from the file).
QList<QList<QStringList>> reportText(const QByteArray& pdf)
{
    QTemporaryFile file;
    if (!file.open())
        return {};
    file.write(pdf);
    // The reader process opens the file by name, so the bytes must have left this object's buffer
    // before it starts.
    file.flush();
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file.fileName(), QStringLiteral("-")});
    // If the tool cannot start, its output is empty, the result is an empty list, and the caller
    // skips its benchmark.
    reader.waitForFinished(60000);
    // Two or more blanks separate pieces while a single one stays inside a piece: "12   But (Aile
    // D)   HOME" gives three pieces.
    static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
    QList<QList<QStringList>> pages;
    // pdftotext ends each page with a form feed, so the split leaves an empty last part, which the
    // check for lines drops.
    for (const QString& page : QString::fromUtf8(reader.readAllStandardOutput()).split(u'\f')) {
        QList<QStringList> lines;
        for (const QString& line : page.split(u'\n')) {
            const QStringList pieces = line.trimmed().split(gap, Qt::SkipEmptyParts);
            if (!pieces.isEmpty())
                lines.append(pieces);
        }
        if (!lines.isEmpty())
            pages.append(lines);
    }
    return pages;
}

// The floor: QPdfWriter alone writing the report's own text, as many pieces on as many lines of
// as many A4 pages, each piece in a cell with its grid lines, in the report's font.
void BM_PdfWriterFloor(benchmark::State& state)
{
    const QByteArray report = matchReportPdf(testing::heavyMatch(int(state.range(0)), 16));
    const QList<QList<QStringList>> pages = reportText(report);
    // A page without text is missing from the list, so comparing with the report's own count stops
    // the floor from being measured on fewer pages.
    if (pages.isEmpty() || pages.size() != pageCount(report)) {
        state.SkipWithError("the report's text could not be read back (pdftotext)");
        return;
    }
    qint64 characters = 0;
    qint64 pieces = 0;
    for (const auto& page : pages) {
        for (const QStringList& line : page) {
            pieces += line.size();
            for (const QString& piece : line)
                characters += piece.size();
        }
    }
    QFont font(QStringLiteral("Outfit"));
    font.setPixelSize(9);
    font.setStyleStrategy(QFont::PreferNoShaping);
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            // At 72 dots per inch one painter unit is one point, so the pixel size of the font and
            // the cell sizes below are in points.
            writer.setResolution(72);
            writer.setPageSize(QPageSize(QPageSize::A4));
            // Declared after the writer and so destroyed before it. The inner block ends both,
            // which completes the PDF before its bytes are used.
            QPainter painter(&writer);
            painter.setFont(font);
            for (qsizetype p = 0; p < pages.size(); ++p) {
                // The writer starts with a page already open, so a new one is needed from the
                // second on.
                if (p > 0)
                    writer.newPage();
                const QList<QStringList>& lines = pages[p];
                // Rows shrink to fit 800 points but never exceed 18: 40 lines would get 20 and are
                // held to 18, 80 lines get 10.
                const double rowHeight = std::min(18.0, 800.0 / double(lines.size()));
                for (qsizetype row = 0; row < lines.size(); ++row) {
                    const QStringList& line = lines[row];
                    const double cellWidth = 555.0 / double(line.size());
                    for (qsizetype cell = 0; cell < line.size(); ++cell) {
                        const QRectF rect(20 + double(cell) * cellWidth, 20 + double(row) * rowHeight, cellWidth, rowHeight);
                        painter.drawRect(rect);
                        painter.drawText(rect, Qt::AlignCenter, line[cell]);
                    }
                }
            }
        }
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["pages"] = double(pages.size());
    state.counters["text_pieces"] = double(pieces);
    state.counters["characters"] = double(characters);
}
BENCHMARK(BM_PdfWriterFloor)->Arg(1500)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_MatchCsv(benchmark::State& state)
{
    const MatchReportInput match = testing::heavyMatch(1500, 16);
    for (auto _ : state) {
        // The team key is handed back unchanged, so no name lookup enters the time.
        const QByteArray csv = matchCsv(match.events, [](const QString& team) { return team; });
        benchmark::DoNotOptimize(csv.constData());
    }
}
BENCHMARK(BM_MatchCsv)->Unit(benchmark::kMillisecond);

void BM_TeamReport(benchmark::State& state)
{
    const MatchReportInput match = testing::heavyMatch(1500, 16);
    for (auto _ : state) {
        const QString text = generateTeamReport(match.events, keys::home, match.homeName, match.homeRoster);
        benchmark::DoNotOptimize(text.constData());
    }
}
BENCHMARK(BM_TeamReport)->Unit(benchmark::kMillisecond);

} // namespace

// QGuiApplication picks its platform when constructed, so the variable is set first; a value from
// the caller's environment wins.
int main(int argc, char** argv)
{
    // The PDF writer needs fonts, hence a GUI application; no window is shown.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarks<QGuiApplication>(argc, argv);
}
