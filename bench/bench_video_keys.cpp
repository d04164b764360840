// The time from an arrow key delivered to the main screen, during a match with a local 1080p
// file open in the video area, until the stepped-to picture is painted in the screen's surface
// (goal: under 100 ms).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <array>
#include <fstream>

#include "bench_screens.h"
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

// Runs the event loop, sleeping between events as the application does, until the condition
// holds (checked after every event and every millisecond) or the time is up.
bool runEventsUntil(const std::function<bool()>& condition, int timeoutMs)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    check.start(1);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return condition();
}

// 20 s of 1080p30 moving pictures with a key frame every second, as cameras write them; made
// once and kept in the temporary folder.
QString sampleFile()
{
    static const QString path = QDir::temp().filePath(QStringLiteral("kelvoran_bench_1080p30_gop30.mp4"));
    if (!QFileInfo::exists(path)) {
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
                      QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("testsrc2=s=1920x1080:r=30:d=20"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
                      QStringLiteral("-preset"), QStringLiteral("veryfast"), QStringLiteral("-g"), QStringLiteral("30"),
                      QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), path + QStringLiteral(".part.mp4")});
        ffmpeg.waitForFinished(300000);
        QFile::rename(path + QStringLiteral(".part.mp4"), path);
    }
    return path;
}

double loadAverage()
{
    std::ifstream in("/proc/loadavg");
    double load = 0;
    in >> load;
    return load;
}

void BM_ArrowKeyToPaintedPicture(benchmark::State& bench)
{
    QTemporaryDir data;
    testing::FakeServices services;
    services.folders(data.path());
    services.filePicker();
    services.appInfo();
    services.add<VideoPlayerFactory>(std::make_shared<host::QtVideoPlayerFactory>());

    MainScreen screen;
    bool started = false;
    QObject::connect(&screen.state(), &MainScreenState::startupFinished, [&started] { started = true; });
    screen.resize(1280, 800);
    screen.show();
    MainScreenState& state = screen.state();
    // The start-up offers its hint about the video once a video player is available.
    if (!waitFor([&] {
            for (AppDialog* dialog : AppDialog::openDialogs())
                dialog->finish(true);
            return started;
        })) {
        bench.SkipWithError("the screen did not start");
        return;
    }
    state.homeNameField.setText(QStringLiteral("Mervaux"));
    state.awayNameField.setText(QStringLiteral("Orvanne"));
    state.isMatchStarted = true;
    state.rebuild();
    (void)state.initVideo(sampleFile());
    if (!runEventsUntil([&] { return !state.isVideoLoading; }, 20000) || !state.videoController) {
        bench.SkipWithError("the video did not open");
        return;
    }
    auto* surface = qobject_cast<host::VideoSurface*>(screen.videoArea()->playerView()->surface());
    if (!surface || !runEventsUntil([&] { return surface->paintedSerial() > 0; }, 5000)) {
        bench.SkipWithError("no picture painted");
        return;
    }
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
