#pragma once

#include <QAudioOutput>
#include <QMediaPlayer>

#include <platform/audio_services.h>

namespace kelvoran::host {

// Plays a local audio file on the default output with Qt Multimedia.
class QtAudioPlayer : public AudioPlayer {
    Q_OBJECT
public:
    QtAudioPlayer();

    QCoro::Task<> play(QString path) override;
    QCoro::Task<> stop() override;
    QCoro::Task<> release() override;

private:
    QMediaPlayer player_;
    QAudioOutput output_;
    bool released_ = false;
};

class QtAudioPlayerFactory : public AudioPlayerFactory {
public:
    [[nodiscard]] std::unique_ptr<AudioPlayer> createAudioPlayer() override;
};

} // namespace kelvoran::host
