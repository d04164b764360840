// The library listing at 500 and 5,000 saved matches of 300 events each:
// - warm: the listing as the library screen and the duplicate check run it again and again
//   (only changed files are read), with the heap it keeps per match;
// - first of a run: the first listing of a new run, with the listing index an earlier run
//   left in the data folder;
// - cold: the first listing ever (no index: every file read and summarised, the index written);
// - the floor: reading the same files' bytes and nothing else.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <malloc.h>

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
    MatchLibrary::flushListingIndex();
    // What the listing keeps per match (its summaries in this run's cache, and the records
    // returned): heap bytes in use with a listing held, over none.
    const std::size_t before = mallinfo2().uordblks;
    {
        const auto held = library.list();
        MatchLibrary::flushListingIndex();
        bench.counters["kept_bytes_per_match"] = double(mallinfo2().uordblks - before) / matches;
    }
    for (auto _ : bench) {
        const auto records = library.list();
        if (records.size() != matches)
            bench.SkipWithError("unexpected record count");
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(BM_ListLibraryWarm)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Listing as a new run does: nothing listed yet in this process; with or without the index.
void listFirst(benchmark::State& bench, bool withIndex)
{
    const int matches = static_cast<int>(bench.range(0));
    const QString folder = libraryFolder(matches);
    const MatchLibrary library(folder);
    (void)library.list();
    for (auto _ : bench) {
        bench.PauseTiming();
        MatchLibrary::clearListingCache();
        if (!withIndex)
            QFile::remove(folder + QStringLiteral("/library_index.json"));
        bench.ResumeTiming();
        const auto records = library.list();
        if (records.size() != matches)
            bench.SkipWithError("unexpected record count");
        benchmark::DoNotOptimize(records);
    }
}

void BM_ListLibraryFirstOfRun(benchmark::State& bench)
{
    listFirst(bench, true);
}
BENCHMARK(BM_ListLibraryFirstOfRun)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ListLibraryCold(benchmark::State& bench)
{
    listFirst(bench, false);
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
