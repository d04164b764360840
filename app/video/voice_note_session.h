#pragma once

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

#include "kelvoran_app_export.h"
#include "platform/audio_services.h"

namespace kelvoran {

// The recorder and player behind one voice-note dialog, and what the dialog shows: whether it
// records or plays and which file is its current note. Each press awaits the platform before
// the state changes; a press that fails leaves the state as it was. One press at a time:
// a press made while another is still running is ignored.
class KELVORAN_APP_EXPORT VoiceNoteSession : public QObject {
    Q_OBJECT
public:
    // newPath gives the file of the next recording; withPlayer adds a player (event dialog).
    VoiceNoteSession(std::function<QString()> newPath, std::optional<QString> currentFile, bool withPlayer);
    ~VoiceNoteSession() override;

    [[nodiscard]] bool isRecording() const { return recording_; }
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] bool isBusy() const { return busy_; }
    [[nodiscard]] const std::optional<QString>& currentFile() const { return currentFile_; }
    // Every file recorded in this session, in order.
    [[nodiscard]] const QStringList& recordedFiles() const { return recorded_; }

    // Record button: stops a running recording, else asks for the permission and starts one.
    QCoro::Task<> pressRecord();
    // Play button: stops a playback, else plays the current file.
    QCoro::Task<> pressPlay();
    // The dialog forgets its current file.
    void forgetFile();
    // At the dialog's close: ends a recording (keeping its file), then releases the player and
    // the recorder. Waits for a press still running.
    QCoro::Task<> finish();

Q_SIGNALS:
    void changed();

private:
    std::function<QString()> newPath_;
    std::unique_ptr<AudioRecorder> recorder_;
    std::unique_ptr<AudioPlayer> player_;
    std::optional<QString> currentFile_;
    QStringList recorded_;
    bool recording_ = false;
    bool playing_ = false;
    bool busy_ = false;
    bool finished_ = false;
};

} // namespace kelvoran
