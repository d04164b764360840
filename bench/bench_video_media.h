#pragma once

// What the video benchmarks share: an event loop run until a condition holds, their 1080p
// sample file, and a main screen in a running match with a file open in its video area.

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

#include "recording/main_screen.h"
#include "recording/main_screen_state.h"
#include "recording/video_area.h"
#include "services/qt_video_player_factory.h"
#include "services/video_surface.h"
#include "ui/app_dialog.h"
#include "video/video_player_view.h"
#include "../tests/fakes/fake_services.h"

namespace kelvoran::bench {

// Runs the event loop, sleeping between events as the application does, until the condition
// holds (checked after every event and every millisecond) or the time is up.
inline bool runEventsUntil(const std::function<bool()>& condition, int timeoutMs)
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

// A 20 s 1080p30 file of moving pictures with a key frame every second, as cameras and phones
// write them; made once and kept in the temporary folder.
inline QString sampleFile()
{
    static const QString path = QDir::temp().filePath(QStringLiteral("kelvoran_bench_1080p30_gop30.mp4"));
    if (!QFileInfo::exists(path)) {
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
                      QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("testsrc2=s=1920x1080:r=30:d=20"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
                      QStringLiteral("-preset"), QStringLiteral("veryfast"), QStringLiteral("-g"), QStringLiteral("30"),
                      QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                      path + QStringLiteral(".part.mp4")});
        ffmpeg.waitForFinished(300000);
        QFile::rename(path + QStringLiteral(".part.mp4"), path);
    }
    return path;
}

// A main screen started on fake services and the host's file player, in a running match with
// `path` open in its video area and its first picture painted. `error` says what failed.
struct LiveVideoScreen {
    QTemporaryDir data;
    testing::FakeServices services;
    std::unique_ptr<MainScreen> screen;
    host::VideoSurface* surface = nullptr;
    const char* error = nullptr;
    bool started = false;

    explicit LiveVideoScreen(const QString& path)
    {
        services.folders(data.path());
        services.filePicker();
        services.appInfo();
        services.add<VideoPlayerFactory>(std::make_shared<host::QtVideoPlayerFactory>());
        screen = std::make_unique<MainScreen>();
        QObject::connect(&screen->state(), &MainScreenState::startupFinished, [this] { started = true; });
        screen->resize(1280, 800);
        screen->show();
        MainScreenState& state = screen->state();
        // The start-up offers its hint about the video once a video player is available.
        if (!runEventsUntil(
                [this] {
                    for (AppDialog* dialog : AppDialog::openDialogs())
                        dialog->finish(true);
                    return started;
                },
                30000)) {
            error = "the screen did not start";
            return;
        }
        state.homeNameField.setText(QStringLiteral("Mervaux"));
        state.awayNameField.setText(QStringLiteral("Orvanne"));
        state.isMatchStarted = true;
        state.rebuild();
        (void)state.initVideo(path);
        if (!runEventsUntil([&] { return !state.isVideoLoading; }, 20000) || !state.videoController) {
            error = "the video did not open";
            return;
        }
        surface = qobject_cast<host::VideoSurface*>(screen->videoArea()->playerView()->surface());
        if (!surface || !runEventsUntil([this] { return surface->paintedSerial() > 0; }, 5000))
            error = "no picture painted";
    }
};

} // namespace kelvoran::bench
