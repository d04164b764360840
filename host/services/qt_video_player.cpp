#include "qt_video_player.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QTimer>
#include <QVideoSink>

#include <algorithm>
#include <stdexcept>

#include "paused_frame_reader.h"
#include "video_frame_source.h"
#include "video_surface.h"

namespace kelvoran::host {

namespace {

QString releasedText()
{
    return QStringLiteral("Le lecteur vidéo a été libéré.");
}

} // namespace

QtVideoPlayer::QtVideoPlayer(QUrl source, QObject* parent)
    : VideoPlayer(parent)
    , source_(std::move(source))
    , player_(std::make_unique<QMediaPlayer>())
    , sink_(std::make_unique<QVideoSink>())
    , frames_(new VideoFrameSource(this))
{
    player_->setVideoOutput(sink_.get());
    // Without any audio device the player goes on silently; an output is only made for a
    // device that exists.
    if (!QMediaDevices::audioOutputs().isEmpty()) {
        audio_ = std::make_unique<QAudioOutput>();
        player_->setAudioOutput(audio_.get());
    }
    connect(sink_.get(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        // While stepped, the pipeline's pictures are those of where it paused.
        if (released_ || steppedMs_)
            return;
        bridgedStepSerial_.reset();
        const QSize before = frames_->frameSize();
        frames_->setFrame(frame);
        if (!load_ || load_->settled) {
            if (frames_->frameSize() != before)
                Q_EMIT valueChanged();
            return;
        }
        checkLoaded();
    });
    connect(player_.get(), &QMediaPlayer::mediaStatusChanged, this, &QtVideoPlayer::onMediaStatus);
    connect(player_.get(), &QMediaPlayer::errorOccurred, this, &QtVideoPlayer::onError);
    connect(player_.get(), &QMediaPlayer::positionChanged, this, &VideoPlayer::valueChanged);
    connect(player_.get(), &QMediaPlayer::durationChanged, this, &VideoPlayer::valueChanged);
    connect(player_.get(), &QMediaPlayer::playbackStateChanged, this, &VideoPlayer::valueChanged);
}

QtVideoPlayer::~QtVideoPlayer()
{
    // A caller still waiting in initialize() learns that the player is gone; its coroutine
    // resumes later and touches nothing of this object.
    if (load_)
        settleLoad(releasedText());
    player_->disconnect(this);
    sink_->disconnect(this);
    player_->stop();
    pausedReader_.reset();
}

QCoro::Task<> QtVideoPlayer::initialize()
{
    if (released_)
        throw std::runtime_error(releasedText().toStdString());
    if (initialized_)
        co_return;
    if (!load_ || load_->settled) {
        load_ = std::make_shared<LoadWait>();
        loading_ = true;
        prerollAsked_ = false;
        prerollGaveUp_ = false;
        error_.reset();
        player_->setSource(source_);
    }
    const std::shared_ptr<LoadWait> wait = load_;
    checkLoaded();
    // A named awaiter: GCC 12 destroys a temporary one twice.
    LoadAwaiter awaiter{wait};
    co_await awaiter;
    if (wait->error)
        throw std::runtime_error(wait->error->toStdString());
}

void QtVideoPlayer::settleLoad(std::optional<QString> error)
{
    const std::shared_ptr<LoadWait> wait = load_;
    if (!wait || wait->settled)
        return;
    wait->settled = true;
    wait->error = std::move(error);
    loading_ = false;
    // Resumed from the event loop, never from inside a player signal or this destructor:
    // the caller may well destroy the player as soon as it resumes.
    if (wait->waiter) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [wait] {
                if (auto handle = std::exchange(wait->waiter, {}))
                    handle.resume();
            },
            Qt::QueuedConnection);
    }
}

void QtVideoPlayer::checkLoaded()
{
    if (!loading_ || released_)
        return;
    const QMediaPlayer::MediaStatus status = player_->mediaStatus();
    // Only a settled pipeline is handed over: a seek made while it is still buffering its
    // first picture can be lost.
    const bool settled = status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia
        || status == QMediaPlayer::EndOfMedia;
    if (!settled && !(prerollGaveUp_ && status == QMediaPlayer::BufferingMedia))
        return;
    if (videoSize().isEmpty()) {
        // Streams tell their picture size only with their first frame; pausing prerolls one.
        // Asked once the media is loaded: earlier, the request is lost in the loading.
        // A live stream may not preroll while paused: after a while it is handed over
        // without its size, which comes with the first frame played.
        if (!prerollAsked_ && status == QMediaPlayer::LoadedMedia) {
            prerollAsked_ = true;
            player_->pause();
            QTimer::singleShot(prerollWaitMs, this, [this, wait = load_] {
                if (wait == load_ && loading_ && !released_) {
                    prerollGaveUp_ = true;
                    checkLoaded();
                }
            });
        }
        if (!prerollGaveUp_)
            return;
    }
    initialized_ = true;
    startPausedReader();
    // Show the first picture rather than black until the user presses play.
    if (player_->playbackState() == QMediaPlayer::StoppedState)
        player_->pause();
    // The pipeline's video output drops a picture that the interface does not take within
    // 300 ms, and a paused pipeline has only the one: a busy moment as the file opens would
    // leave the picture black until play. The reader's picture of the same moment stands in
    // for it; whichever comes first shows, as for a jump that plays at once.
    if (pausedReader_ && frames_->frameSerial() == 0) {
        stepSerial_ = pausedReader_->request(player_->position());
        bridgedStepSerial_ = stepSerial_;
    }
    settleLoad(std::nullopt);
    Q_EMIT valueChanged();
}

