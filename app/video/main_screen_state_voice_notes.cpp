#include "recording/main_screen_state.h"

#include <QDateTime>
#include <QPointer>

#include "core/file_io.h"
#include "library/match_library.h"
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
    const QString dataDir = appDataDir();
    const QString target = audio_notes::resolveDeletable(path, dataDir);
    if (target.isEmpty())
        return false;
    QStringList named = audioNotePathsInUse();
    if (audio_notes::namesFile(named, target))
        return false;
    // A recovery after a crash offers what the autosave holds, which may be older than the match.
    flushAutosave();
    if (const auto autosave = readWholeFile(autosaveFile()))
        named += audioNotePathsIn(*autosave);
    const MatchLibrary library(dataDir);
    // The record this match was reopened from names the note until the match is saved into it
    // again, which it is at the latest on the way home: saved now, the note goes now.
    if (isMatchStarted && savedMatchId && MatchLibrary::isValidId(*savedMatchId)) {
        const auto own = readWholeFile(library.fileOf(*savedMatchId));
        if (own && audio_notes::namesFile(audioNotePathsIn(*own), target)) {
            if (const std::optional<QString> id = saveMatchToLibrary(savedMatchId))
                savedMatchId = id;
        }
    }
    named += library.audioNotePaths();
    return audio_notes::deleteNoteFile(path, dataDir, named);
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
