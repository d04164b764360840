// The time from a tap on the record button of "Note vocale" until the button shows that the
// recording runs (audio has arrived from the input), on the real sound system (goal: a median
// under 300 ms and never over 2 s, also with the machine loaded).
//
// Needs a sound server with an input: run it after `source scripts/test-audio.sh;
// start_test_audio` (a PulseAudio of its own whose microphone plays a tone).
//
// Two measures: taps repeated in one running application, and the first tap of a freshly
// started application (each in a new process of this program), which is what every test
// process and a coach's first note of the day meet.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "bench_screens.h"
#include "bench_video_media.h"
#include "services/qt_audio_player.h"
#include "services/qt_audio_recorder.h"
#include "ui/icon_button.h"
#include "video/event_voice_note_dialog.h"
#include "video/voice_note_session.h"
#include "../tests/fakes/fake_services.h"

using namespace kelvoran;
using namespace kelvoran::bench;

namespace {

constexpr char childArgument[] = "--one-cold-tap";

double loadAverage()
{
    std::ifstream in("/proc/loadavg");
    double load = 0;
    in >> load;
    return load;
}

void registerRealAudio(testing::FakeServices& services)
{
    services.add<AudioPlayerFactory>(std::make_shared<host::QtAudioPlayerFactory>());
    services.add<AudioRecorderFactory>(std::make_shared<host::QtAudioRecorderFactory>());
}

// One tap on a new dialog's record button: the seconds until it shows the recording, or a
// negative value when it never did. The recording is then stopped and the dialog closed.
double tapToRecording(QWidget* window, const QString& folder, int serial)
{
    auto session = std::make_shared<VoiceNoteSession>(
        [folder, serial] { return folder + QStringLiteral("/note_%1.m4a").arg(serial); }, std::nullopt, true);
    auto* dialog = new EventVoiceNoteDialog(window, QStringLiteral("But \u00b7 #7"), session);
    bool closed = false;
    auto run = [](AppDialog* shown, bool* done) -> QCoro::Task<> {
        co_await AppDialog::ask(shown);
        *done = true;
    };
    run(dialog, &closed);
    settle();
    QElapsedTimer timer;
    timer.start();
    dialog->recordButton()->click();
    const bool started = runEventsUntil([&] { return dialog->recordButton()->iconName() == QStringLiteral("stop_circle"); }, 20000);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (started) {
        // A short note, then stop as the coach does.
        runEventsUntil([] { return false; }, 200);
        dialog->recordButton()->click();
        runEventsUntil([&] { return !session->isRecording() && !session->isBusy(); }, 10000);
    }
    dialog->finish(true);
    runEventsUntil([&] { return closed; }, 10000);
    auto finished = [](std::shared_ptr<VoiceNoteSession> s, bool* done) -> QCoro::Task<> {
        co_await s->finish();
        *done = true;
    };
    bool released = false;
    finished(session, &released);
    runEventsUntil([&] { return released; }, 10000);
    return started ? seconds : -1;
}

struct Figures {
    double median = 0;
    double p90 = 0;
    double max = 0;
};

Figures figuresOf(std::vector<double> samples)
{
    if (samples.empty())
        return {};
    std::sort(samples.begin(), samples.end());
    auto at = [&](double q) { return samples[std::min(samples.size() - 1, size_t(q * double(samples.size() - 1) + 0.5))]; };
    return {at(0.5), at(0.9), samples.back()};
}

void report(benchmark::State& bench, const std::vector<double>& samples, double loadBefore)
{
    const Figures f = figuresOf(samples);
    bench.counters["median_ms"] = f.median * 1000;
    bench.counters["p90_ms"] = f.p90 * 1000;
    bench.counters["max_ms"] = f.max * 1000;
    bench.counters["load_before"] = loadBefore;
    bench.counters["load_after"] = loadAverage();
}

bool soundServerPresent(benchmark::State& bench)
{
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
        bench.SkipWithError("no sound server: run after `source scripts/test-audio.sh; start_test_audio`");
        return false;
    }
    return true;
}

void BM_TapToRecordingInARunningApplication(benchmark::State& bench)
{
    if (!soundServerPresent(bench))
        return;
    QTemporaryDir data;
    testing::FakeServices services;
    services.folders(data.path());
    registerRealAudio(services);
    QWidget window;
    window.resize(900, 700);
    window.show();
    settle();
    const double loadBefore = loadAverage();
    std::vector<double> samples;
    int serial = 0;
    for (auto _ : bench) {
        const double seconds = tapToRecording(&window, data.path(), ++serial);
        if (seconds < 0) {
            bench.SkipWithError("the recording did not start within 20 s");
            return;
        }
        samples.push_back(seconds);
        bench.SetIterationTime(seconds);
    }
    report(bench, samples, loadBefore);
}
BENCHMARK(BM_TapToRecordingInARunningApplication)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

void BM_FirstTapOfAFreshApplication(benchmark::State& bench)
{
    if (!soundServerPresent(bench))
        return;
    const double loadBefore = loadAverage();
    std::vector<double> samples;
    for (auto _ : bench) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(childArgument)});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            bench.SkipWithError(("the child failed: " + child.readAllStandardError().right(400).toStdString()).c_str());
            return;
        }
        bool ok = false;
        const double seconds = QString::fromUtf8(child.readAllStandardOutput()).trimmed().section(u'\n', -1).toDouble(&ok);
        if (!ok || seconds < 0) {
            bench.SkipWithError("the recording did not start within 20 s");
            return;
        }
        samples.push_back(seconds);
        bench.SetIterationTime(seconds);
    }
    report(bench, samples, loadBefore);
}
BENCHMARK(BM_FirstTapOfAFreshApplication)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// The child: one tap in a freshly started application; prints the seconds.
int oneColdTap()
{
    QTemporaryDir data;
    testing::FakeServices services;
    services.folders(data.path());
    registerRealAudio(services);
    QWidget window;
    window.resize(900, 700);
    window.show();
    settle();
    const double seconds = tapToRecording(&window, data.path(), 1);
    std::printf("%.6f\n", seconds);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], childArgument) == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
        QApplication app(argc, argv);
        AppTheme::apply(app);
        return oneColdTap();
    }
    return runScreenBenchmarks(argc, argv);
}
