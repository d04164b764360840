// The cost of showing video in our own painted surface:
// - the processor time of playing a 20 s 1080p30 H.264 file into a surface shown in a window,
//   against GStreamer's own player decoding the same file into a sink that shows nothing
//   (goal: at most 1.5 times as much);
// - the time from a seek of a paused local file to its new picture painted (goal: under 100 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstring>

#include "services/qt_video_player_factory.h"
#include "services/video_frame_source.h"
#include "services/video_surface.h"
#include "bench_video_media.h"

using namespace kelvoran;
using kelvoran::bench::runEventsUntil;
using kelvoran::bench::sampleFile;

namespace {

// Measures what showing video costs: processor time of a whole playback against a GStreamer
// pipeline that displays nothing, delay from a seek to its new picture, and conversion of a single
// frame. The two playback benchmarks open the sample file in a shown window and follow the
// surface's painted serial to see that a picture arrived. Player and painting advance while the
// event loop runs, so each wait goes through runEventsUntil rather than blocking. Processor time
// is user plus system time, either of this process or of its finished children.
double cpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    // Microseconds are added as a fraction: 1 s 200,000 µs of user time and 300,000 µs of system
    // time give 1.5.
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Members are destroyed in reverse order, so the window goes before the player. The surface
// pointer owns nothing and is valid after open() has set it.
struct ShownPlayer {
    std::unique_ptr<VideoPlayer> player;
    std::unique_ptr<QWidget> window;
    host::VideoSurface* surface = nullptr;

    // Returns true when initialization ended within 15 seconds without a standard exception. The
    // window is shown before that, and the player is left paused.
    bool open(const QString& path, QSize size = QSize(1280, 720))
    {
        player = host::QtVideoPlayerFactory().createFilePlayer(path);
        window = std::make_unique<QWidget>();
        window->resize(size);
        // The cast is unchecked and relies on this factory's players creating a
        // host::VideoSurface.
        surface = static_cast<host::VideoSurface*>(player->createSurface(window.get()));
        surface->setGeometry(QRect(QPoint(), size));
        window->show();
        bool done = false;
        bool failed = false;
        // The coroutine takes pointers as parameters instead of capturing: parameters are copied
        // into its frame, whereas captures would die with the temporary lambda at the end of this
        // statement.
        [](VideoPlayer* p, bool* done, bool* failed) -> QCoro::Task<> {
            try {
                co_await p->initialize();
            } catch (const std::exception&) {
                *failed = true;
            }
            *done = true;
        }(player.get(), &done, &failed);
        return runEventsUntil([&] { return done; }, 15000) && !failed;
    }
};

void BM_PlayFile1080pInSurfaceAgainstPlaybin(benchmark::State& state)
{
    // Fetched before the first reading of the children's time, so an ffmpeg run that creates the
    // file is not charged to the baseline.
    const QString path = sampleFile();
    for (auto _ : state) {
        const double childrenBefore = cpuSeconds(RUSAGE_CHILDREN);
        QProcess playbin;
        playbin.start(QStringLiteral("gst-launch-1.0"),
                      {QStringLiteral("-q"), QStringLiteral("playbin"), QStringLiteral("uri=") + QUrl::fromLocalFile(path).toString(),
                       QStringLiteral("video-sink=fakesink sync=true"), QStringLiteral("audio-sink=fakesink")});
        // The system adds a child's time to RUSAGE_CHILDREN once it has ended and been waited for,
        // so the second reading must follow this wait.
        playbin.waitForFinished(60000);
        const double baseline = cpuSeconds(RUSAGE_CHILDREN) - childrenBefore;

        ShownPlayer shown;
        const int width = int(state.range(0));
        // Keeps the 16:9 shape: 1280 gives a height of 720, 960 gives 540.
        if (!shown.open(path, QSize(width, width * 9 / 16))) {
            state.SkipWithError("the file did not open");
            return;
        }
        // Read after opening, so creating the window and initializing the player are not counted.
        const double before = cpuSeconds(RUSAGE_SELF);
        const quint64 firstSerial = shown.surface->paintedSerial();
        shown.player->play();
        // Without this first wait, the next one could find the player not yet playing and end at
        // once, measuring almost nothing.
        runEventsUntil([&] { return shown.player->isPlaying(); }, 5000);
        runEventsUntil([&] { return !shown.player->isPlaying(); }, 40000);
        // RUSAGE_SELF covers every thread of the process, so decoding done in worker threads is
        // included.
        const double ours = cpuSeconds(RUSAGE_SELF) - before;

        state.counters["playbin_cpu_s"] = baseline;
        state.counters["surface_cpu_s"] = ours;
        // With 2.0 s for the pipeline and 2.6 s here the ratio is 1.3, within the goal of 1.5.
        state.counters["ratio"] = ours / baseline;
        state.counters["frames_painted"] = double(shown.surface->paintedSerial() - firstSerial);
    }
}
// The surface's width: a large video area, and the centre column of a 1,728-pixel-wide window.
BENCHMARK(BM_PlayFile1080pInSurfaceAgainstPlaybin)->Arg(1280)->Arg(960)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_SeekToNewPicturePainted(benchmark::State& state)
{
    ShownPlayer shown;
    if (!shown.open(sampleFile())) {
        state.SkipWithError("the file did not open");
        return;
    }
    // The opening picture must be painted first, or it could be taken for the result of the first
    // seek.
    runEventsUntil([&] { return shown.surface->paintedSerial() > 0; }, 5000);
    // A fixed seed gives the same targets in each run. They lie from 1,000 to 18,999 ms, clear of
    // both ends of the 20 s file.
    QRandomGenerator random(11);
    double worst = 0;
    for (auto _ : state) {
        const qint64 target = random.bounded(1000, 19000);
        // Read before the seek, so that any change of the serial afterwards ends the wait.
        const quint64 before = shown.surface->paintedSerial();
        QElapsedTimer timer;
        timer.start();
        shown.player->seekTo(target);
        if (!runEventsUntil([&] { return shown.surface->paintedSerial() != before; }, 5000)) {
            state.SkipWithError("no picture after a seek");
            return;
        }
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["worst_ms"] = worst * 1000;
}
BENCHMARK(BM_SeekToNewPicturePainted)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

// One decoded 1080p picture converted to the 1280 x 720 picture of the surface above.
void BM_ConvertFrame1080pTo720p(benchmark::State& state)
{
    QVideoFrame frame(QVideoFrameFormat(QSize(1920, 1080), QVideoFrameFormat::Format_YUV420P));
    frame.map(QVideoFrame::WriteOnly);
    // The three planes get the flat values 90, 130 and 170, so the input is the same in every run.
    for (int plane = 0; plane < frame.planeCount(); ++plane)
        std::memset(frame.bits(plane), 90 + 40 * plane, size_t(frame.mappedBytes(plane)));
    // Ends the write mapping before the converter is given the frame.
    frame.unmap();
    QImage image;
    for (auto _ : state) {
        host::VideoFrameSource::convertYuv(frame, QSize(1280, 720), image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ConvertFrame1080pTo720p)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Both variables are set before the application exists, since Qt chooses its platform at
    // construction; values already set are kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
