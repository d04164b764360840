// The cost of keeping a heavy match safe on disk, against the raw cost of the same file work:
// recording one action with its autosave (snapshot built, encoded and written atomically)
// against writing the same bytes atomically with no JSON work. The library listing has its own
// benchmark (bench_library_listing).
#include <benchmark/benchmark.h>

#include "bench_main.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_samples.h"
#include "core/file_io.h"
#include "library/match_snapshot.h"
#include "recording/main_screen_state.h"

using namespace kelvoran;
using kelvoran::bench::sampleEvent;

namespace {

// Fills a match with events, drawings and sequences, then times two operations on it. One appends
// an event and calls persistState in each iteration; the other encodes the snapshot once up front
// and repeats only the file write to the autosave path. Both report a byte count beside the time,
// so the sizes can be compared.
DrawStroke sampleStroke(int seed)
{
    DrawStroke stroke{QStringLiteral("freehand"), {}, 0xFFFFC107, std::nullopt, 3000};
    // Both coordinates stay from 0 to below 1: x peaks at (79 + 6) / 91 = 0.93 and y at 96 / 97 at
    // most. With seed 8, point 10 is (11 / 91, 41 / 97).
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
    // Three strokes of 80 points each make 48,000 points here, against 4,000 in the sequences
    // below.
    for (int i = 0; i < 200; ++i)
        state.annotations.append(VideoAnnotation{QStringLiteral("anno_%1").arg(1767000000000LL + i), i * 9000,
                                                 {sampleStroke(i), sampleStroke(i + 1), sampleStroke(i + 2)}});
    for (int i = 0; i < 50; ++i)
        state.sequences.append(VideoSequence{QStringLiteral("seq_%1").arg(1767000000000LL + i), QStringLiteral("Repli d\u00e9fensif"),
                                             std::nullopt, i * 60000, i * 60000 + 12000, {sampleStroke(i)}, std::nullopt});
}

void BM_RecordActionWithAutosave(benchmark::State& bench)
{
    // Declared before state, so it is destroyed after it: the folder outlives the object that uses
    // it.
    QTemporaryDir dir;
    MainScreenState state;
    state.appDataDirectory = dir.path();
    fillHeavyMatch(state);
    for (auto _ : bench) {
        state.database.append(sampleEvent(1500));
        state.homeScore += 1;
        state.persistState();
        // The removal is untimed and brings the list back to 1,500 events, so the match does not
        // grow with the iteration count; the score does keep rising.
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
// Real time is used because CPU time would leave out the waits on the disk.
BENCHMARK(BM_AtomicWriteOfTheSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Returns 1 without running a benchmark when an argument is not recognised.
    return runBenchmarks<QCoreApplication>(argc, argv);
}
