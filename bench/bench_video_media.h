#pragma once

// What the video benchmarks share: an event loop run until a condition holds, and their 1080p
// sample file.

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTimer>

#include <functional>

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

} // namespace kelvoran::bench
