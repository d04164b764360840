#pragma once

#include <QAudioSource>
#include <QPointer>

#include <memory>

#include <platform/audio_services.h>

namespace kelvoran::host {

class AacFileWriter;

// Records the default audio input into an MPEG-4 audio file (AAC). The sound comes straight
// from the sound system (QAudioSource) and is encoded here with libav: Qt Multimedia's own
// recorder links its encoder into a capture pipeline whose microphone already runs, and a
// buffer that reaches the encoder before it has started stops the microphone for good, so
// that on a busy machine a recording often never started.
class QtAudioRecorder : public AudioRecorder {
    Q_OBJECT
public:
    QtAudioRecorder();
    ~QtAudioRecorder() override;

    // A desktop has no microphone permission of its own: recording is possible when the
    // system offers an audio input at all.
    QCoro::Task<bool> hasPermission() override;
    QCoro::Task<> start(QString path, AudioRecordingSettings settings) override;
    QCoro::Task<std::optional<QString>> stop() override;
    QCoro::Task<> release() override;

private:
    // Hands the sound read so far to the encoder.
    void drain();
    // Ends the recording; the file when it holds sound.
    std::optional<QString> finish();
    void abandon();

    std::unique_ptr<QAudioSource> source_;
    QPointer<QIODevice> input_;
    std::unique_ptr<AacFileWriter> writer_;
    QString path_;
    qint64 bytesRead_ = 0;
    QString lastError_;
};

class QtAudioRecorderFactory : public AudioRecorderFactory {
public:
    [[nodiscard]] std::unique_ptr<AudioRecorder> createAudioRecorder() override;
};

} // namespace kelvoran::host
