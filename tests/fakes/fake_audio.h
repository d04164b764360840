/*
 * Lets a test steer the audio services and see what was asked of them. FakeAudio::install()
 * registers one object as both factories, and the recorders and players it makes add to its shared
 * log, so the counts run across all of them. The allow and fail flags are copied when a recorder
 * or player is made, so a test has to set them before that. The log is held by reference, so the
 * FakeAudio must outlive what it created.
 */
#pragma once

// Fake audio player and recorder. The recorder writes a small file at the path it was given
// when it stops, so tests can follow what becomes of note files.

#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/audio_services.h"

namespace kelvoran::testing {

// Outlives the individual recorders and players, so a test can compare created with released to
// find one that was not let go.
struct FakeAudioLog {
    QStringList played;
    QStringList recordedInto;
    int recordersCreated = 0;
    int recordersReleased = 0;
    int playersCreated = 0;
    int playersReleased = 0;
    int permissionQuestions = 0;
};

class FakeAudioRecorder : public AudioRecorder {
public:
    FakeAudioRecorder(FakeAudioLog& log, bool allow, bool failStart) : log_(log), allow_(allow), failStart_(failStart) {}
    QCoro::Task<bool> hasPermission() override
    {
        // Counted before the answer, so a refused question shows up too.
        ++log_.permissionQuestions;
        co_return allow_;
    }
    QCoro::Task<> start(QString path, AudioRecordingSettings settings) override
    {
        // Fails before anything is stored: the path is not logged, and a stop() after a first
        // failed start returns nothing and writes no file.
        if (failStart_)
            throw std::runtime_error("Could not open device.");
        settings_ = settings;
        path_ = path;
        log_.recordedInto.append(path);
        co_return;
    }
    QCoro::Task<std::optional<QString>> stop() override
    {
        // No path means no recording is running, either because none was started or because an
        // earlier stop() ended it.
        if (!path_)
            co_return std::nullopt;
        QFile file(*path_);
        if (file.open(QIODevice::WriteOnly))
            file.write("note");
        // Copied out first, because the reset below destroys the stored string.
        const QString done = *path_;
        path_.reset();
        co_return done;
    }
    QCoro::Task<> release() override
    {
        ++log_.recordersReleased;
        co_return;
    }
    [[nodiscard]] const AudioRecordingSettings& settings() const { return settings_; }

private:
    FakeAudioLog& log_;
    bool allow_;
    bool failStart_;
    std::optional<QString> path_;
    AudioRecordingSettings settings_;
};

class FakeAudioPlayer : public AudioPlayer {
public:
    FakeAudioPlayer(FakeAudioLog& log, bool fail) : log_(log), fail_(fail) {}
    QCoro::Task<> play(QString path) override
    {
        // A failed playback is not listed in `played`.
        if (fail_)
            throw std::runtime_error("no output");
        log_.played.append(path);
        co_return;
    }
    QCoro::Task<> stop() override { co_return; }
    QCoro::Task<> release() override
    {
        ++log_.playersReleased;
        co_return;
    }

private:
    FakeAudioLog& log_;
    bool fail_;
};

// Both factories in one; register it under both services.
class FakeAudio : public AudioRecorderFactory, public AudioPlayerFactory {
public:
    FakeAudioLog log;
    bool allowRecording = true;
    bool failRecorderStart = false;
    bool failPlayback = false;

    std::unique_ptr<AudioRecorder> createAudioRecorder() override
    {
        ++log.recordersCreated;
        return std::make_unique<FakeAudioRecorder>(log, allowRecording, failRecorderStart);
    }
    std::unique_ptr<AudioPlayer> createAudioPlayer() override
    {
        ++log.playersCreated;
        return std::make_unique<FakeAudioPlayer>(log, failPlayback);
    }

    static std::shared_ptr<FakeAudio> install()
    {
        auto audio = std::make_shared<FakeAudio>();
        // Both registered pointers share ownership with `audio`, so the fake and its log live as
        // long as any of them is held.
        ServiceRegistry::instance().registerService<AudioRecorderFactory>(std::shared_ptr<AudioRecorderFactory>(audio, audio.get()));
        ServiceRegistry::instance().registerService<AudioPlayerFactory>(std::shared_ptr<AudioPlayerFactory>(audio, audio.get()));
        return audio;
    }
};

} // namespace kelvoran::testing
