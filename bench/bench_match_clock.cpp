// The running match clock against the monotonic clock: after N ticks the clock shows N
// seconds, and the drift is how far the real time elapsed differs from that. Ten minutes of
// real time by default (KELVORAN_CLOCK_BENCH_SECONDS changes it), so it is not part of the
// quick runs: run it with --benchmark_filter=BM_MatchClockDrift.
#include <benchmark/benchmark.h>

#include "bench_main.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <limits>

#include "recording/main_screen_state.h"

using namespace kelvoran;

namespace {

int benchSeconds()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("KELVORAN_CLOCK_BENCH_SECONDS", &ok);
    return ok && seconds > 0 ? seconds : 600;
}

void BM_MatchClockDrift(benchmark::State& state)
{
    const int seconds = benchSeconds();
    for (auto _ : state) {
        MainScreenState clock;
        QElapsedTimer monotonic;
        qint64 lastTick = 0;
        qint64 shortestTick = std::numeric_limits<qint64>::max();
        qint64 longestTick = 0;
        QObject::connect(&clock, &MainScreenState::changed, [&] {
            if (!clock.isClockRunning)
                return;
            const qint64 now = monotonic.nsecsElapsed();
            if (lastTick > 0 || clock.matchDuration.count() == 1000) {
                const qint64 since = now - lastTick;
                shortestTick = std::min(shortestTick, since);
                longestTick = std::max(longestTick, since);
            }
            lastTick = now;
        });
        monotonic.start();
        clock.toggleTimer();
        const auto target = std::chrono::seconds(seconds);
        while (clock.matchDuration < target)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double elapsedMs = static_cast<double>(monotonic.nsecsElapsed()) / 1e6;
        clock.toggleTimer();
        state.counters["clock_s"] = static_cast<double>(seconds);
        state.counters["drift_ms"] = elapsedMs - static_cast<double>(seconds) * 1000.0;
        state.counters["shortest_tick_ms"] = static_cast<double>(shortestTick) / 1e6;
        state.counters["longest_tick_ms"] = static_cast<double>(longestTick) / 1e6;
    }
}
BENCHMARK(BM_MatchClockDrift)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
