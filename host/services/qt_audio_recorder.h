#pragma once

#include <QAudioInput>
#include <QMediaCaptureSession>
#include <QMediaRecorder>

#include <platform/audio_services.h>

namespace kelvoran::host {

// Records the default audio input with Qt Multimedia into an MPEG-4 audio file (AAC).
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
    QMediaCaptureSession session_;
    QAudioInput input_;
    QMediaRecorder recorder_;
    QString lastError_;
};

class QtAudioRecorderFactory : public AudioRecorderFactory {
public:
    [[nodiscard]] std::unique_ptr<AudioRecorder> createAudioRecorder() override;
};

} // namespace kelvoran::host
