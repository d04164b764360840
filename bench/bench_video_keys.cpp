// The time from an arrow key delivered to the main screen, during a match with a local 1080p
// file open in the video area, until the stepped-to picture is painted in the screen's surface
// (goal: under 100 ms).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <array>
#include <fstream>

#include "bench_screens.h"
#include "bench_video_media.h"
#include "recording/main_screen.h"
#include "recording/main_screen_state.h"
#include "recording/video_area.h"
#include "services/qt_video_player_factory.h"
#include "services/video_surface.h"
#include "video/video_player_view.h"
#include "../tests/fakes/fake_services.h"

using namespace kelvoran;
using namespace kelvoran::bench;

namespace {

double loadAverage()
{
    std::ifstream in("/proc/loadavg");
    double load = 0;
    in >> load;
    return load;
}

void BM_ArrowKeyToPaintedPicture(benchmark::State& bench)
{
    LiveVideoScreen live(sampleFile());
    if (live.error) {
        bench.SkipWithError(live.error);
        return;
    }
    MainScreen& screen = *live.screen;
    MainScreenState& state = screen.state();
    host::VideoSurface* surface = live.surface;
    // Start in the middle, then steps that come back to where they started.
    state.videoController->seekTo(10'000);
    runEventsUntil([&] { return std::abs(state.videoController->positionMs() - 10'000) < 50; }, 5000);
    settle();

    const std::array<std::pair<int, Qt::KeyboardModifiers>, 6> keys = {{
        {Qt::Key_Right, Qt::NoModifier},
        {Qt::Key_Left, Qt::NoModifier},
        {Qt::Key_Right, Qt::ShiftModifier},
        {Qt::Key_Left, Qt::ShiftModifier},
        {Qt::Key_Right, Qt::AltModifier},
        {Qt::Key_Left, Qt::AltModifier},
    }};
    const double loadBefore = loadAverage();
    double worst = 0;
    double total = 0;
    int count = 0;
    for (auto _ : bench) {
        const auto& [key, modifiers] = keys[size_t(count) % keys.size()];
        const quint64 before = surface->paintedSerial();
        QElapsedTimer timer;
        timer.start();
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(&screen, &press);
        if (!runEventsUntil([&] { return surface->paintedSerial() != before; }, 5000)) {
            bench.SkipWithError("no picture after a key");
            return;
        }
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QCoreApplication::sendEvent(&screen, &release);
        worst = std::max(worst, seconds);
        total += seconds;
        ++count;
        bench.SetIterationTime(seconds);
        // Later frames of the same seek are not counted against the next key.
        runEventsUntil([] { return false; }, 30);
    }
    bench.counters["mean_ms"] = count ? total / count * 1000 : 0;
    bench.counters["worst_ms"] = worst * 1000;
    bench.counters["load_before"] = loadBefore;
    bench.counters["load_after"] = loadAverage();
}
BENCHMARK(BM_ArrowKeyToPaintedPicture)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

} // namespace

int main(int argc, char** argv)
{
    return runScreenBenchmarks(argc, argv);
}
