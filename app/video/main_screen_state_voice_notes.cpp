#include "recording/main_screen_state.h"

#include <QDateTime>
#include <QPointer>

#include "video/audio_note_files.h"
#include "video/event_voice_note_dialog.h"
#include "video/voice_note_session.h"

namespace kelvoran {

QStringList MainScreenState::audioNotePathsInUse() const
{
    QStringList paths;
    for (const MatchEvent& event : database) {
        if (event.audioNotePath)
            paths.append(*event.audioNotePath);
    }
    for (const VideoSequence& sequence : sequences) {
        if (sequence.audioNotePath)
            paths.append(*sequence.audioNotePath);
    }
    return paths;
}

bool MainScreenState::deleteAudioNoteFile(const QString& path)
{
    return audio_notes::deleteNoteFile(path, appDataDir(), audioNotePathsInUse());
}

QCoro::Task<> MainScreenState::showEventVoiceNoteDialog(MatchEvent event)
{
    if (!mounted())
        co_return;
    const std::optional<MatchOperation> operation = beginMatchOperation();
    if (!operation)
        co_return;
    QPointer<MainScreenState> guard(this);
    const QString dataDir = appDataDir();
    auto session = std::make_shared<VoiceNoteSession>(
        [dataDir] { return audio_notes::newNotePath(dataDir, QDateTime::currentMSecsSinceEpoch()); },
        event.audioNotePath, true);
    const QString who = event.playerNumber == 0 ? QStringLiteral("Banc") : QStringLiteral("#") + QString::number(event.playerNumber);
    auto* dialog = new EventVoiceNoteDialog(view(), eventLabel(event) + QStringLiteral(" \u00b7 ") + who, session);
    co_await AppDialog::ask(dialog);
    co_await session->finish();
    if (!guard)
        co_return;

    const std::optional<QString> current = session->currentFile();
    // A match reset or replaced meanwhile keeps its own notes; this recording is named by nothing.
    if (current != event.audioNotePath && operation->sameMatch()) {
        const qsizetype index = database.indexOfStored(event);
        if (index >= 0) {
            database.replace(index, database.at(index).copyWith({.audioNotePath = current, .setAudioNotePathToNull = !current.has_value()}));
            rebuild();
            persistState();
            if (event.audioNotePath)
                deleteAudioNoteFile(*event.audioNotePath);
        }
    }
    // Recordings replaced or forgotten before the close (and one whose event went away
    // meanwhile) are named by nothing; files still named are kept by deleteAudioNoteFile.
    for (const QString& recorded : session->recordedFiles())
        deleteAudioNoteFile(recorded);
}

} // namespace kelvoran