void QtVideoPlayer::onMediaStatus(QMediaPlayer::MediaStatus status)
{
    if (released_)
        return;
    if (loading_) {
        checkLoaded();
        return;
    }
    Q_UNUSED(status);
    Q_EMIT valueChanged();
}

void QtVideoPlayer::onError(QMediaPlayer::Error error, const QString& text)
{
    if (released_ || error == QMediaPlayer::NoError)
        return;
    // The first report names the cause; those that follow only describe the pipeline falling.
    const QString description = text.isEmpty() ? player_->errorString() : text;
    if (loading_) {
        player_->stop();
        settleLoad(description);
        return;
    }
    if (error_)
        return;
    error_ = description;
    Q_EMIT valueChanged();
}

bool QtVideoPlayer::isInitialized() const
{
    return initialized_ && !released_;
}

bool QtVideoPlayer::isPlaying() const
{
    return isInitialized() && player_->playbackState() == QMediaPlayer::PlayingState;
}

qint64 QtVideoPlayer::positionMs() const
{
    if (!isInitialized())
        return 0;
    return steppedMs_ ? *steppedMs_ : player_->position();
}

qint64 QtVideoPlayer::durationMs() const
{
    return isInitialized() ? player_->duration() : 0;
}

QSize QtVideoPlayer::videoSize() const
{
    if (frames_->frameSize().isValid())
        return frames_->frameSize();
    const QSize announced = player_->metaData().value(QMediaMetaData::Resolution).toSize();
    return announced.isValid() ? announced : QSize();
}

std::optional<QString> QtVideoPlayer::errorDescription() const
{
    return error_;
}

void QtVideoPlayer::play()
{
    if (!isInitialized())
        return;
    handOverSteppedPosition();
    player_->play();
}

bool QtVideoPlayer::atEnd() const
{
    return player_->playbackState() == QMediaPlayer::StoppedState && player_->mediaStatus() == QMediaPlayer::EndOfMedia;
}

void QtVideoPlayer::pause()
{
    // Played to its end, the player already rests on the last picture; Qt's pause would take
    // it back to the start.
    if (isInitialized() && !atEnd())
        player_->pause();
}

void QtVideoPlayer::seekTo(qint64 positionMs)
{
    const qint64 duration = durationMs();
    if (!isInitialized() || duration <= 0)
        return;
    const qint64 target = std::clamp<qint64>(positionMs, 0, duration);
    // Paused, the picture is read without the pipeline: a flushing seek of the pipeline always
    // decodes again from the key frame before the position (several seconds of pictures with
    // the usual key-frame spacing), and a step forward can decode on from the picture shown.
    if (pausedReader_ && (player_->playbackState() == QMediaPlayer::PausedState || atEnd())) {
        steppedMs_ = target;
        stepSerial_ = pausedReader_->request(target);
        Q_EMIT valueChanged();
        return;
    }
    bridgedStepSerial_.reset();
    player_->setPosition(target);
}

void QtVideoPlayer::startPausedReader()
{
    // Streams are left to the pipeline: only a file can be read a second time.
    if (pausedReader_ || !source_.isLocalFile())
        return;
    pausedReader_ = std::make_unique<PausedFrameReader>(source_.toLocalFile());
    connect(pausedReader_.get(), &PausedFrameReader::frameRead, this, &QtVideoPlayer::onPausedFrame, Qt::QueuedConnection);
    connect(pausedReader_.get(), &PausedFrameReader::failed, this, &QtVideoPlayer::onPausedReaderFailed, Qt::QueuedConnection);
}

void QtVideoPlayer::onPausedFrame(quint64 serial, const QVideoFrame& frame)
{
    if (released_ || serial != stepSerial_)
        return;
    if (!steppedMs_ && bridgedStepSerial_ != serial)
        return;
    bridgedStepSerial_.reset();
    shownStepSerial_ = serial;
    const QSize before = frames_->frameSize();
    frames_->setFrame(frame);
    if (frames_->frameSize() != before)
        Q_EMIT valueChanged();
}

void QtVideoPlayer::onPausedReaderFailed(quint64 serial)
{
    if (serial != stepSerial_)
        return;
    // A file this reader cannot read goes back to the pipeline's seeks for good.
    pausedReader_.reset();
    if (!released_)
        handOverSteppedPosition();
}

void QtVideoPlayer::handOverSteppedPosition()
{
    if (!steppedMs_)
        return;
    // A jump that plays at once (a tap on an action) decodes the same picture twice: the
    // reader's comes first, most often, and stands until the pipeline shows its own.
    if (shownStepSerial_ != stepSerial_)
        bridgedStepSerial_ = stepSerial_;
    player_->setPosition(*std::exchange(steppedMs_, std::nullopt));
}

QWidget* QtVideoPlayer::createSurface(QWidget* parent)
{
    return new VideoSurface(frames_, parent);
}

QCoro::Task<> QtVideoPlayer::release()
{
    if (released_)
        co_return;
    if (load_)
        settleLoad(releasedText());
    released_ = true;
    pausedReader_.reset();
    steppedMs_.reset();
    bridgedStepSerial_.reset();
    player_->stop();
    player_->setSource(QUrl());
    frames_->clear();
    Q_EMIT valueChanged();
    co_return;
}

} // namespace kelvoran::host
