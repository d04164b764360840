// Voice-note files that more than one stored match names: a match exported and imported back,
// the same file imported twice, a library record copied and reopened. Deleting a note in one
// of them, through the analysis screen or the voice-note dialog, must leave the file that
// another still plays.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "core/file_io.h"
#include "fakes/fake_audio.h"
#include "library/match_library.h"
#include "support/card_list_support.h"
#include "ui/pill_chip.h"
#include "video/analysis_screen.h"
#include "video/event_voice_note_dialog.h"
#include "video/note_file_support.h"
#include "video/playlist_test_support.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

namespace {

class SharedNotes : public PlaylistStateTest {
protected:
    void SetUp() override
    {
        PlaylistStateTest::SetUp();
        services.folders(fixture.dataDir.path());
        share = &services.shareSheet();
        audio = FakeAudio::install();
        sequenceNote = writeNoteFile(state()->appDataDir(), u"note_100.m4a"_qs);
        eventNote = writeNoteFile(state()->appDataDir(), u"note_200.m4a"_qs);
    }

    // A match with one event and one sequence, each with its note, saved into the library.
    QString saveMatchWithNotes()
    {
        state()->isMatchStarted = true;
        state()->homeNameField.setText(u"Mervaux"_qs);
        state()->awayNameField.setText(u"Orvanne"_qs);
        MatchEvent event{.timestamp = 12s, .team = u"HOME"_qs, .playerNumber = 7, .actionTitle = u"\U0001F7E2 But"_qs};
        event.audioNotePath = eventNote;
        state()->database = {event};
        state()->sequences = {VideoSequence{.id = u"seq_1"_qs, .label = u"D\u00e9fense"_qs, .startMs = 1000, .endMs = 9000,
                                            .audioNotePath = sequenceNote}};
        const std::optional<QString> id = state()->saveMatchToLibrary(std::nullopt);
        EXPECT_TRUE(id.has_value());
        return id.value_or(QString());
    }

    std::optional<SavedMatchRecord> record(const QString& id)
    {
        for (const SavedMatchRecord& r : state()->listSavedMatches()) {
            if (r.libraryId() == id)
                return r;
        }
        return std::nullopt;
    }

    QStringList libraryIds()
    {
        QStringList ids;
        for (const SavedMatchRecord& r : state()->listSavedMatches())
            ids.append(*r.libraryId());
        return ids;
    }

    // Through the import flow, with the file the picker answers; the new record's id.
    QString importBack(const QString& file)
    {
        const QStringList before = libraryIds();
        picker->answers.push_back(file);
        bool done = false;
        keep(state()->importMatch(), &done);
        EXPECT_TRUE(waitUntil([&] { return done; }));
        for (const QString& id : libraryIds()) {
            if (!before.contains(id))
                return id;
        }
        ADD_FAILURE() << "nothing imported";
        return QString();
    }

    QString exportRecord(const QString& id)
    {
        auto task = state()->exportMatch(*record(id));
        EXPECT_TRUE(waitUntil([&] { return task.isReady(); }));
        return share->calls.isEmpty() ? QString() : share->calls.last().paths.value(0);
    }

    static QCoro::Task<> keep(QCoro::Task<bool> flow, bool* done)
    {
        co_await std::move(flow);
        *done = true;
    }

    static QCoro::Task<> keep(QCoro::Task<> flow, bool* done)
    {
        co_await std::move(flow);
        *done = true;
    }

    // As the library screen's "Continuer" does: the match on screen is that record.
    void reopen(const QString& id)
    {
        state()->resetMatch();
        state()->reopenSavedMatch(*record(id), false);
        ASSERT_EQ(state()->sequences.size(), 1);
    }

