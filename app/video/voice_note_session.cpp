/*
 * Runs each button press as a coroutine around awaited calls of the recorder or player. A press
 * sets busy_ before its first await, which turns away a second one; BusyScope clears it at the end
 * and emits changed(), the signal finish() waits on. finish() then sets finished_, which shuts out
 * later presses while the services are released. The session may be destroyed during an await, so
 * a QPointer is checked before its members are used again.
 */
#include "video/voice_note_session.h"

#include <QDebug>
#include <QPointer>

#include <stdexcept>

#include <QCoro/QCoroSignal>

#include "core/bounded_read.h"

namespace kelvoran {

namespace {

// Marks the session busy for the length of one press.
struct BusyScope {
    QPointer<VoiceNoteSession> session;
    bool& flag;
    ~BusyScope()
    {
        // flag refers to a member of the session and dangles once the session is gone.
        if (!session)
            return;
        // Cleared before the signal, so that listeners and a waiting finish() find the session
        // idle.
        flag = false;
        Q_EMIT session->changed();
    }
};

} // namespace

VoiceNoteSession::VoiceNoteSession(std::function<QString()> newPath, std::optional<QString> currentFile, bool withPlayer)
    : newPath_(std::move(newPath)), currentFile_(std::move(currentFile))
{
    // A missing service leaves the buttons without effect rather than failing the dialog.
    if (auto* factory = ServiceRegistry::instance().find<AudioRecorderFactory>())
        recorder_ = factory->createAudioRecorder();
    if (withPlayer) {
        if (auto* factory = ServiceRegistry::instance().find<AudioPlayerFactory>())
            player_ = factory->createAudioPlayer();
    }
}

VoiceNoteSession::~VoiceNoteSession() = default;

QCoro::Task<> VoiceNoteSession::pressRecord()
{
    if (busy_ || finished_ || !recorder_)
        co_return;
    busy_ = true;
    QPointer<VoiceNoteSession> self(this);
    // Declared outside the try block: changed() goes out after the new state is set, and also
    // after a refusal or an exception.
    BusyScope scope{self, busy_};
    try {
        if (recording_) {
            const std::optional<QString> path = co_await recorder_->stop();
            if (!self)
                co_return;
            recording_ = false;
            // A stop that yields no path keeps the earlier note as the current file.
            if (path)
                currentFile_ = *path;
        } else {
            const bool allowed = co_await recorder_->hasPermission();
            if (!self || !allowed)
                co_return;
            const QString path = newPath_();
            co_await recorder_->start(path, AudioRecordingSettings{});
            if (!self)
                co_return;
            // Listed only once the start has succeeded, so a failed start leaves no entry.
            recorded_.append(path);
            recording_ = true;
        }
    } catch (const std::exception& error) {
        qDebug().noquote() << "voice note recorder:" << error.what();
    }
}

QCoro::Task<> VoiceNoteSession::pressPlay()
{
    if (busy_ || finished_ || !player_ || recording_ || !currentFile_)
        co_return;
    busy_ = true;
    QPointer<VoiceNoteSession> self(this);
    BusyScope scope{self, busy_};
    try {
        if (playing_) {
            co_await player_->stop();
            if (self)
                playing_ = false;
        } else {
            // A stored path may name a FIFO, on which a player would wait for good.
            if (isSpecialFile(*currentFile_))
                throw std::runtime_error("not a regular file");
            co_await player_->play(*currentFile_);
            if (self)
                playing_ = true;
        }
    } catch (const std::exception& error) {
        qDebug().noquote() << "voice note player:" << error.what();
    }
}

void VoiceNoteSession::forgetFile()
{
    // A running press or recording may still set currentFile_ at its end. The path forgotten here
    // stays in recordedFiles().
    if (busy_ || recording_)
        return;
    currentFile_.reset();
    Q_EMIT changed();
}

QCoro::Task<> VoiceNoteSession::finish()
{
    QPointer<VoiceNoteSession> self(this);
    // A loop, since a listener of changed() may start another press before this resumes.
    while (self && busy_)
        co_await qCoro(this, &VoiceNoteSession::changed);
    if (!self || finished_)
        co_return;
    // Set before the awaits below, so a second finish() returns at once instead of releasing
    // twice.
    finished_ = true;
    if (recording_ && recorder_) {
        try {
            const std::optional<QString> path = co_await recorder_->stop();
            if (self && path)
                currentFile_ = *path;
        } catch (const std::exception&) {
        }
        if (!self)
            co_return;
        // Reached after a failed stop too, so the services are still released.
        recording_ = false;
    }
    if (player_) {
        try {
            co_await player_->release();
        } catch (const std::exception&) {
        }
    }
    // Separate try blocks: a player that fails to release doesn't keep the recorder from being
    // released.
    if (self && recorder_) {
        try {
            co_await recorder_->release();
        } catch (const std::exception&) {
        }
    }
}

} // namespace kelvoran
