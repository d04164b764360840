// The PDF match sheet and the CSV of a heavy match: 1,500 events, both rosters of 16.
#include <benchmark/benchmark.h>

#include "bench_main.h"

#include <QGuiApplication>

#include "match/action_keys.h"
#include "reports/match_report_pdf.h"
#include "reports/report_files.h"
#include "reports/team_report.h"
#include "../tests/support/match_fixture.h"

using namespace kelvoran;

namespace {

void BM_MatchReportPdf(benchmark::State& state)
{
    const MatchReportInput match = testing::heavyMatch(1500, 16);
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = matchReportPdf(match);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["pdf_kB"] = double(bytes) / 1024.0;
}
BENCHMARK(BM_MatchReportPdf)->Unit(benchmark::kMillisecond);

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
