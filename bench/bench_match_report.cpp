// The PDF match sheet and the CSV of a heavy match: 1,500 events, both rosters of 16.
#include <benchmark/benchmark.h>

#include "bench_main.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include "match/action_keys.h"
#include "reports/match_report_pdf.h"
#include "reports/report_files.h"
#include "reports/team_report.h"
#include "../tests/support/match_fixture.h"

using namespace kelvoran;

namespace {

int pageCount(const QByteArray& pdf)
{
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
        state.PauseTiming();
        pages = pageCount(pdf);
        state.ResumeTiming();
    }
    state.counters["pdf_kB"] = double(bytes) / 1024.0;
    state.counters["pages"] = pages;
}
BENCHMARK(BM_MatchReportPdf)->Arg(1500)->Arg(10000)->Unit(benchmark::kMillisecond);

// The floor: QPdfWriter alone writing as many A4 pages of table text (a header and 40 rows of
// eight cells each, with their grid lines) in the report's font.
void BM_PdfWriterFloor(benchmark::State& state)
{
    const int pages = pageCount(matchReportPdf(testing::heavyMatch(int(state.range(0)), 16)));
    QFont font(QStringLiteral("Outfit"));
    font.setPixelSize(9);
    font.setStyleStrategy(QFont::PreferNoShaping);
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setResolution(72);
            writer.setPageSize(QPageSize(QPageSize::A4));
            QPainter painter(&writer);
            painter.setFont(font);
            for (int p = 0; p < pages; ++p) {
                if (p > 0)
                    writer.newPage();
                for (int row = 0; row < 41; ++row) {
                    for (int cell = 0; cell < 8; ++cell) {
                        const QRectF rect(20 + cell * 64, 20 + row * 18, 64, 18);
                        painter.drawRect(rect);
                        painter.drawText(rect, Qt::AlignCenter, QStringLiteral("#%1 : %2").arg(row + 1).arg(cell * 7 % 30));
                    }
                }
            }
        }
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PdfWriterFloor)->Arg(1500)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_MatchCsv(benchmark::State& state)
{
    const MatchReportInput match = testing::heavyMatch(1500, 16);
    for (auto _ : state) {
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

int main(int argc, char** argv)
{
    // The PDF writer needs fonts, hence a GUI application; no window is shown.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarks<QGuiApplication>(argc, argv);
}
