#pragma once

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

#include "kelvoran_app_export.h"
#include "platform/service_registry.h"

// The audio player and the audio recorder of the voice notes. Each dialog gets its own
// instance from the factories below and releases it when it closes.
namespace kelvoran {

// Plays one local audio file at a time. Every call may throw std::runtime_error with the
// platform's description of the failure.
class KELVORAN_APP_EXPORT AudioPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~AudioPlayer() override;

    // Starts playing the file and resumes once it plays.
    virtual QCoro::Task<> play(QString path) = 0;
    virtual QCoro::Task<> stop() = 0;
    // Stops any playback and frees the player; nothing plays afterwards.
    virtual QCoro::Task<> release() = 0;

Q_SIGNALS:
    // The file played to its end.
    void completed();
};

// How a voice note is recorded: AAC-LC in an MPEG-4 audio file, without any processing of
// the input signal.
struct AudioRecordingSettings {
    int bitRate = 128000;
    int sampleRate = 44100;
    int channelCount = 2;
    bool autoGain = false;
    bool echoCancellation = false;
    bool noiseSuppression = false;
};

// Records from the default microphone into a file. Every call may throw std::runtime_error.
class KELVORAN_APP_EXPORT AudioRecorder : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~AudioRecorder() override;

    // Whether recording is allowed; a platform that asks the user does so here.
    virtual QCoro::Task<bool> hasPermission() = 0;
    // Resumes once recording into path has begun.
    virtual QCoro::Task<> start(QString path, AudioRecordingSettings settings) = 0;
    // Ends the recording; the path of the file written, when there is one.
    virtual QCoro::Task<std::optional<QString>> stop() = 0;
    // Ends any recording and frees the microphone.
    virtual QCoro::Task<> release() = 0;
};

class KELVORAN_APP_EXPORT AudioPlayerFactory : public PlatformService {
public:
    static constexpr const char* serviceName = "audio_player";
    [[nodiscard]] virtual std::unique_ptr<AudioPlayer> createAudioPlayer() = 0;
};

class KELVORAN_APP_EXPORT AudioRecorderFactory : public PlatformService {
public:
    static constexpr const char* serviceName = "audio_recorder";
    [[nodiscard]] virtual std::unique_ptr<AudioRecorder> createAudioRecorder() = 0;
};

} // namespace kelvoran
