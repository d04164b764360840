/*
 * Turns two taps during a video into a labelled sequence, and keeps the list of sequences and
 * their labels up to date. The first tap stores a start in openSequenceStartMs; the second takes
 * the strokes drawn since, pauses playback and the clock, and asks for a name while a match
 * operation is held. A confirmed name appends to the sequences, then the label file is written,
 * the screen rebuilt and the state persisted. Renaming and deleting go through deferWhileBusy
 * first, then edit the same list. Playback hands a list of sequences to a page pushed on the
 * navigator.
 */
#include "recording/main_screen_state.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPointer>

#include "core/file_io.h"
#include "core/json.h"
#include "video/audio_note_files.h"
#include "video/name_sequence_dialog.h"
#include "video/sequences_screens.h"
#include "ui/navigator.h"
#include "video/voice_note_session.h"


namespace kelvoran {

QString MainScreenState::sequenceLabelsFile() const
{
    return appDataDir() + QStringLiteral("/sequence_labels.json");
}

// A file that cannot be read as JSON leaves savedSequenceLabels as it was.
void MainScreenState::loadSequenceLabels()
{
    const auto doc = readJsonFile(sequenceLabelsFile());
    // One element that is not a text: the whole file is ignored.
    if (auto labels = doc ? json::textList(*doc) : std::nullopt)
        savedSequenceLabels = *labels;
}

} // namespace kelvoran

// ---- Marking, naming, renaming and deleting --------------------------------------------

