// The timeline strip under the video of a heavy match: 1,500 dots painted in one pass.
#include <benchmark/benchmark.h>

#include "bench_main.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "recording/main_screen_state.h"
#include "video/video_timeline.h"
#include "../tests/fakes/fake_media.h"
#include "../tests/support/match_fixture.h"

using namespace kelvoran;

namespace {

void BM_TimelinePaint1500Dots(benchmark::State& state)
{
    MainScreenState match;
    QList<MatchEvent> events = testing::heavyMatch(1500, 16).events;
    // With 1,500 events the last, at index 1499, lands at 3,597,600 ms, just inside the 3,600,000
    // ms duration set below.
    for (qsizetype i = 0; i < events.size(); ++i)
        events[i].videoPositionMs = i * 2'400; // an hour of video
    match.database = events;
    auto player = std::make_unique<testing::FakeVideoPlayer>();
    player->initialized = true;
    player->duration = 3'600'000;
    // The player's fields are filled in before this move, which leaves the local pointer null.
    match.videoController = std::move(player);

    VideoTimeline timeline(match);
    timeline.resize(760, 54);
    timeline.refresh();
    QImage image(timeline.size(), QImage::Format_ARGB32_Premultiplied);
    // Only painting is timed; the image is reused without clearing, so each pass paints over the
    // last.
    for (auto _ : state) {
        timeline.render(&image);
        // Keeps the compiler from treating the unread pixels as dead work.
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["dots"] = double(timeline.shownCount());
}
BENCHMARK(BM_TimelinePaint1500Dots)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before the QApplication exists, since Qt picks its platform then; a value already in the
    // environment wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarks<QApplication>(argc, argv);
}
