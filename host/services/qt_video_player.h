#pragma once

#include <platform/media_services.h>

#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>

#include <coroutine>
#include <memory>

class QAudioOutput;
class QVideoFrame;
class QVideoSink;

namespace kelvoran::host {

class PausedFrameReader;
class VideoFrameSource;

// A file or network video played by Qt Multimedia. Frames go to a video sink and from there
// to the surfaces this player creates. A live stream (no known end) reports a duration of 0
// and ignores seeks.
class QtVideoPlayer final : public VideoPlayer {
    Q_OBJECT
public:
    explicit QtVideoPlayer(QUrl source, QObject* parent = nullptr);
    ~QtVideoPlayer() override;

    QCoro::Task<> initialize() override;
    [[nodiscard]] bool isInitialized() const override;
    [[nodiscard]] bool isPlaying() const override;
    [[nodiscard]] qint64 positionMs() const override;
    [[nodiscard]] qint64 durationMs() const override;
    [[nodiscard]] QSize videoSize() const override;
    [[nodiscard]] std::optional<QString> errorDescription() const override;
    void play() override;
    void pause() override;
    void seekTo(qint64 positionMs) override;
    [[nodiscard]] QWidget* createSurface(QWidget* parent) override;
    QCoro::Task<> release() override;

    // How long a stream is given to show its first picture while paused.
    static constexpr int prerollWaitMs = 2000;

private:
    // One wait of initialize(); shared with the coroutine so that it outlives this player.
    struct LoadWait {
        std::coroutine_handle<> waiter;
        bool settled = false;
        std::optional<QString> error;
    };
    struct LoadAwaiter {
        std::shared_ptr<LoadWait> wait;
        bool await_ready() const noexcept { return wait->settled; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { wait->waiter = handle; }
        void await_resume() const noexcept {}
    };

    void settleLoad(std::optional<QString> error);
    void checkLoaded();
    void onMediaStatus(QMediaPlayer::MediaStatus status);
    void onError(QMediaPlayer::Error error, const QString& text);
    void startPausedReader();
    void onPausedFrame(quint64 serial, const QVideoFrame& frame);
    void onPausedReaderFailed(quint64 serial);
    // Played to the end of its media: not playing, resting on the last picture.
    [[nodiscard]] bool atEnd() const;
    // Hands a position stepped to while paused over to the pipeline, which plays from there.
    void handOverSteppedPosition();

    QUrl source_;
    std::unique_ptr<QMediaPlayer> player_;
    std::unique_ptr<QVideoSink> sink_;
    std::unique_ptr<QAudioOutput> audio_;
    VideoFrameSource* frames_ = nullptr;
    // Reads the pictures of a local file while paused; the pipeline stays where it paused until
    // it plays again, and the stepped-to position stands for it meanwhile.
    std::unique_ptr<PausedFrameReader> pausedReader_;
    std::optional<qint64> steppedMs_;
    quint64 stepSerial_ = 0;
    // The last step whose picture was shown.
    quint64 shownStepSerial_ = 0;
    // A step still being read when play was asked: its picture is shown if it comes before the
    // pipeline's first one from the same position.
    std::optional<quint64> bridgedStepSerial_;
    std::shared_ptr<LoadWait> load_;
    bool loading_ = false;
    bool prerollAsked_ = false;
    bool prerollGaveUp_ = false;
    bool initialized_ = false;
    bool released_ = false;
    std::optional<QString> error_;
};

} // namespace kelvoran::host
