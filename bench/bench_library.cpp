// The cost of keeping a heavy match safe on disk, against the raw cost of the same file work:
// - recording one action with its autosave (snapshot built, encoded and written atomically)
//   against writing the same bytes atomically with no JSON work;
// - listing a library of 500 typical matches against only reading their bytes.
#include <benchmark/benchmark.h>

#include "bench_main.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "core/file_io.h"
#include "library/match_library.h"
#include "library/match_snapshot.h"
#include "recording/main_screen_state.h"

using namespace kelvoran;

namespace {

MatchEvent sampleEvent(int i)
{
    MatchEvent e;
    e.timestamp = std::chrono::milliseconds(i * 2400);
    e.team = i % 2 ? QStringLiteral("AWAY") : QStringLiteral("HOME");
    e.playerNumber = i % 16 + 1;
    e.actionTitle = QStringLiteral("\U0001F7E2 But (Aile D) \u00b7 Contre-attaque \u00b7 Cage: Haut G \u00b7 GB 12");
    e.videoPositionMs = i * 2400 + 15000;
    e.shotX = 0.25 + (i % 10) / 40.0;
    e.shotY = 0.4;
    e.capturedAt = 1767000000000LL + i * 2400;
    return e;
}

DrawStroke sampleStroke(int seed)
{
    DrawStroke stroke{QStringLiteral("freehand"), {}, 0xFFFFC107, std::nullopt, 3000};
    for (int p = 0; p < 80; ++p)
        stroke.points.append(QPointF((p + seed % 7) / 91.0, ((p * 13 + seed) % 97) / 97.0));
    return stroke;
}

void fillHeavyMatch(MainScreenState& state)
{
    state.isMatchStarted = true;
    state.homeNameField.setText(QStringLiteral("Mervaux"));
    state.awayNameField.setText(QStringLiteral("Orvanne"));
    state.homeRoster = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    state.awayRoster = state.homeRoster;
    state.homeGoalies = {1, 12};
    state.awayGoalies = {1, 16};
    for (int i = 0; i < 1500; ++i)
        state.database.append(sampleEvent(i));
    for (int i = 0; i < 200; ++i)
        state.annotations.append(VideoAnnotation{QStringLiteral("anno_%1").arg(1767000000000LL + i), i * 9000,
                                                 {sampleStroke(i), sampleStroke(i + 1), sampleStroke(i + 2)}});
    for (int i = 0; i < 50; ++i)
        state.sequences.append(VideoSequence{QStringLiteral("seq_%1").arg(1767000000000LL + i), QStringLiteral("Repli d\u00e9fensif"),
                                             std::nullopt, i * 60000, i * 60000 + 12000, {sampleStroke(i)}, std::nullopt});
}

void BM_RecordActionWithAutosave(benchmark::State& bench)
{
    QTemporaryDir dir;
    MainScreenState state;
    state.appDataDirectory = dir.path();
    fillHeavyMatch(state);
    for (auto _ : bench) {
        state.database.append(sampleEvent(1500));
        state.homeScore += 1;
        state.persistState();
        bench.PauseTiming();
        state.database.removeLast();
        bench.ResumeTiming();
    }
    bench.counters["bytes"] = static_cast<double>(readWholeFile(state.autosaveFile())->size());
}
BENCHMARK(BM_RecordActionWithAutosave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AtomicWriteOfTheSameBytes(benchmark::State& bench)
{
    QTemporaryDir dir;
    MainScreenState state;
    state.appDataDirectory = dir.path();
    fillHeavyMatch(state);
    const QByteArray bytes = json::serialize(state.buildSnapshot());
    const QString path = state.autosaveFile();
    for (auto _ : bench)
        writeFileAtomically(path, bytes);
    bench.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_AtomicWriteOfTheSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

// 500 saved matches of 300 events each, written once for both listing benchmarks.
const QString& libraryFolder()
{
    static QTemporaryDir dir;
    static const QString folder = [] {
        MainScreenState state;
        state.appDataDirectory = dir.path();
        state.isMatchStarted = true;
        for (int i = 0; i < 300; ++i)
            state.database.append(sampleEvent(i));
        const MatchLibrary library(dir.path());
        const QDateTime start(QDate(2026, 1, 1), QTime(10, 0));
        for (int m = 0; m < 500; ++m) {
            state.homeNameField.setText(QStringLiteral("Mervaux"));
            state.awayNameField.setText(QStringLiteral("Adversaire %1").arg(m));
            state.homeScore = m % 30;
            library.save(state.buildSnapshot(), QStringLiteral("match_%1").arg(1767000000000LL + m), start.addSecs(m * 3600));
        }
        return dir.path();
    }();
    return folder;
}

void BM_ListLibrary(benchmark::State& bench)
{
    const MatchLibrary library(libraryFolder());
    for (auto _ : bench) {
        const auto records = library.list();
        if (records.size() != 500)
            bench.SkipWithError("unexpected record count");
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(BM_ListLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first listing of a session decodes every file.
void BM_ListLibraryFirstTime(benchmark::State& bench)
{
    const MatchLibrary library(libraryFolder());
    for (auto _ : bench) {
        bench.PauseTiming();
        MatchLibrary::clearListingCache();
        bench.ResumeTiming();
        benchmark::DoNotOptimize(library.list());
    }
}
BENCHMARK(BM_ListLibraryFirstTime)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadLibraryBytesOnly(benchmark::State& bench)
{
    const QString folder = libraryFolder() + QStringLiteral("/saved_matches");
    for (auto _ : bench) {
        qsizetype total = 0;
        const QDir dir(folder);
        for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort)) {
            if (!entry.filePath().endsWith(QStringLiteral(".json")))
                continue;
            total += readWholeFile(entry.filePath())->size();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ReadLibraryBytesOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