    // The delete button of the sequence's card on the analysis screen.
    void deleteSequenceOnScreen()
    {
        state()->openAnalysis();
        auto* analysis = dynamic_cast<AnalysisScreen*>(navigator.top());
        ASSERT_NE(analysis, nullptr);
        QTest::mouseClick(analysis->tabChips()[1], Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(tapCardButton(analysis->sequenceList(), 0, AnalysisScreen::deleteButton));
        ASSERT_TRUE(waitUntil([&] { return state()->sequences.isEmpty(); }));
    }

    // "Supprimer" then "Fermer" in the voice-note dialog of the first event.
    void deleteEventNoteInDialog()
    {
        bool done = false;
        keep(state()->showEventVoiceNoteDialog(state()->database[0]), &done);
        auto* dialog = qobject_cast<EventVoiceNoteDialog*>(waitForDialog(u"Note vocale"_qs));
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->deleteButton(), Qt::LeftButton);
        ASSERT_TRUE(clickButton(dialog, u"Fermer"_qs));
        ASSERT_TRUE(waitUntil([&] { return done; }));
        ASSERT_FALSE(state()->database[0].audioNotePath.has_value());
    }

    bool libraryFileNames(const QString& id, const QString& note)
    {
        return readWholeFile(MatchLibrary(state()->appDataDir()).fileOf(id)).value_or(QByteArray()).contains(note.toUtf8());
    }

    FakeShareSheet* share = nullptr;
    std::shared_ptr<FakeAudio> audio;
    QString sequenceNote;
    QString eventNote;
};

TEST_F(SharedNotes, AMatchImportedBackKeepsTheNotesItsOriginalStillPlays)
{
    const QString original = saveMatchWithNotes();
    const QString copy = importBack(exportRecord(original));
    ASSERT_NE(copy, original);
    reopen(copy);

    deleteSequenceOnScreen();
    deleteEventNoteInDialog();
    EXPECT_TRUE(QFileInfo::exists(sequenceNote)) << "the original match still names it";
    EXPECT_TRUE(QFileInfo::exists(eventNote)) << "the original match still names it";
    EXPECT_TRUE(libraryFileNames(original, sequenceNote));
    EXPECT_TRUE(libraryFileNames(original, eventNote));
}

TEST_F(SharedNotes, TheSameFileImportedTwiceKeepsItsNotesUntilTheLastGoes)
{
    const QString original = saveMatchWithNotes();
    const QString exchange = exportRecord(original);
    ASSERT_TRUE(MatchLibrary(state()->appDataDir()).remove(original));
    const QString first = importBack(exchange);
    const QString second = importBack(exchange);
    ASSERT_EQ(libraryIds().size(), 2);

    reopen(first);
    deleteSequenceOnScreen();
    EXPECT_TRUE(QFileInfo::exists(sequenceNote)) << "the second import still names it";
    EXPECT_FALSE(libraryFileNames(first, sequenceNote));
    // Then the second lets it go too.
    reopen(second);
    deleteSequenceOnScreen();
    EXPECT_FALSE(QFileInfo::exists(sequenceNote));
}

TEST_F(SharedNotes, ACopiedRecordReopenedLeavesTheNotesOfTheRecordItCameFrom)
{
    const QString original = saveMatchWithNotes();
    // A copy of the file under another name: it gets an id of its own at its next save.
    const MatchLibrary library(state()->appDataDir());
    ASSERT_TRUE(QFile::copy(library.fileOf(original), library.fileOf(u"match_1"_qs)));
    reopen(u"match_1"_qs);
    deleteEventNoteInDialog();
    EXPECT_TRUE(QFileInfo::exists(eventNote));
    EXPECT_TRUE(libraryFileNames(original, eventNote));
}

// The usual flow: the match reopened from its own record. That record names the note until the
// match is saved into it again; the note still goes at once, and the record no longer names it.
TEST_F(SharedNotes, TheMatchReopenedFromItsOwnRecordDeletesItsNote)
{
    const QString original = saveMatchWithNotes();
    reopen(original);
    deleteSequenceOnScreen();
    EXPECT_FALSE(QFileInfo::exists(sequenceNote));
    EXPECT_FALSE(libraryFileNames(original, sequenceNote));
    deleteEventNoteInDialog();
    EXPECT_FALSE(QFileInfo::exists(eventNote));
    EXPECT_FALSE(libraryFileNames(original, eventNote));
    EXPECT_EQ(libraryIds(), QStringList{original});
}

} // namespace
