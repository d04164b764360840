/*
 * Drives the life of a video sequence through the main screen state and its naming dialog:
 * marking, naming, voice notes, renaming and deletion. A first marker press keeps a start in the
 * state; a later one takes the pending strokes and opens the dialog, whose label, note and
 * recording become a stored sequence. Labels go to a file of their own, while sequences reach the
 * autosave file, which the tests flush before reading. Dialogs and recordings finish through the
 * event loop, so their results are awaited first. Fake audio logs what was recorded, and the
 * fixture collects the messages shown.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include "core/file_io.h"
#include "fakes/fake_audio.h"
#include "fakes/fake_services.h"
#include "support/state_fixture.h"
#include "support/test_support.h"
#include "ui/icon_button.h"
#include "ui/pill_chip.h"
#include "video/audio_note_files.h"
#include "video/note_file_support.h"
#include "video/fake_picture_player.h"
#include "video/name_sequence_dialog.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

// waitForDialog finds the dialog by this text, so it must equal the title shown.
const QString dialogTitle = QStringLiteral("Nommer la s\u00e9quence");

// The messages pile up in order for the whole life of the fixture. Reading last() needs at least
// one, and a test for silence compares counts instead.
struct SequenceFixture : StateFixture {
    FakeServices services;
    std::shared_ptr<FakeAudio> audio = FakeAudio::install();
    QStringList snackbars;

    SequenceFixture()
    {
        state->isMatchStarted = true;
        QObject::connect(state.get(), &MainScreenState::snackbarRequested,
                         [this](const SnackbarMessage& m) { snackbars.append(m.text); });
    }

    // Skips the first press by setting the start directly. The end must lie after the start,
    // otherwise the press cancels the sequence and the result is null.
    NameSequenceDialog* openNamingDialog(qint64 start, qint64 end)
    {
        state->openSequenceStartMs = start;
        state->toggleSequenceMarkerAt(end);
        return qobject_cast<NameSequenceDialog*>(waitForDialog(dialogTitle));
    }

    // A file that yields no document gives an empty list, so tests that care whether it was
    // written check for the file itself.
    QStringList labelsFile() const
    {
        QStringList labels;
        if (const auto doc = readJsonFile(state->sequenceLabelsFile()))
            for (const auto& v : doc->as_array())
                labels.append(json::toQString(v.as_string()));
        return labels;
    }

    // The file lies in the state's own notes folder, which is what lets a deletion remove it.
    QString noteFile(const QString& name) { return writeNoteFile(state->appDataDir(), name); }
};

// The parameter called note is the path of the voice note; the written note stays unset. Each
// sequence runs from 0 to 1000 ms.
VideoSequence sequence(const QString& id, const QString& label, std::optional<QString> note = std::nullopt)
{
    return VideoSequence{.id = id, .label = label, .note = std::nullopt, .startMs = 0, .endMs = 1000, .strokes = {}, .audioNotePath = note};
}

} // namespace

TEST(Sequences, MarkerNeedsAPositionAndAnEndAfterTheStart)
{
    SequenceFixture f;
    // Without a position the press only shows a message and opens nothing.
    f.state->toggleSequenceMarkerAt(std::nullopt);
    EXPECT_EQ(f.snackbars.last(), u"Aucune vid\u00e9o en cours pour marquer une s\u00e9quence."_qs);
    EXPECT_FALSE(f.state->openSequenceStartMs.has_value());

    // A stroke left from before the start: opening a sequence clears it, so that only strokes
    // drawn after the start can belong to the sequence.
    f.state->pendingStrokes = {DrawStroke{u"arrow"_qs, {{0, 0}, {1, 1}}, 0xFFFFFFFF, std::nullopt, std::nullopt}};
    f.state->toggleSequenceMarkerAt(60000);
    EXPECT_EQ(f.state->openSequenceStartMs, 60000);
    EXPECT_TRUE(f.state->pendingStrokes.isEmpty());
    EXPECT_EQ(f.snackbars.last(),
              u"D\u00e9but de s\u00e9quence marqu\u00e9. Dessine si besoin, puis appuie \u00e0 nouveau pour marquer la fin."_qs);

    f.state->isAnnotating = true;
    // This stroke is drawn inside the open sequence. The refused end drops the start but leaves
    // the stroke and the drawing mode as they were.
    f.state->pendingStrokes = {DrawStroke{u"arrow"_qs, {{0, 0}, {1, 1}}, 0xFFFFFFFF, 10, std::nullopt}};
    // 60000 is not after 60000: an empty sequence is refused just like a backward one.
    f.state->toggleSequenceMarkerAt(60000); // the very same position
    EXPECT_EQ(f.snackbars.last(), u"La fin doit \u00eatre apr\u00e8s le d\u00e9but. S\u00e9quence annul\u00e9e."_qs);
    EXPECT_FALSE(f.state->openSequenceStartMs.has_value());
    EXPECT_TRUE(f.state->isAnnotating);
    EXPECT_EQ(f.state->pendingStrokes.size(), 1);
    EXPECT_TRUE(AppDialog::openDialogs().isEmpty());

    f.state->toggleSequenceMarkerAt(61000); // the next press opens a new one
    EXPECT_EQ(f.state->openSequenceStartMs, 61000);
}

TEST(Sequences, NamingStoresTheSequenceAndRestartsTheClock)
{
    SequenceFixture f;
    // Repli is both a saved label and the label of a sequence, and Pressing belongs to a sequence
    // alone, so the chips below show how the sources are joined.
    f.state->savedSequenceLabels = {u"Attaque"_qs, u"Repli"_qs};
    f.state->sequences = {sequence(u"seq_1"_qs, u"Repli"_qs), sequence(u"seq_2"_qs, u"Pressing"_qs)};
    // The clock has to run beforehand for its stop and restart to be seen.
    f.state->toggleTimer();
    ASSERT_TRUE(f.state->isClockRunning);
    f.state->openSequenceStartMs = 60000;
    f.state->isAnnotating = true;
    // The stroke appears 4500 ms into the sequence, exactly its length (64500 - 60000), and is
    // still stored.
    const DrawStroke stroke{u"arrow"_qs, {{0, 0}, {1, 1}}, 0xFFFFFFFF, 4500, std::nullopt};
    f.state->pendingStrokes = {stroke};

    f.state->toggleSequenceMarkerAt(64500);
    auto* dialog = qobject_cast<NameSequenceDialog*>(waitForDialog(dialogTitle));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(f.state->isClockRunning); // stopped while the dialog is open
    EXPECT_FALSE(f.state->isAnnotating);
    // The strokes leave the state when the dialog opens, yet turn up in the stored sequence: the
    // waiting flow holds them meanwhile.
    EXPECT_TRUE(f.state->pendingStrokes.isEmpty());
    QStringList chipTexts;
    for (PillChip* chip : dialog->chips())
        chipTexts.append(chip->text());
    // Défense, Attaque and Transition come first, although only Attaque was saved. Then follow the
    // saved Repli and the sequence's Pressing, with no label shown twice.
    EXPECT_EQ(chipTexts, (QStringList{u"D\u00e9fense"_qs, u"Attaque"_qs, u"Transition"_qs, u"Repli"_qs, u"Pressing"_qs}));
    EXPECT_EQ(dialog->voiceStatus()->text(), u"Note vocale (optionnel)"_qs);

    // A chip only fills in the field; the text typed afterwards replaces it.
    QTest::mouseClick(dialog->chips()[0], Qt::LeftButton);
    EXPECT_EQ(dialog->labelField()->text(), u"D\u00e9fense"_qs);
    // Spaces around the label are trimmed before it is stored and saved, and a note of spaces only
    // is stored as no note.
    dialog->labelField()->setText(u"  D\u00e9fense 3-2-1  "_qs);
    dialog->noteField()->setText(u"   "_qs);
    ASSERT_TRUE(clickButton(dialog, u"Enregistrer"_qs));
    // Storing and restarting the clock both follow the click through the event loop, so the wait
    // covers the two together.
    ASSERT_TRUE(waitUntil([&] { return f.state->sequences.size() == 3 && f.state->isClockRunning; }));

    const VideoSequence& stored = f.state->sequences.last();
    EXPECT_TRUE(stored.id.startsWith(u"seq_"_qs));
    EXPECT_EQ(stored.label, u"D\u00e9fense 3-2-1"_qs);
    EXPECT_FALSE(stored.note.has_value());
    EXPECT_EQ(stored.startMs, 60000);
    EXPECT_EQ(stored.endMs, 64500);
    EXPECT_EQ(stored.strokes, QList<DrawStroke>{stroke});
    EXPECT_FALSE(stored.audioNotePath.has_value());
    // The new label joins the end of the list. Pressing is not added, though a sequence bears it:
    // saving writes the label just given, not those in use.
    EXPECT_EQ(f.state->savedSequenceLabels, (QStringList{u"Attaque"_qs, u"Repli"_qs, u"D\u00e9fense 3-2-1"_qs}));
    EXPECT_EQ(f.labelsFile(), f.state->savedSequenceLabels);
    EXPECT_EQ(f.snackbars.last(), u"S\u00e9quence enregistr\u00e9e."_qs);
    // Writes the pending save at once, so that the new id can be looked for in the file.
    f.state->flushAutosave();
    EXPECT_TRUE(readWholeFile(f.state->autosaveFile()).value_or(QByteArray()).contains(stored.id.toUtf8()));
}

// Three ways to close the dialog without storing, each with a recording under way so that there is
// a file to throw away.
TEST(Sequences, NothingIsStoredWithoutALabelAndTheRecordedNoteGoes)
{
    SequenceFixture f;
    for (const char* how : {"blank label", "cancel", "tap outside"}) {
        // Taken before the dialog opens, so neither opening nor closing it may show a message.
        const int messages = int(f.snackbars.size());
        NameSequenceDialog* dialog = f.openNamingDialog(1000, 5000);
        ASSERT_NE(dialog, nullptr) << how;
        QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
        // The file name is read from the log next, which needs the recording to have begun.
        ASSERT_TRUE(waitUntil([&] { return dialog->voiceStatus()->text() == u"Enregistrement en cours\u2026"_qs; })) << how;
        const QString recorded = f.audio->log.recordedInto.last();
        const QString name(QString::fromLatin1(how));
        if (name == u"blank label"_qs) {
            dialog->labelField()->setText(u"   "_qs);
            clickButton(dialog, u"Enregistrer"_qs);
        } else if (name == u"cancel"_qs) {
            // The label is valid here and in the tap outside, so it is the way of closing that
            // prevents the storing.
            dialog->labelField()->setText(u"D\u00e9fense"_qs);
            clickButton(dialog, u"Annuler"_qs);
        } else {
            dialog->labelField()->setText(u"D\u00e9fense"_qs);
            dialog->tapOutside();
        }
        // As many recorders released as created means that none is left holding the microphone
        // after the close.
        ASSERT_TRUE(waitUntil([&] { return f.audio->log.recordersReleased == f.audio->log.recordersCreated; })) << how;
        // The recording was stopped at the close, then thrown away with the sequence.
        ASSERT_TRUE(waitUntil([&] { return !QFileInfo::exists(recorded); })) << how;
        EXPECT_TRUE(f.state->sequences.isEmpty()) << how;
        EXPECT_EQ(f.snackbars.size(), messages) << how;
        EXPECT_FALSE(QFileInfo::exists(f.state->sequenceLabelsFile())) << how;
    }
}

// Follows three takes: the first deleted by hand, the second replaced by the third, the third kept
// because the dialog is saved while it records.
TEST(Sequences, VoiceRowRecordsDeletesAndKeepsTheLastNote)
{
    SequenceFixture f;
    NameSequenceDialog* dialog = f.openNamingDialog(1000, 5000);
    ASSERT_NE(dialog, nullptr);

    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    // The record button starts and stops in turn, so each click waits for the effect of the one
    // before; a click too early could mean the opposite.
    ASSERT_TRUE(waitUntil([&] { return dialog->recordButton()->toolTip() == u"Arr\u00eater l'enregistrement"_qs; }));
    // There is no finished note to delete yet. isVisibleTo asks about the button within the
    // dialog, whether or not the dialog itself is on screen.
    EXPECT_FALSE(dialog->deleteNoteButton()->isVisibleTo(dialog));
    // The first recording created the notes folder.
    EXPECT_TRUE(QFileInfo(audio_notes::folder(f.state->appDataDir())).isDir());
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialog->voiceStatus()->text() == u"Note vocale enregistr\u00e9e"_qs; }));
    const QString first = f.audio->log.recordedInto.last();
    ASSERT_TRUE(QFileInfo::exists(first));
    ASSERT_TRUE(dialog->deleteNoteButton()->isVisibleTo(dialog));
    EXPECT_EQ(dialog->deleteNoteButton()->toolTip(), u"Supprimer la note vocale"_qs);

    QTest::mouseClick(dialog->deleteNoteButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->voiceStatus()->text(), u"Note vocale (optionnel)"_qs);
    EXPECT_FALSE(QFileInfo::exists(first)); // at once

    QTest::qWait(2); // a new millisecond, so a new file name
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    // The log keeps every path in order: index 0 is the deleted take, 1 the replaced one and 2 the
    // one kept.
    ASSERT_TRUE(waitUntil([&] { return f.audio->log.recordedInto.size() == 2; }));
    QTest::qWait(2);
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialog->voiceStatus()->text() == u"Note vocale enregistr\u00e9e"_qs; }));
    QTest::qWait(2);
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton); // a third take replaces the second
    ASSERT_TRUE(waitUntil([&] { return f.audio->log.recordedInto.size() == 3; }));
    // Saving needs a label; with a blank one the take would be thrown away instead of kept.
    dialog->labelField()->setText(u"Attaque"_qs);
    clickButton(dialog, u"Enregistrer"_qs); // closes while recording: the take is kept
    ASSERT_TRUE(waitUntil([&] { return f.state->sequences.size() == 1; }));
    const QString kept = f.audio->log.recordedInto[2];
    EXPECT_EQ(f.state->sequences[0].audioNotePath, kept);
    EXPECT_TRUE(QFileInfo::exists(kept));
    // Checked only after the save, so the test leaves open at which moment the replaced take is
    // removed.
    EXPECT_FALSE(QFileInfo::exists(f.audio->log.recordedInto[1])); // named by nothing
}

TEST(Sequences, RefusedMicrophoneLeavesTheRowAsItWas)
{
    SequenceFixture f;
    f.audio->allowRecording = false;
    NameSequenceDialog* dialog = f.openNamingDialog(1000, 5000);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    // Once the question has been asked, the click is known to have reached the recording code; an
    // unchanged row is then the result of the refusal.
    ASSERT_TRUE(waitUntil([&] { return f.audio->log.permissionQuestions == 1; }));
    // Gives a recording started in spite of the refusal time to show up in the row or the log.
    QTest::qWait(20);
    EXPECT_EQ(dialog->voiceStatus()->text(), u"Note vocale (optionnel)"_qs);
    EXPECT_TRUE(f.audio->log.recordedInto.isEmpty());
    // Closed here because this fixture's own code closes no dialogs, and the next test looks for
    // one with the same title.
    dialog->tapOutside();
}

TEST(Sequences, RenamesWriteLabelsAndMergeGroups)
{
    SequenceFixture f;
    // Two of the three share a label, so renaming the label must change both, while renaming by id
    // changes one.
    f.state->sequences = {sequence(u"a"_qs, u"D\u00e9fense"_qs), sequence(u"b"_qs, u"Attaque"_qs), sequence(u"c"_qs, u"D\u00e9fense"_qs)};
    f.state->savedSequenceLabels = {u"D\u00e9fense"_qs, u"Attaque"_qs};

    // Nothing at all for a blank label or the same label.
    f.state->renameSequenceLabel(u"D\u00e9fense"_qs, u"  D\u00e9fense "_qs);
    f.state->renameSequenceLabel(u"D\u00e9fense"_qs, u"   "_qs);
    f.state->renameSingleSequence(u"a"_qs, u"  "_qs);
    EXPECT_FALSE(QFileInfo::exists(f.state->sequenceLabelsFile()));
    // If one of the ignored renames had asked for a save, the flush would write the file; its
    // absence shows that none did.
    f.state->flushAutosave();
    EXPECT_FALSE(QFileInfo::exists(f.state->autosaveFile()));

    // The trimmed label goes to the end of the list. Attaque stays there, although no sequence
    // bears it any more: renaming one sequence never retires its old label.
    f.state->renameSingleSequence(u"b"_qs, u" Contre "_qs);
    EXPECT_EQ(f.state->sequences[1].label, u"Contre"_qs);
    EXPECT_EQ(f.labelsFile(), (QStringList{u"D\u00e9fense"_qs, u"Attaque"_qs, u"Contre"_qs}));

    // Renaming to a label others bear merges the groups; the old label leaves the list.
    f.state->renameSequenceLabel(u"D\u00e9fense"_qs, u"Contre"_qs);
    for (const VideoSequence& s : f.state->sequences)
        EXPECT_EQ(s.label, u"Contre"_qs);
    // Contre was already listed and is not added again; only Défense is taken out.
    EXPECT_EQ(f.labelsFile(), (QStringList{u"Attaque"_qs, u"Contre"_qs}));

    f.state->renameSingleSequence(u"missing"_qs, u"Repli"_qs); // still writes, adds nothing
    EXPECT_EQ(f.labelsFile(), (QStringList{u"Attaque"_qs, u"Contre"_qs}));
}

// One sequence for each case: a note of its own, a note outside the data folder, a note shared
// with an event, and a note whose file does not exist.
TEST(Sequences, DeleteRemovesTheSequenceAndOnlyItsOwnNoteFile)
{
    SequenceFixture f;
    const QString note = f.noteFile(u"note_1.m4a"_qs);
    const QString shared = f.noteFile(u"note_2.m4a"_qs);
    QTemporaryDir elsewhere;
    // The name has the same form as the others, so only the folder can be the reason why this file
    // is spared.
    const QString foreign = elsewhere.path() + u"/note_9.m4a"_qs;
    QFile foreignFile(foreign);
    ASSERT_TRUE(foreignFile.open(QIODevice::WriteOnly));
    foreignFile.close();
    f.state->sequences = {sequence(u"a"_qs, u"X"_qs, note), sequence(u"b"_qs, u"X"_qs, foreign),
                          sequence(u"c"_qs, u"X"_qs, shared), sequence(u"gone"_qs, u"X"_qs, f.path(u"audio_notes/none.m4a"_qs))};
    MatchEvent event;
    event.audioNotePath = shared;
    // The event is what keeps the shared file: removing it would leave the event with a path to
    // nothing.
    f.state->database = {event};

    // Nothing else names this file, and it lies in the notes folder, so it goes together with the
    // sequence.
    f.state->deleteSequence(u"a"_qs);
    EXPECT_FALSE(QFileInfo::exists(note));
    f.state->deleteSequence(u"b"_qs);
    EXPECT_TRUE(QFileInfo::exists(foreign)); // a path from elsewhere is only dropped
    f.state->deleteSequence(u"c"_qs);
    EXPECT_TRUE(QFileInfo::exists(shared)); // an event still names it
    f.state->deleteSequence(u"gone"_qs);    // its file is already gone
    EXPECT_TRUE(f.state->sequences.isEmpty());
    // The flush comes after all four deletions, so the file is searched for the removed id in its
    // latest form.
    f.state->flushAutosave();
    EXPECT_FALSE(readWholeFile(f.state->autosaveFile()).value_or(QByteArray()).contains("\"id\":\"a\""));
}

TEST(Sequences, LabelsFileWithANonTextIsIgnoredWhole)
{
    SequenceFixture f;
    // The number beside a valid label spoils the whole list; Défense is not kept on its own.
    writeFileAtomically(f.state->sequenceLabelsFile(), "[\"D\u00e9fense\",3]");
    f.state->loadSequenceLabels();
    EXPECT_TRUE(f.state->savedSequenceLabels.isEmpty());
    writeFileAtomically(f.state->sequenceLabelsFile(), QStringLiteral("[\"D\u00e9fense\",\"Bloc\"]").toUtf8());
    // The same state loads again: a refused file does not stop a later good one from being read,
    // in its own order.
    f.state->loadSequenceLabels();
    EXPECT_EQ(f.state->savedSequenceLabels, (QStringList{u"D\u00e9fense"_qs, u"Bloc"_qs}));
}

// Through the video position of the file or stream player: runs once the player's position
// reaches the state (the match video work); skipped before.
TEST(Sequences, MarkerReadsThePlayersPositionAndPausesItWhileNaming)
{
    SequenceFixture f;
    auto owned = std::make_unique<FakePicturePlayer>();
    // Ownership moves into the state below, so this plain pointer is good only as long as the
    // state keeps that controller.
    FakePicturePlayer* player = owned.get();
    f.state->videoController = std::move(owned);
    player->position = 60000;
    if (!f.state->currentVideoPositionMs())
        GTEST_SKIP() << "the state does not read the player's position yet";
    // The player has to be playing beforehand, or neither the pause nor the resume could be seen.
    player->playing = true;
    f.state->toggleSequenceMarker();
    EXPECT_EQ(f.state->openSequenceStartMs, 60000);
    // The position moves on between the presses; at the same 60000 the second press would cancel
    // the sequence.
    player->position = 64500;
    f.state->toggleSequenceMarker();
    auto* dialog = qobject_cast<NameSequenceDialog*>(waitForDialog(dialogTitle));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(player->playing);
    // Cancelling shows that playback resumes even when nothing is stored. It follows the close
    // through the event loop, hence the wait.
    clickButton(dialog, u"Annuler"_qs);
    ASSERT_TRUE(waitUntil([&] { return player->playing; }));
}
