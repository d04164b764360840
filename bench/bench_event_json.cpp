// Writing and reading the event list of a heavy match (1,500 events) as JSON.
#include <benchmark/benchmark.h>

#include "core/json.h"
#include "match/match_event.h"

#include <QCoreApplication>

using namespace kelvoran;

namespace {

// Times the conversion of synthetic events to JSON bytes and back. Both benchmarks start from the
// list built here: the writer converts and serializes it anew in each iteration, while the reader
// prepares its bytes once before its loop, so its timing covers only parsing and rebuilding the
// events.
QList<MatchEvent> heavyMatch()
{
    QList<MatchEvent> events;
    for (int i = 0; i < 1500; ++i) {
        MatchEvent e;
        e.timestamp = std::chrono::milliseconds(i * 2400);
        e.team = i % 2 ? QStringLiteral("AWAY") : QStringLiteral("HOME");
        // Numbers cycle through 1 to 16; as 16 is even, HOME gets the odd ones and AWAY the even
        // ones: i = 17 gives AWAY number 2.
        e.playerNumber = i % 16 + 1;
        e.actionTitle = QStringLiteral("\U0001F7E2 But (Aile D) \u00b7 Contre-attaque \u00b7 Cage: Haut G \u00b7 GB 12");
        e.videoPositionMs = i * 2400 + 15000;
        e.shotX = 0.25;
        e.shotY = 0.4;
        e.capturedAt = 1700000000000LL + i * 2400;
        events.append(e);
    }
    return events;
}

void BM_WriteEvents(benchmark::State& state)
{
    const auto events = heavyMatch();
    for (auto _ : state) {
        json::bj::array array;
        for (const auto& e : events)
            array.emplace_back(e.toJson());
        benchmark::DoNotOptimize(json::serialize(array));
    }
}
BENCHMARK(BM_WriteEvents)->Unit(benchmark::kMillisecond);

void BM_ReadEvents(benchmark::State& state)
{
    json::bj::array array;
    for (const auto& e : heavyMatch())
        array.emplace_back(e.toJson());
    const QByteArray bytes = json::serialize(array);
    for (auto _ : state) {
        QList<MatchEvent> events;
        // Kept in a named variable because the loop below walks an array held inside it.
        const json::bj::value doc = json::parse(bytes);
        for (const auto& item : doc.get_array())
            events.append(MatchEvent::fromJson(item));
        benchmark::DoNotOptimize(events);
    }
}
BENCHMARK(BM_ReadEvents)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