namespace kelvoran {

namespace {

// Fixed labels come first, then saved ones, then those found on the sequences, each added at its
// first appearance. Saved "Attaque" and "Corner" plus a sequence labelled "Corner" give the three
// fixed labels followed by one "Corner". The comparison is case sensitive, so "attaque" would be a
// separate choice.
QStringList labelChoices(const QStringList& saved, const QList<VideoSequence>& sequences)
{
    QStringList choices{QStringLiteral("D\u00e9fense"), QStringLiteral("Attaque"), QStringLiteral("Transition")};
    const auto add = [&](const QString& label) {
        if (!choices.contains(label))
            choices.append(label);
    };
    for (const QString& label : saved)
        add(label);
    for (const VideoSequence& sequence : sequences)
        add(sequence.label);
    return choices;
}

} // namespace

void MainScreenState::saveSequenceLabels()
{
    json::bj::array array;
    for (const QString& label : savedSequenceLabels)
        array.emplace_back(json::toJsonString(label));
    tryWriteFileAtomically(sequenceLabelsFile(), json::serialize(array));
}

QCoro::Task<> MainScreenState::toggleSequenceMarker()
{
    co_await toggleSequenceMarkerAt(currentVideoPositionMs());
}

// One call opens a sequence and the next one closes it, told apart by openSequenceStartMs. Without
// a position nothing changes, so a sequence already open stays open.
QCoro::Task<> MainScreenState::toggleSequenceMarkerAt(std::optional<qint64> positionMs)
{
    if (!positionMs) {
        showSnackbar(SnackbarMessage{.text = QStringLiteral("Aucune vid\u00e9o en cours pour marquer une s\u00e9quence.")});
        co_return;
    }
    if (!openSequenceStartMs) {
        openSequenceStartMs = *positionMs;
        // Strokes drawn before the start do not belong to this sequence.
        pendingStrokes.clear();
        rebuild();
        showSnackbar(SnackbarMessage{.text = QStringLiteral("D\u00e9but de s\u00e9quence marqu\u00e9. Dessine si besoin, puis "
                                                            "appuie \u00e0 nouveau pour marquer la fin.")});
        co_return;
    }
    // The end opens the naming dialog, which another flow's dialog would have to wait for:
    // the tap is refused and the open sequence stays open.
    if (matchOperationRunning())
        co_return;
    // The start is copied out before the reset empties it. From here the sequence is closed, so
    // dismissing the naming dialog drops it and the next tap marks a new start.
    const qint64 startMs = *openSequenceStartMs;
    openSequenceStartMs.reset();
    // An end equal to the start is refused too: 12000 to 12000 would have no length.
    if (*positionMs <= startMs) {
        rebuild();
        showSnackbar(SnackbarMessage{.text = QStringLiteral("La fin doit \u00eatre apr\u00e8s le d\u00e9but. S\u00e9quence annul\u00e9e.")});
        co_return;
    }
    // Copied before the clear, since the dialog needs the strokes after the screen has dropped
    // them.
    const QList<DrawStroke> strokes = pendingStrokes;
    pendingStrokes.clear();
    isAnnotating = false;
    rebuild();

    // What was running is remembered because the calls below are toggles: resuming without the
    // check would start a video or clock that had been stopped before the tap.
    const bool videoWasPlaying = videoController && videoController->isPlaying();
    if (videoWasPlaying)
        toggleVideoPlayback();
    if (youtubeController)
        youtubeController->pause();
    const bool clockWasRunning = isClockRunning;
    if (clockWasRunning)
        toggleTimer();

    // The screen can be destroyed while the dialog is open; the guard then turns null and no
    // member may be touched.
    QPointer<MainScreenState> guard(this);
    co_await showNameSequenceDialog(startMs, *positionMs, strokes);
    if (!guard || !mounted())
        co_return;
    if (videoWasPlaying)
        toggleVideoPlayback();
    if (clockWasRunning)
        toggleTimer();
}

// The strokes are taken by value because the coroutine outlives the caller's expression while the
// dialog is open.
QCoro::Task<> MainScreenState::showNameSequenceDialog(qint64 startMs, qint64 endMs, QList<DrawStroke> strokes)
{
    if (!mounted())
        co_return;
    // Held in the coroutine's frame until it returns, so it covers the dialog, the end of the
    // recording and the storing of the sequence.
    const std::optional<MatchOperation> operation = beginMatchOperation();
    if (!operation)
        co_return;
    QPointer<MainScreenState> guard(this);
    // A copy for the callbacks below, which therefore do not need the screen to be alive.
    const QString dataDir = appDataDir();
    auto session = std::make_shared<VoiceNoteSession>(
        [dataDir] { return audio_notes::newNotePath(dataDir, QDateTime::currentMSecsSinceEpoch()); }, std::nullopt, false);
    auto* dialog = new NameSequenceDialog(view(), labelChoices(savedSequenceLabels, sequences), session,
                                          [dataDir](const QString& file) { audio_notes::deleteNoteFile(file, dataDir); });
    // These live in the coroutine's frame, which is kept while it is suspended, so the references
    // taken by the lambda stay valid until the dialog closes.
    QString labelText;
    QString noteText;
    // The dialog is gone once ask resumes; its fields are read as it closes.
    connect(dialog, &QDialog::finished, dialog, [&labelText, &noteText, dialog] {
        labelText = dialog->labelField()->text();
        noteText = dialog->noteField()->text();
    });
    const QVariant answer = co_await AppDialog::ask(dialog);
    // The session is finished whatever the answer was, and before it is asked for its file.
    co_await session->finish();
    if (!guard)
        co_return;

    const std::optional<QString> file = session->currentFile();
    const QString label = labelText.trimmed();
    // A match reset or replaced meanwhile does not get the sequence of the one it replaced.
    if (answer == QVariant(true) && !label.isEmpty() && operation->sameMatch()) {
        const QString note = noteText.trimmed();
        sequences.append(VideoSequence{
            .id = QStringLiteral("seq_") + QString::number(QDateTime::currentMSecsSinceEpoch()),
            .label = label,
            .note = note.isEmpty() ? std::nullopt : std::optional<QString>(note),
            .startMs = startMs,
            .endMs = endMs,
            .strokes = strokes,
            .audioNotePath = file,
        });
        // A label typed for the first time becomes a choice in the next dialog.
        if (!savedSequenceLabels.contains(label))
            savedSequenceLabels.append(label);
        saveSequenceLabels();
        rebuild();
        persistState();
        if (mounted())
            showSnackbar(SnackbarMessage{.text = QStringLiteral("S\u00e9quence enregistr\u00e9e.")});
    }
    // Without a stored sequence its note is named by nothing; so is an earlier recording
    // that a later one replaced.
    for (const QString& recorded : session->recordedFiles())
        deleteAudioNoteFile(recorded);
}

void MainScreenState::renameSingleSequence(const QString& id, const QString& newLabel)
{
    // The arguments are captured by value, as a deferred call runs after the caller's references
    // may have ended. When the call is deferred, nothing has been changed yet.
    if (deferWhileBusy([this, id, newLabel] { renameSingleSequence(id, newLabel); }))
        return;
    const QString label = newLabel.trimmed();
    if (label.isEmpty())
        return;
    for (VideoSequence& sequence : sequences) {
        if (sequence.id == id) {
            sequence = sequence.copyWith(label);
            if (!savedSequenceLabels.contains(label))
                savedSequenceLabels.append(label);
            break;
        }
    }
    saveSequenceLabels();
    rebuild();
    persistState();
}

// Renames the label on all sequences that carry it, unlike renameSingleSequence, which goes by id.
// The new text is trimmed before it is compared, so "Attaque" to " Attaque " ends without a write.
void MainScreenState::renameSequenceLabel(const QString& oldLabel, const QString& newLabel)
{
    if (deferWhileBusy([this, oldLabel, newLabel] { renameSequenceLabel(oldLabel, newLabel); }))
        return;
    const QString label = newLabel.trimmed();
    if (label.isEmpty() || label == oldLabel)
        return;
    for (VideoSequence& sequence : sequences) {
        if (sequence.label == oldLabel)
            sequence = sequence.copyWith(label);
    }
    // Renaming to a label already saved merges the two: with A and B saved, A renamed to B leaves
    // one B.
    savedSequenceLabels.removeOne(oldLabel);
    if (!savedSequenceLabels.contains(label))
        savedSequenceLabels.append(label);
    saveSequenceLabels();
    rebuild();
    persistState();
}

QCoro::Task<> MainScreenState::deleteSequence(QString id)
{
    if (deferWhileBusy([this, id] { deleteSequence(id); }))
        co_return;
    // Read before the removal, after which the sequence can no longer tell its note.
    std::optional<QString> notePath;
    for (const VideoSequence& sequence : sequences) {
        if (sequence.id == id)
            notePath = sequence.audioNotePath;
    }
    sequences.removeIf([&](const VideoSequence& sequence) { return sequence.id == id; });
    rebuild();
    persistState();
    // The file goes last, once the list without its sequence has been passed to persistState.
    if (notePath)
        deleteAudioNoteFile(*notePath);
    co_return;
}

QCoro::Task<> MainScreenState::playSequences(QList<VideoSequence> list)
{
    // A page over the screen would hide the dialogs of a flow that is still running.
    if (!mounted() || matchOperationRunning())
        co_return;
    if (list.isEmpty()) {
        showSnackbar(SnackbarMessage{.text = QStringLiteral("Aucune s\u00e9quence dans ce filtre.")});
        co_return;
    }
    // Asked for after the empty check, because this call may pause the YouTube player.
    Navigator* navigator = playlistNavigator(*this);
    if (!navigator)
        co_return;
    // youtubeVideoId holds a value here, since playlistNavigator returns null in YouTube mode
    // without one. The native page borrows the player, which this screen goes on owning.
    if (isYoutubeMode)
        navigator->push(new YoutubeSequencesScreen(*youtubeVideoId, list));
    else
        navigator->push(new NativeSequencesScreen(videoController.get(), list));
}

} // namespace kelvoran
