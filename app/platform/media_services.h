#pragma once

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <stdexcept>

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

// A failure of the camera service: a code that names the kind of failure ("CameraAccessDenied",
// "AudioAccessDenied", ...) and, when the platform gives one, its own description.
class KELVORAN_APP_EXPORT CameraFailure : public std::runtime_error {
public:
    CameraFailure(QString code, std::optional<QString> description = std::nullopt);
    [[nodiscard]] const QString& code() const { return code_; }
    [[nodiscard]] const std::optional<QString>& description() const { return description_; }

private:
    QString code_;
    std::optional<QString> description_;
};

enum class CameraLensDirection { Front, Back, External };

struct CameraDescription {
    QString name;
    CameraLensDirection lensDirection = CameraLensDirection::External;
    bool operator==(const CameraDescription&) const = default;
};

enum class CameraResolutionPreset { Low, Medium, High };

// One open camera with its live preview and its video recording. Every call may throw; the
// camera service's own failures are CameraFailure.
class KELVORAN_APP_EXPORT CameraController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~CameraController() override;

    virtual QCoro::Task<> initialize() = 0;
    [[nodiscard]] virtual bool isInitialized() const = 0;
    // Width over height of the preview.
    [[nodiscard]] virtual double aspectRatio() const = 0;
    // A new widget showing the live picture; the caller owns it.
    [[nodiscard]] virtual QWidget* createPreview(QWidget* parent) = 0;
    virtual QCoro::Task<> startVideoRecording() = 0;
    // The match clock pauses and resumes a running recording with itself.
    virtual void pauseVideoRecording() = 0;
    virtual void resumeVideoRecording() = 0;
    // Ends the recording; the path of the temporary file it was written to.
    virtual QCoro::Task<QString> stopVideoRecording() = 0;
    // Lets go of the camera. Nothing is recorded or shown afterwards.
    virtual QCoro::Task<> release() = 0;
};

// Lists the cameras and opens them (the camera service). This desktop build registers none.
class KELVORAN_APP_EXPORT CameraService : public PlatformService {
public:
    static constexpr const char* serviceName = "camera";
    virtual QCoro::Task<QList<CameraDescription>> availableCameras() = 0;
    [[nodiscard]] virtual std::unique_ptr<CameraController> createController(const CameraDescription& camera,
                                                                            CameraResolutionPreset preset,
                                                                            bool enableAudio) = 0;
};

} // namespace kelvoran
