// Stepping a paused video as a coach does, on a file with ffmpeg's default key-frame spacing
// (libx264: a key frame every 250 frames, 8.3 s at 30 frames a second), from positions between
// key frames: the time from an arrow key (or a jump to an action, as a tap on its history card
// or timeline dot does) delivered to the main screen until the new picture is painted, against
// a floor taken in the same run: decoding that same picture with libav's accurate seek (back
// to the key frame before it, then decoding up to it; the file and decoder already open, as
// `ffmpeg -ss X -i f -frames:v 1` does without its process start).
// Goals: medians within 1.5 times the floor's; a step forward inside one key-frame interval
// cheaper than the floor (it decodes on instead of going back to the key frame).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "bench_screens.h"
#include "bench_video_media.h"
#include "recording/main_screen.h"
#include "recording/main_screen_state.h"
#include "recording/video_area.h"
#include "services/qt_video_player_factory.h"
#include "services/video_surface.h"
#include "video/video_player_view.h"
#include "video/video_rules.h"
#include "../tests/fakes/fake_services.h"

using namespace kelvoran;
using namespace kelvoran::bench;

namespace {

constexpr int fileSeconds = 30;

// 1080p30 moving pictures with libx264's default key-frame spacing, made once.
QString defaultSpacingFile()
{
    static const QString path = QDir::temp().filePath(QStringLiteral("kelvoran_bench_1080p30_gop250.mp4"));
    if (!QFileInfo::exists(path)) {
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
                      QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("testsrc2=s=1920x1080:r=30:d=%1").arg(fileSeconds), QStringLiteral("-c:v"),
                      QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("veryfast"),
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

// libav's accurate seek of one picture, on a file and decoder kept open.
class FloorDecoder {
public:
    explicit FloorDecoder(const QString& path)
    {
        if (avformat_open_input(&format_, QFile::encodeName(path).constData(), nullptr, nullptr) < 0 ||
            avformat_find_stream_info(format_, nullptr) < 0)
            return;
        const AVCodec* codec = nullptr;
        index_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        if (index_ < 0)
            return;
        codec_ = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(codec_, format_->streams[index_]->codecpar);
        codec_->thread_count = 0;
        if (avcodec_open2(codec_, codec, nullptr) < 0)
            avcodec_free_context(&codec_);
        for (unsigned i = 0; i < format_->nb_streams; ++i)
            format_->streams[i]->discard = int(i) == index_ ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
        packet_ = av_packet_alloc();
        frame_ = av_frame_alloc();
    }
    ~FloorDecoder()
    {
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avcodec_free_context(&codec_);
        avformat_close_input(&format_);
    }

    [[nodiscard]] bool isOpen() const { return codec_ != nullptr; }

    // Key frame times in ms.
    [[nodiscard]] std::vector<qint64> keyFrames() const
    {
        std::vector<qint64> times;
        const AVStream* stream = format_->streams[index_];
        for (int i = 0; i < avformat_index_get_entries_count(stream); ++i) {
            const AVIndexEntry* entry = avformat_index_get_entry(const_cast<AVStream*>(stream), i);
            if (entry->flags & AVINDEX_KEYFRAME)
                times.push_back(av_rescale_q(entry->timestamp, stream->time_base, AVRational{1, 1000}));
        }
        return times;
    }

    // Seconds to decode the first picture at or after the position (ffmpeg's -ss accurate).
    double secondsToDecode(qint64 ms)
    {
        QElapsedTimer timer;
        timer.start();
        const AVStream* stream = format_->streams[index_];
        const int64_t target = av_rescale_q(ms, AVRational{1, 1000}, stream->time_base);
        av_seek_frame(format_, index_, target, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(codec_);
        bool draining = false;
        for (;;) {
            const int got = avcodec_receive_frame(codec_, frame_);
            if (got == 0) {
                const bool reached = frame_->best_effort_timestamp >= target;
                av_frame_unref(frame_);
                if (reached)
                    break;
                continue;
            }
            if (got != AVERROR(EAGAIN) || draining)
                break;
            if (av_read_frame(format_, packet_) < 0) {
                draining = true;
                avcodec_send_packet(codec_, nullptr);
                continue;
            }
            if (packet_->stream_index == index_)
                avcodec_send_packet(codec_, packet_);
            av_packet_unref(packet_);
        }
        return double(timer.nsecsElapsed()) / 1e9;
    }

private:
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    int index_ = -1;
};

struct Samples {
    std::vector<double> product;
    std::vector<double> floor;
};

double quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(q * double(values.size() - 1) + 0.5))];
}

void report(benchmark::State& bench, const std::string& name, const Samples& s)
{
    if (s.product.empty())
        return;
    const double median = quantile(s.product, 0.5);
    const double floorMedian = quantile(s.floor, 0.5);
    bench.counters[name + "_n"] = double(s.product.size());
    bench.counters[name + "_median_ms"] = median * 1000;
    bench.counters[name + "_p90_ms"] = quantile(s.product, 0.9) * 1000;
    bench.counters[name + "_max_ms"] = quantile(s.product, 1.0) * 1000;
    bench.counters[name + "_floor_median_ms"] = floorMedian * 1000;
    bench.counters[name + "_ratio"] = floorMedian > 0 ? median / floorMedian : 0;
}

// What one timed action does: an arrow key with its modifiers, or a jump to an action.
struct Action {
    const char* kind;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    qint64 deltaMs = 0;
    bool jump = false;
};

void BM_SteppingBetweenKeyFrames(benchmark::State& bench)
{
    const QString path = defaultSpacingFile();
    FloorDecoder floor(path);
    if (!floor.isOpen()) {
        bench.SkipWithError("libav cannot read the sample file");
        return;
    }
    const std::vector<qint64> keys = floor.keyFrames();

    LiveVideoScreen live(path);
    if (live.error) {
        bench.SkipWithError(live.error);
        return;
    }
    MainScreen& screen = *live.screen;
    MainScreenState& state = screen.state();
    host::VideoSurface* surface = live.surface;
    VideoPlayer& player = *state.videoController;

    const auto sameInterval = [&](qint64 a, qint64 b) {
        const auto interval = [&](qint64 t) { return std::upper_bound(keys.begin(), keys.end(), t) - keys.begin(); };
        return interval(a) == interval(b);
    };
    const auto onKeyFrame = [&](qint64 t) {
        return std::any_of(keys.begin(), keys.end(), [t](qint64 k) { return std::abs(k - t) < 100; });
    };
    // Waits for the picture of a paused seek to be painted and the screen to rest.
    const auto settleAt = [&](qint64 ms) {
        const quint64 before = surface->paintedSerial();
        player.seekTo(ms);
        runEventsUntil([&] { return surface->paintedSerial() != before; }, 5000);
        runEventsUntil([] { return false; }, 30);
        settle();
    };

    const std::array<Action, 7> actions = {{
        {"step", Qt::Key_Right, Qt::NoModifier, 1000},
        {"step", Qt::Key_Left, Qt::NoModifier, -1000},
        {"step", Qt::Key_Right, Qt::ShiftModifier, 5000},
        {"step", Qt::Key_Left, Qt::ShiftModifier, -5000},
        {"step", Qt::Key_Right, Qt::AltModifier, 100},
        {"step", Qt::Key_Left, Qt::AltModifier, -100},
        {"jump", 0, Qt::NoModifier, 0, true},
    }};
    std::map<std::string, Samples> samples;
    QRandomGenerator random(21);
    const double loadBefore = loadAverage();
    int count = 0;
    for (auto _ : bench) {
        const Action& action = actions[size_t(count++) % actions.size()];
        // A start and a target both between key frames, as after ordinary use.
        qint64 start = 0;
        qint64 target = 0;
        do {
            start = 6000 + random.bounded((fileSeconds - 12) * 1000);
            target = action.jump ? 1000 + random.bounded((fileSeconds - 2) * 1000) : start + action.deltaMs;
        } while (onKeyFrame(start) || onKeyFrame(target));
        // Every third start is reached by playing and pausing there, as a coach stops the match
        // video; the others by an earlier step.
        bool afterPlaying = count % 3 == 0;
        if (afterPlaying) {
            settleAt(start - 400);
            player.play();
            runEventsUntil([&] { return player.positionMs() >= start; }, 3000);
            player.pause();
            runEventsUntil([] { return false; }, 100);
            settle();
            start = player.positionMs();
            target = action.jump ? target : start + action.deltaMs;
        } else {
            settleAt(start);
        }

        const quint64 before = surface->paintedSerial();
        QElapsedTimer timer;
        timer.start();
        if (action.jump) {
            MatchEvent event;
            event.videoPositionMs = target + eventPreRollMs;
            state.seekToEvent(event);
        } else {
            QKeyEvent press(QEvent::KeyPress, action.key, action.modifiers);
            QCoreApplication::sendEvent(&screen, &press);
        }
        if (!runEventsUntil([&] { return surface->paintedSerial() != before; }, 5000)) {
            bench.SkipWithError("no picture after the action");
            return;
        }
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        if (!action.jump) {
            QKeyEvent release(QEvent::KeyRelease, action.key, action.modifiers);
            QCoreApplication::sendEvent(&screen, &release);
        }
        bench.SetIterationTime(seconds);
        runEventsUntil([] { return false; }, 30);

        const double floorSeconds = floor.secondsToDecode(target);
        std::vector<std::string> groups = {action.jump ? "jump" : "step"};
        if (!action.jump && action.deltaMs > 0 && sameInterval(start, target))
            groups.emplace_back("fwd_in_interval");
        if (afterPlaying)
            groups.emplace_back("after_play");
        groups.emplace_back("all");
        for (const std::string& group : groups) {
            samples[group].product.push_back(seconds);
            samples[group].floor.push_back(floorSeconds);
        }
    }
    for (const auto& [name, s] : samples)
        report(bench, name, s);
    bench.counters["key_frames"] = double(keys.size());
    bench.counters["load_before"] = loadBefore;
    bench.counters["load_after"] = loadAverage();
}
BENCHMARK(BM_SteppingBetweenKeyFrames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(140);

} // namespace

int main(int argc, char** argv)
{
    return runScreenBenchmarks(argc, argv);
}
