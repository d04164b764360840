#pragma once

// Media made at test time with ffmpeg: a few seconds of H.264 whose picture is one solid
// colour per second, so a test can tell from a painted pixel which second is on screen.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <optional>

namespace kelvoran::testing {

// The colour of each second, in order (ffmpeg's names and their RGB values).
inline const QList<std::pair<const char*, QColor>>& secondColours()
{
    static const QList<std::pair<const char*, QColor>> colours = {
        {"red", QColor(255, 0, 0)},      {"lime", QColor(0, 255, 0)},     {"blue", QColor(0, 0, 255)},
        {"yellow", QColor(255, 255, 0)}, {"magenta", QColor(255, 0, 255)}, {"cyan", QColor(0, 255, 255)},
        {"white", QColor(255, 255, 255)}, {"orange", QColor(255, 165, 0)},
    };
    return colours;
}

// The second whose colour this pixel shows, or none (black, or anything in between).
inline std::optional<int> secondShownBy(const QColor& pixel)
{
    for (int i = 0; i < secondColours().size(); ++i) {
        const QColor& c = secondColours()[i].second;
        if (std::abs(c.red() - pixel.red()) < 40 && std::abs(c.green() - pixel.green()) < 40
            && std::abs(c.blue() - pixel.blue()) < 40)
            return i;
    }
    return std::nullopt;
}

inline bool runFfmpeg(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                                                        QStringLiteral("error"), QStringLiteral("-y")}
                                                 + arguments);
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// `seconds` seconds of H.264 at 30 frames a second, one colour per second.
inline bool makeColourVideo(const QString& path, int seconds, QSize size = QSize(320, 240), int keyFrameInterval = 15)
{
    QStringList arguments;
    QString inputs;
    for (int i = 0; i < seconds; ++i) {
        arguments << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
                  << QStringLiteral("color=c=%1:s=%2x%3:r=30:d=1")
                         .arg(QString::fromLatin1(secondColours()[i % secondColours().size()].first))
                         .arg(size.width())
                         .arg(size.height());
        inputs += QStringLiteral("[%1]").arg(i);
    }
    arguments << QStringLiteral("-filter_complex") << inputs + QStringLiteral("concat=n=%1:v=1[v]").arg(seconds)
              << QStringLiteral("-map") << QStringLiteral("[v]") << QStringLiteral("-c:v") << QStringLiteral("libx264")
              << QStringLiteral("-preset") << QStringLiteral("ultrafast") << QStringLiteral("-pix_fmt")
              << QStringLiteral("yuv420p") << QStringLiteral("-g") << QString::number(keyFrameInterval) << path;
    return runFfmpeg(arguments);
}

// Cuts a video into one-second HLS segments in `folder` ("index.m3u8", "seg0.ts"...). A live
// playlist has no end tag and no playlist type.
inline bool makeHls(const QString& video, const QString& folder, bool live)
{
    QDir().mkpath(folder);
    if (!runFfmpeg({QStringLiteral("-i"), video, QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-f"),
                    QStringLiteral("hls"), QStringLiteral("-hls_time"), QStringLiteral("1"), QStringLiteral("-hls_list_size"),
                    QStringLiteral("0"), QStringLiteral("-hls_segment_filename"), folder + QStringLiteral("/seg%d.ts"),
                    folder + QStringLiteral("/index.m3u8")}))
        return false;
    if (!live)
        return true;
    QFile playlist(folder + QStringLiteral("/index.m3u8"));
    if (!playlist.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = playlist.readAll();
    playlist.close();
    text.replace("#EXT-X-ENDLIST\n", "");
    text.replace("#EXT-X-PLAYLIST-TYPE:VOD\n", "");
    if (!playlist.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return playlist.write(text) == text.size();
}

} // namespace kelvoran::testing
