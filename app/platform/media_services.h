#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

#include "kelvoran_app_export.h"
#include "platform/service_registry.h"

class QWidget;

// Players and the camera owned by the main screen state. The platform creates them through
// the factories below; the state owns each player it gets and releases it itself.
namespace kelvoran {

// A file or network (HLS) video player. Positions and durations are whole milliseconds,
// truncated from what the platform reports. Every call may throw std::runtime_error, whose
// text is the platform's own description of the failure.
class KELVORAN_APP_EXPORT VideoPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~VideoPlayer() override;

    // Opens the source and waits until it can be played (duration and picture size known;
    // a live stream may learn its size only once it plays, and says so through valueChanged).
    // Throws on failure. The caller bounds the wait; the player may be destroyed while this
    // is still waiting.
    virtual QCoro::Task<> initialize() = 0;
    [[nodiscard]] virtual bool isInitialized() const = 0;
    [[nodiscard]] virtual bool isPlaying() const = 0;
    [[nodiscard]] virtual qint64 positionMs() const = 0;
    // 0 for a live stream.
    [[nodiscard]] virtual qint64 durationMs() const = 0;
    [[nodiscard]] virtual QSize videoSize() const = 0;
    // Width over height of the picture; 16:9 until the size is known.
    [[nodiscard]] virtual double aspectRatio() const;
    // The last error of the player, if any (a stream that broke off, a file that vanished).
    [[nodiscard]] virtual std::optional<QString> errorDescription() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // Clamped to the video; a live stream ignores it.
    virtual void seekTo(qint64 positionMs) = 0;
    // A new widget that paints the current frame, letterboxed at the picture's aspect ratio
    // on black. It is a plain painted widget: drawings can lie over it as child widgets.
    // The caller owns it; it stays valid (and blank) after the player is released.
    [[nodiscard]] virtual QWidget* createSurface(QWidget* parent) = 0;
    // Stops playback and frees the media. Nothing is played afterwards.
    virtual QCoro::Task<> release() = 0;

Q_SIGNALS:
    // Any change of position, duration, playing state, picture size or error.
    void valueChanged();
};

// Creates file and network video players (the video player service).
class KELVORAN_APP_EXPORT VideoPlayerFactory : public PlatformService {
public:
    static constexpr const char* serviceName = "video_player";
    [[nodiscard]] virtual std::unique_ptr<VideoPlayer> createFilePlayer(const QString& path) = 0;
    [[nodiscard]] virtual std::unique_ptr<VideoPlayer> createNetworkPlayer(const QUrl& url) = 0;
};

// The embedded YouTube player. Times are seconds, as the web player gives them.
class KELVORAN_APP_EXPORT YoutubePlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~YoutubePlayer() override;

    virtual void loadVideo(const QString& videoId) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seekTo(double seconds) = 0;
    // Throw when the page does not answer.
    virtual QCoro::Task<double> currentTime() = 0;
    virtual QCoro::Task<double> duration() = 0;
    virtual void exitFullScreen() = 0;
    // The player's own view; the player keeps ownership, the caller may reparent it.
    [[nodiscard]] virtual QWidget* view() = 0;
    // Closes the player's page; called once when its owner is released.
    virtual void close() {}

Q_SIGNALS:
    void fullScreenChanged(bool fullScreen);
};

// Creates embedded YouTube players (the web view service).
class KELVORAN_APP_EXPORT YoutubePlayerFactory : public PlatformService {
public:
    static constexpr const char* serviceName = "web_view";
    [[nodiscard]] virtual std::unique_ptr<YoutubePlayer> createYoutubePlayer() = 0;
};

// A camera with preview and recording; never present on this platform.
class KELVORAN_APP_EXPORT CameraController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~CameraController() override;
    virtual void stopVideoRecording() {}
    // The match clock pauses and resumes a running recording with itself; may throw.
    virtual void pauseVideoRecording() {}
    virtual void resumeVideoRecording() {}
};

struct CameraDescription {
    QString name;
};

} // namespace kelvoran
