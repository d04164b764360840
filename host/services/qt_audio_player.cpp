/*
 * Plays a local file and reports its end through completed(). play() loads the file and suspends
 * until the player reports playing or an error, so a caller that gets past it knows playback
 * began; a failure arrives as an exception. After release(), play() throws.
 */
#include "services/qt_audio_player.h"

#include <QUrl>

#include <stdexcept>

#include "services/signal_latch.h"

namespace kelvoran::host {

namespace {

constexpr int startLimitMs = 5000;

} // namespace

QtAudioPlayer::QtAudioPlayer()
{
    player_.setAudioOutput(&output_);
    connect(&player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            Q_EMIT completed();
    });
}

QCoro::Task<> QtAudioPlayer::play(QString path)
{
    if (released_)
        throw std::runtime_error("player released");
    player_.stop();
    player_.setSource(QUrl::fromLocalFile(path));
    SignalLatch latch(startLimitMs);
    // The signals are watched before play() is called, so that one emitted during the call is not
    // missed.
    latch.watch(&player_, &QMediaPlayer::playbackStateChanged);
    latch.watch(&player_, &QMediaPlayer::errorOccurred);
    latch.watch(&player_, &QMediaPlayer::mediaStatusChanged);
    player_.play();
    const bool playing = co_await latch.wait([this] {
        return player_.error() != QMediaPlayer::NoError || player_.playbackState() == QMediaPlayer::PlayingState;
    });
    // An error also meets the condition above, so the end of the wait alone does not mean success.
    if (player_.error() != QMediaPlayer::NoError || !playing) {
        const QString reason = player_.errorString().isEmpty() ? QStringLiteral("playback did not start") : player_.errorString();
        player_.stop();
        throw std::runtime_error(reason.toStdString());
    }
}

QCoro::Task<> QtAudioPlayer::stop()
{
    player_.stop();
    co_return;
}

QCoro::Task<> QtAudioPlayer::release()
{
    released_ = true;
    player_.stop();
    player_.setSource(QUrl());
    co_return;
}

std::unique_ptr<AudioPlayer> QtAudioPlayerFactory::createAudioPlayer()
{
    return std::make_unique<QtAudioPlayer>();
}

} // namespace kelvoran::host
