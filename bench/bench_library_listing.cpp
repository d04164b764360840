// The library listing at 500 and 5,000 saved matches of 300 events each:
// - warm: the listing as the library screen and the duplicate check run it again and again
//   (only changed files are read);
// - cold: the first listing of a session (every file read and summarised);
// - the floor: reading the same files' bytes and nothing else.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <map>
#include <memory>

#include "bench_samples.h"
#include "core/file_io.h"
#include "library/match_library.h"
#include "recording/main_screen_state.h"

using namespace kelvoran;
using kelvoran::bench::sampleEvent;

namespace {

// One data folder per library size, written once for every benchmark of that size.
const QString& libraryFolder(int matches)
{
    static std::map<int, std::pair<std::unique_ptr<QTemporaryDir>, QString>> folders;
    auto& entry = folders[matches];
    if (!entry.first) {
        entry.first = std::make_unique<QTemporaryDir>();
        const QString dir = entry.first->path();
        MainScreenState state;
        state.appDataDirectory = dir;
        state.isMatchStarted = true;
        for (int i = 0; i < 300; ++i)
            state.database.append(sampleEvent(i));
        const MatchLibrary library(dir);
        const QDateTime start(QDate(2026, 1, 1), QTime(10, 0));
        for (int m = 0; m < matches; ++m) {
            state.homeNameField.setText(QStringLiteral("Mervaux"));
            state.awayNameField.setText(QStringLiteral("Adversaire %1").arg(m));
            state.homeScore = m % 30;
            library.save(state.buildSnapshot(), QStringLiteral("match_%1").arg(1767000000000LL + m), start.addSecs(m * 3600));
        }
        // Files changed in the last two seconds are always read again; a real library is older.
        QThread::msleep(2100);
        entry.second = dir;
    }
    return entry.second;
}

void BM_ListLibraryWarm(benchmark::State& bench)
{
    const int matches = static_cast<int>(bench.range(0));
    const MatchLibrary library(libraryFolder(matches));
    MatchLibrary::clearListingCache();
    (void)library.list();
    for (auto _ : bench) {
        const auto records = library.list();
        if (records.size() != matches)
            bench.SkipWithError("unexpected record count");
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(BM_ListLibraryWarm)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ListLibraryCold(benchmark::State& bench)
{
    const int matches = static_cast<int>(bench.range(0));
    const MatchLibrary library(libraryFolder(matches));
    for (auto _ : bench) {
        bench.PauseTiming();
        MatchLibrary::clearListingCache();
        bench.ResumeTiming();
        const auto records = library.list();
        if (records.size() != matches)
            bench.SkipWithError("unexpected record count");
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(BM_ListLibraryCold)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadLibraryBytesOnly(benchmark::State& bench)
{
    const int matches = static_cast<int>(bench.range(0));
    const QString folder = libraryFolder(matches) + QStringLiteral("/saved_matches");
    qsizetype total = 0;
    for (auto _ : bench) {
        total = 0;
        const QDir dir(folder);
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::NoSort)) {
            if (name.endsWith(QStringLiteral(".json")))
                total += readWholeFile(dir.filePath(name))->size();
        }
        benchmark::DoNotOptimize(total);
    }
    bench.counters["MB"] = static_cast<double>(total) / 1e6;
}
BENCHMARK(BM_ReadLibraryBytesOnly)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
