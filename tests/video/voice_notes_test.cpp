/*
 * Runs the voice note dialog of a match event from opening to closing, with fake audio in place of
 * a microphone and speaker. A test opens the dialog through the state, clicks its buttons, closes
 * it and waits for the coroutine behind it to finish. Only then does it look at the outcome: the
 * note path on the event in the database, the note files on disk and, in some tests, the autosave
 * file. Further tests change the database while the dialog is open, make the audio fail or leave
 * it out.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include "core/file_io.h"
#include "fakes/fake_audio.h"
#include "fakes/fake_services.h"
#include "match/action_keys.h"
#include "recording/recording_test_support.h"
#include "support/state_fixture.h"
#include "support/test_support.h"
#include "ui/icon_button.h"
#include "video/audio_note_files.h"
#include "video/note_file_support.h"
#include "video/event_voice_note_dialog.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

namespace {

// Members are initialised in the order they are declared, after the StateFixture base: the state
// exists first, then the services, then the fake audio is installed.
struct VoiceFixture : StateFixture {
    FakeServices services;
    std::shared_ptr<FakeAudio> audio = FakeAudio::install();
    // Turns true only when the awaited dialog call has returned. Tests wait for it before they
    // check results or let the fixture go, since the coroutine still writes to it.
    bool closed = false;

    VoiceFixture()
    {
        state->isMatchStarted = true;
        // Index 0 is a home goal by player 7, index 1 an away time-out with player number 0, which
        // the dialog shows as "Banc".
        state->database = {makeEvent(12s, keys::home, 7, keys::goal), makeEvent(15s, keys::away, 0, keys::timeOut)};
    }

    // The event is taken by value, so the copy lives in the coroutine frame. A reference into the
    // database could dangle once a test replaces or removes the entry under the open dialog.
    QCoro::Task<> run(MatchEvent event)
    {
        co_await state->showEventVoiceNoteDialog(event);
        closed = true;
    }

    // Returns null if no such dialog appears or it is of another class, so callers check the
    // result before using it.
    EventVoiceNoteDialog* open(int index)
    {
        closed = false;
        // Runs up to the first suspension and comes back here; the coroutine goes on by itself
        // after the task is dropped and ends when the dialog closes.
        run(state->database[index]);
        return qobject_cast<EventVoiceNoteDialog*>(waitForDialog(u"Note vocale"_qs));
    }

    // Waits for the effect of the click, because recording and playback need not have started or
    // stopped when mouseClick returns. ASSERT_TRUE leaves only this helper, so the calling test
    // carries on after a timeout.
    void press(IconButton* button, const std::function<bool()>& until)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(waitUntil(until));
    }

    QString noteFile(const QString& name) { return writeNoteFile(state->appDataDir(), name); }
    // Flushes first, so a save that is still pending counts as written; false then means that
    // nothing asked for one.
    bool autosaveWritten() const
    {
        state->flushAutosave();
        return QFileInfo::exists(state->autosaveFile());
    }
};

} // namespace

TEST(VoiceNotes, RecordingAndClosingStoresTheNewNote)
{
    VoiceFixture f;
    EventVoiceNoteDialog* dialog = f.open(0);
    ASSERT_NE(dialog, nullptr);
    // The second form accepts any title before the player number, as it searches all visible
    // labels joined into one text.
    EXPECT_TRUE(visibleLabelTexts(dialog).contains(u"But \u00b7 #7"_qs) ||
                visibleLabelTexts(dialog).join(u'|').contains(u" \u00b7 #7"_qs));
    EXPECT_EQ(dialog->recordButton()->toolTip(), u"Enregistrer"_qs);
    // The event has no note yet, so there is nothing to play.
    EXPECT_FALSE(dialog->playButton()->isVisibleTo(dialog));

    // One button both starts and stops the recording; its tooltip shows that the start has taken
    // effect.
    f.press(dialog->recordButton(), [&] { return dialog->recordButton()->toolTip() == u"Arr\u00eater l'enregistrement"_qs; });
    EXPECT_EQ(dialog->recordButton()->iconName(), u"stop_circle"_qs);
    EXPECT_FALSE(dialog->deleteButton()->isVisibleTo(dialog));
    // The play button comes into view once the take is finished and can be heard.
    f.press(dialog->recordButton(), [&] { return dialog->playButton()->isVisibleTo(dialog); });
    EXPECT_EQ(dialog->recordButton()->iconName(), u"check_circle"_qs);
    EXPECT_EQ(dialog->playButton()->toolTip(), u"\u00c9couter"_qs);

    f.press(dialog->playButton(), [&] { return dialog->playButton()->toolTip() == u"Arr\u00eater la lecture"_qs; });
    const QString recorded = f.audio->log.recordedInto.last();
    EXPECT_EQ(f.audio->log.played, QStringList{recorded});
    // Closed without clicking stop on the playback, so the release of the player checked below is
    // the work of the closing itself.
    ASSERT_TRUE(clickButton(dialog, u"Fermer"_qs));
    ASSERT_TRUE(waitUntil([&] { return f.closed; }));

    EXPECT_EQ(f.state->database[0].audioNotePath, recorded);
    EXPECT_EQ(f.state->database[0].timestamp, 12s);
    EXPECT_TRUE(QFileInfo::exists(recorded));
    f.state->flushAutosave();
    // A missing or unreadable autosave file becomes an empty array, which fails the check instead
    // of reading an empty optional.
    EXPECT_TRUE(readWholeFile(f.state->autosaveFile()).value_or(QByteArray()).contains(recorded.toUtf8()));
    // Exactly one release each: zero would be a leak, two a double release.
    EXPECT_EQ(f.audio->log.playersReleased, 1);
    EXPECT_EQ(f.audio->log.recordersReleased, 1);
}

TEST(VoiceNotes, OutcomesAtClose)
{
    // A row gives the starting note, the actions in the dialog, the way of closing and the outcome
    // expected for the event and for the old file.
    struct Case {
        const char* name;
        bool hasNote;
        std::function<void(VoiceFixture&, EventVoiceNoteDialog*)> act;
        bool closeByTapOutside;
        enum { Unchanged, Cleared, NewRecording } expected;
        // The old file is written in every case, even when the event does not name it. With
        // hasNote false it must survive, because the dialog has no claim on it.
        bool oldFileKept;
    };
    const Case cases[] = {
        {"nothing pressed", true, [](VoiceFixture&, EventVoiceNoteDialog*) {}, false, Case::Unchanged, true},
        {"nothing pressed, no note", false, [](VoiceFixture&, EventVoiceNoteDialog*) {}, false, Case::Unchanged, true},
        {"delete then close", true,
         [](VoiceFixture&, EventVoiceNoteDialog* d) { QTest::mouseClick(d->deleteButton(), Qt::LeftButton); }, false,
         Case::Cleared, false},
        {"record over the note", true,
         [](VoiceFixture& f, EventVoiceNoteDialog* d) {
             // The first click starts a take, seen by its path in the log; the second one ends it.
             f.press(d->recordButton(), [&] { return f.audio->log.recordedInto.size() == 1; });
             f.press(d->recordButton(), [&] { return d->playButton()->isVisibleTo(d); });
         },
         false, Case::NewRecording, false},
        {"tap outside while recording", false,
         [](VoiceFixture& f, EventVoiceNoteDialog* d) {
             // Only one click, so the recording is still running when the dialog is closed; the
             // take must be finished and stored all the same.
             f.press(d->recordButton(), [&] { return d->recordButton()->iconName() == u"stop_circle"_qs; });
         },
         true, Case::NewRecording, true},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so that no database entry, log or autosave is carried over
        // from the one before.
        VoiceFixture f;
        const QString old = f.noteFile(u"note_1.m4a"_qs);
        if (c.hasNote)
            f.state->database.replace(0, f.state->database[0].copyWith({.audioNotePath = old}));
        // A copy made after the note is set and before the dialog opens, so the whole event can be
        // compared afterwards.
        const MatchEvent before = f.state->database[0];
        EventVoiceNoteDialog* dialog = f.open(0);
        ASSERT_NE(dialog, nullptr) << c.name;
        c.act(f, dialog);
        if (c.closeByTapOutside)
            dialog->tapOutside();
        else
            clickButton(dialog, u"Fermer"_qs);
        // The result of clickButton is not checked above; a button that was not found shows up
        // here as a timeout.
        ASSERT_TRUE(waitUntil([&] { return f.closed; })) << c.name;
        const MatchEvent& after = f.state->database[0];
        switch (c.expected) {
        case Case::Unchanged:
            EXPECT_EQ(after, before) << c.name;
            // Closing without a change must not cause a save either.
            EXPECT_FALSE(f.autosaveWritten()) << c.name;
            break;
        case Case::Cleared:
            EXPECT_FALSE(after.audioNotePath.has_value()) << c.name;
            EXPECT_TRUE(f.autosaveWritten()) << c.name;
            break;
        case Case::NewRecording:
            EXPECT_EQ(after.audioNotePath, f.audio->log.recordedInto.last()) << c.name;
            EXPECT_TRUE(QFileInfo::exists(*after.audioNotePath)) << c.name;
            EXPECT_TRUE(f.autosaveWritten()) << c.name;
            break;
        }
        EXPECT_EQ(QFileInfo::exists(old), c.oldFileKept) << c.name;
    }
}

TEST(VoiceNotes, AFormerNoteOutsideTheNotesFolderIsOnlyDropped)
{
    VoiceFixture f;
    QTemporaryDir elsewhere;
    // Same file name as the notes in the other tests, so only the folder sets it apart.
    const QString foreign = elsewhere.path() + u"/note_1.m4a"_qs;
    QFile file(foreign);
    // Opening for writing creates the empty file, which is all the existence check at the end
    // needs.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    f.state->database.replace(0, f.state->database[0].copyWith({.audioNotePath = foreign}));
    EventVoiceNoteDialog* dialog = f.open(0);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
    clickButton(dialog, u"Fermer"_qs);
    ASSERT_TRUE(waitUntil([&] { return f.closed; }));
    EXPECT_FALSE(f.state->database[0].audioNotePath.has_value());
    EXPECT_TRUE(QFileInfo::exists(foreign));
}

TEST(VoiceNotes, AnEventChangedOrGoneMeanwhile)
{
    // Changed under the dialog (here: its time corrected): the dialog's copy still names it,
    // and the new note replaces the former one on the event as it now stands.
    {
        VoiceFixture f;
        const QString old = f.noteFile(u"note_1.m4a"_qs);
        f.state->database.replace(0, f.state->database[0].copyWith({.audioNotePath = old}));
        EventVoiceNoteDialog* dialog = f.open(0);
        ASSERT_NE(dialog, nullptr);
        f.press(dialog->recordButton(), [&] { return f.audio->log.recordedInto.size() == 1; });
        f.press(dialog->recordButton(), [&] { return dialog->playButton()->isVisibleTo(dialog); });
        // Only the time changes, and the entry still names the old note. The outcome must combine
        // both edits: 13 s from here and the new path from the dialog.
        f.state->database.replace(0, f.state->database[0].copyWith({.timestamp = 13s}));
        clickButton(dialog, u"Fermer"_qs);
        ASSERT_TRUE(waitUntil([&] { return f.closed; }));
        EXPECT_EQ(f.state->database[0].audioNotePath, f.audio->log.recordedInto.last());
        EXPECT_EQ(f.state->database[0].timestamp, 13s);
        EXPECT_TRUE(QFileInfo::exists(f.audio->log.recordedInto.last()));
        // The event now names the new recording, so the file it replaced is removed.
        EXPECT_FALSE(QFileInfo::exists(old));
    }
    // Taken back under the dialog: the note has no event to go to and is named by nothing;
    // the former note is left as the taking back left it.
    {
        VoiceFixture f;
        const QString old = f.noteFile(u"note_1.m4a"_qs);
        // The note goes on the last event, since takeLast() below removes that one.
        f.state->database.replace(1, f.state->database[1].copyWith({.audioNotePath = old}));
        EventVoiceNoteDialog* dialog = f.open(1);
        ASSERT_NE(dialog, nullptr);
        f.press(dialog->recordButton(), [&] { return f.audio->log.recordedInto.size() == 1; });
        f.press(dialog->recordButton(), [&] { return dialog->playButton()->isVisibleTo(dialog); });
        f.state->database.takeLast();
        clickButton(dialog, u"Fermer"_qs);
        ASSERT_TRUE(waitUntil([&] { return f.closed; }));
        ASSERT_EQ(f.state->database.size(), 1);
        // Guards against the note landing on the event that is left.
        EXPECT_FALSE(f.state->database[0].audioNotePath.has_value());
        EXPECT_TRUE(QFileInfo::exists(old));
        // No event can name this recording any more, so its file must not stay behind.
        EXPECT_FALSE(QFileInfo::exists(f.audio->log.recordedInto.last()));
    }
}

TEST(VoiceNotes, TheNoteGoesToTheEventChosenAmongEqualOnes)
{
    // Two fouls by the same player with the clock stopped: equal events, two actions.
    VoiceFixture f;
    f.state->database = {makeEvent(12s, keys::home, 7, keys::foul), makeEvent(12s, keys::home, 7, keys::foul)};
    // Opens the second of the two; a search by equality alone would stop at index 0 and put the
    // note on the wrong action.
    EventVoiceNoteDialog* dialog = f.open(1);
    ASSERT_NE(dialog, nullptr);
    f.press(dialog->recordButton(), [&] { return f.audio->log.recordedInto.size() == 1; });
    f.press(dialog->recordButton(), [&] { return dialog->playButton()->isVisibleTo(dialog); });
    clickButton(dialog, u"Fermer"_qs);
    ASSERT_TRUE(waitUntil([&] { return f.closed; }));
    EXPECT_FALSE(f.state->database[0].audioNotePath.has_value());
    EXPECT_EQ(f.state->database[1].audioNotePath, f.audio->log.recordedInto.last());
}

TEST(VoiceNotes, FailuresLeaveTheDialogAsItWas)
{
    VoiceFixture f;
    // Both failures are set before the dialog opens, so its first attempt to record or play
    // already meets them.
    f.audio->failRecorderStart = true;
    f.audio->failPlayback = true;
    const QString old = f.noteFile(u"note_1.m4a"_qs);
    f.state->database.replace(1, f.state->database[1].copyWith({.audioNotePath = old}));
    EventVoiceNoteDialog* dialog = f.open(1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(visibleLabelTexts(dialog).join(u'|').contains(u" \u00b7 Banc"_qs));
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    QTest::mouseClick(dialog->playButton(), Qt::LeftButton);
    // A failure changes nothing that could be waited for, so a fixed pause gives any late reaction
    // time to show.
    QTest::qWait(30);
    // This icon stands for a stored note at rest: the failed start has neither left the button in
    // its recording state nor dropped the note.
    EXPECT_EQ(dialog->recordButton()->iconName(), u"check_circle"_qs);
    EXPECT_EQ(dialog->playButton()->toolTip(), u"\u00c9couter"_qs);
    clickButton(dialog, u"Fermer"_qs);
    ASSERT_TRUE(waitUntil([&] { return f.closed; }));
    EXPECT_EQ(f.state->database[1].audioNotePath, old);
}

// Uses the plain StateFixture, because VoiceFixture would install the fake audio.
TEST(VoiceNotes, WithoutAudioServicesTheDialogStillCloses)
{
    StateFixture fixture;
    FakeServices services; // nothing registered
    fixture.state->database = {makeEvent(1s, keys::home, 3, keys::goal)};
    bool closed = false;
    // The captures live in the lambda object and not in the coroutine frame, so the lambda has a
    // name that outlasts the coroutine; calling a temporary would leave them dangling after the
    // first suspension.
    auto run = [&]() -> QCoro::Task<> {
        co_await fixture.state->showEventVoiceNoteDialog(fixture.state->database[0]);
        closed = true;
    };
    run();
    auto* dialog = qobject_cast<EventVoiceNoteDialog*>(waitForDialog(u"Note vocale"_qs));
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    QTest::qWait(20);
    // The microphone icon means no note and no recording, so the click had no effect.
    EXPECT_EQ(dialog->recordButton()->iconName(), u"mic"_qs);
    clickButton(dialog, u"Fermer"_qs);
    // Also keeps the locals alive until the coroutine has made its last write to closed.
    ASSERT_TRUE(waitUntil([&] { return closed; }));
}
