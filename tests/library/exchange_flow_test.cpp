// Exporting a saved match to the share sheet and importing received files into the library,
// with fake platform services.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/file_io.h"
#include "fakes/fake_services.h"
#include "library/match_library.h"
#include "support/log_capture.h"
#include "support/fifo_watchdog.h"
#include "support/state_fixture.h"
#include "support/test_files.h"
#include "support/test_support.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

// For a file that cannot be read as a JSON object; kNotKnown below is for an object that reads
// well but holds no list under "database".
const QString kNotValid = u"Ce fichier ne ressemble pas à un export de match Kelvoran valide."_qs;
const QString kNotKnown = u"Ce fichier n'est pas reconnu comme un export de match Kelvoran."_qs;
const QString kImported = u"Match importé. Associez la vidéo reçue si besoin depuis le menu du match."_qs;

// Lets a test act as the user: it queues the picker's answer, runs the flow to its end, then looks
// at the library folder, the share sheet's recorded calls and the messages shown. Each test gets a
// new fixture object, so the list of messages starts empty.
class ExchangeFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(received.isValid());
        services.folders(fixture.dataDir.path());
        picker = &services.filePicker();
        share = &services.shareSheet();
        // Messages are collected in the order they are shown, so a test can compare the whole list
        // and notice one too many.
        QObject::connect(fixture.state.get(), &MainScreenState::snackbarRequested,
                         [this](const SnackbarMessage& message) { snackbars.append(message.text); });
    }

    MainScreenState& state() { return *fixture.state; }

    QString writeReceived(const QString& name, const QByteArray& bytes)
    {
        return writeTestFile(received.filePath(name), bytes);
    }

    // Runs the import of the file the picker answers with; its result.
    bool importFile(const std::optional<QString>& path)
    {
        // The answer must be queued before the flow starts, as the flow asks for it on its way. No
        // value stands for a cancelled dialog.
        picker->answers.push_back(path);
        std::optional<bool> result;
        keep(state().importMatch(), &result);
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
        return result.value_or(false);
    }

    // The task is taken by value and so lives in this coroutine's frame until it is done, although
    // importFile drops the task returned. The pointer aims at a local of importFile, which waits
    // for the write.
    static QCoro::Task<> keep(QCoro::Task<bool> flow, std::optional<bool>* result)
    {
        *result = co_await std::move(flow);
    }

    QStringList libraryFiles() const
    {
        return QDir(fixture.path(u"saved_matches"_qs)).entryList(QDir::Files, QDir::Name);
    }

    // A match in the library, saved the way the running match is saved.
    QString saveMatch(const QString& label)
    {
        state().homeNameField.setText(u"QJX Mervaux"_qs);
        state().awayNameField.setText(u"Orvanne"_qs);
        state().isMatchStarted = true;
        state().homeScore = 3;
        const auto id = state().saveMatchToLibrary(std::nullopt);
        EXPECT_TRUE(id.has_value());
        if (!label.isEmpty()) {
            EXPECT_TRUE(state().renameSavedMatch(*id, label));
        }
        return id.value_or(QString());
    }

    // Members are built from top to bottom and destroyed in reverse, so the services are there
    // before the state is made and outlive it.
    FakeServices services;
    FakeFilePicker* picker = nullptr;
    FakeShareSheet* share = nullptr;
    StateFixture fixture;
    QTemporaryDir received;
    QStringList snackbars;
};

} // namespace

TEST_F(ExchangeFlow, ExportWritesTheRecordAndSharesItWithSubjectAndText)
{
    saveMatch(u"Mervaux – Orvanne, J5"_qs);
    const QList<SavedMatchRecord> records = state().listSavedMatches();
    ASSERT_EQ(records.size(), 1);
    auto task = state().exportMatch(records.first());
    ASSERT_TRUE(waitUntil([&] { return task.isReady(); }));
    ASSERT_EQ(share->calls.size(), 1);
    // The label gives the name: " – " and ", " each become one underscore. The subject keeps the
    // label as typed.
    const QString path = QDir::tempPath() + u"/kelvoran_Mervaux_Orvanne_J5.json"_qs;
    EXPECT_EQ(share->calls.first().paths, QStringList{path});
    EXPECT_EQ(share->calls.first().subject, u"Match Kelvoran — Mervaux – Orvanne, J5"_qs);
    EXPECT_EQ(share->calls.first().text, u"Match Kelvoran à importer (dans l'appli : Mes matchs → Importer un match)."_qs);
    // The exported file holds the same bytes as the library's own, so nothing is rewritten on the
    // way out; the id and the save date change at import.
    EXPECT_EQ(readWholeFile(path), readWholeFile(fixture.path(u"saved_matches/"_qs + *records.first().savedMatchId() + u".json"_qs)));
    EXPECT_TRUE(snackbars.isEmpty());

    // Importing it back adds a second record; the first is untouched.
    const QStringList before = libraryFiles();
    const QByteArray original = *readWholeFile(fixture.path(u"saved_matches/"_qs + before.first()));
    EXPECT_TRUE(importFile(path));
    EXPECT_EQ(snackbars, QStringList{kImported});
    const QStringList after = libraryFiles();
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(readWholeFile(fixture.path(u"saved_matches/"_qs + before.first())), original);
    const QList<SavedMatchRecord> listed = state().listSavedMatches();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_NE(listed.first().savedMatchId(), records.first().savedMatchId()); // the import sorts first
    EXPECT_EQ(listed.first().label(), u"Mervaux – Orvanne, J5"_qs);
    // The creation date travels with the record, unlike the id and the save date, which the import
    // replaces.
    EXPECT_EQ(listed.first().text("createdAt"), records.first().text("createdAt"));
}

TEST_F(ExchangeFlow, FailedExportIsReported)
{
    saveMatch(QString());
    // Set before the export starts. The error must end as a message, with the fake's own text
    // after the colon, and the task must still finish.
    share->fail = true;
    auto task = state().exportMatch(state().listSavedMatches().first());
    ASSERT_TRUE(waitUntil([&] { return task.isReady(); }));
    EXPECT_EQ(snackbars, QStringList{u"Export impossible : share failed"_qs});
}

TEST_F(ExchangeFlow, ReceivedFilesAreRefusedWithTheirMessage)
{
    // The extension is judged before the content: match.txt holds a record that would be accepted
    // under a .json name. Then the content must be a JSON object, so a list, a bare string, cut
    // text, an empty file and 5000 nested brackets share one message. Last comes the "database"
    // list; null does not count as one here, though prepareImportedRecord alone lets it through.
    const struct {
        QString file;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {u"match.txt"_qs, "{\"database\":[]}", u"Sélectionne le fichier .json généré par \"Exporter le match\" (pas un autre document)."_qs},
        {u"list.json"_qs, "[{\"database\":[]}]", kNotValid},
        {u"broken.json"_qs, "{\"database\":[", kNotValid},
        {u"text.json"_qs, "\"database\"", kNotValid},
        {u"deep.json"_qs, QByteArray(5000, '['), kNotValid},
        {u"empty.json"_qs, "", kNotValid},
        {u"other.json"_qs, "{\"id\":\"x\",\"label\":\"x\",\"colorValue\":1}", kNotKnown},
        {u"null.json"_qs, "{\"database\":null,\"homeName\":\"A\"}", kNotKnown},
    };
    for (const auto& c : cases) {
        snackbars.clear();
        EXPECT_FALSE(importFile(writeReceived(c.file, c.bytes))) << c.file.toStdString();
        EXPECT_EQ(snackbars, QStringList{c.message}) << c.file.toStdString();
    }
    snackbars.clear();
    // Cancelling says nothing: the one message found below belongs to the file that is gone.
    EXPECT_FALSE(importFile(std::nullopt)); // cancelled
    EXPECT_FALSE(importFile(received.filePath(u"gone.json"_qs)));
    EXPECT_EQ(snackbars, QStringList{kNotValid});
    EXPECT_TRUE(libraryFiles().isEmpty());
}

TEST_F(ExchangeFlow, RecordWithOnlyEventsIsAcceptedAndListedWithDefaults)
{
    EXPECT_TRUE(importFile(writeReceived(u"MATCH.JSON"_qs, "{\"database\":[]}")));
    EXPECT_EQ(snackbars, QStringList{kImported});
    const QList<SavedMatchRecord> listed = state().listSavedMatches();
    ASSERT_EQ(listed.size(), 1);
    const SavedMatchRecord& r = listed.first();
    ASSERT_TRUE(r.savedMatchId().has_value());
    EXPECT_TRUE(MatchLibrary::isValidId(*r.savedMatchId()));
    EXPECT_EQ(libraryFiles(), QStringList{*r.savedMatchId() + u".json"_qs});
    EXPECT_EQ(r.title(), u"Mon équipe – Adversaire"_qs);
    EXPECT_EQ(r.eventCount(), 0);
    EXPECT_FALSE(r.hasVideo());
    EXPECT_FALSE(state().formatSavedDate(r.savedOrCreatedAt()).isEmpty());
    // The two keys added at import follow the received one, and the defaults shown above, such as
    // the title, are not written into the record.
    const QStringList keys = [&] {
        QStringList k;
        for (const auto& entry : r.object())
            k.append(QString::fromUtf8(entry.key().data(), qsizetype(entry.key().size())));
        return k;
    }();
    EXPECT_EQ(keys, (QStringList{u"database"_qs, u"savedMatchId"_qs, u"savedAt"_qs}));

    // Reopening it asks for lists it lacks: the user is told and the running match stays.
    state().homeScore = 5;
    // The 5 marks the running match: a reopen that changed the state before checking the record
    // could overwrite it.
    state().reopenSavedMatch(r, false);
    EXPECT_EQ(state().homeScore, 5);
    EXPECT_EQ(snackbars.last(), u"Ce match ne peut pas être ouvert : son fichier est illisible."_qs);
}

TEST_F(ExchangeFlow, HostileRecordIsStoredUnderANewIdInsideTheLibrary)
{
    const QString victim = received.filePath(u"victim.json"_qs);
    const QString outsideNote = received.filePath(u"note.m4a"_qs);
    writeTestFile(outsideNote, "note");
    // The received id is a path that climbs upwards, so it must not become part of a file name.
    // The first note path names a file that does exist, so it has to be cleared for where it lies
    // and not for being absent.
    const QByteArray bytes = (u"{\"savedMatchId\":\"../../"_qs + received.path() + u"/victim\",\"database\":[{\"timestampMs\":0,"
                              u"\"team\":\"HOME\",\"playerNumber\":7,\"actionTitle\":\"x\",\"audioNotePath\":\""_qs
                              + outsideNote + u"\"}],\"sequences\":[{\"audioNotePath\":\"/etc/passwd\"}]}"_qs)
                                 .toUtf8();
    EXPECT_TRUE(importFile(writeReceived(u"evil.json"_qs, bytes)));
    EXPECT_FALSE(QFile::exists(victim));
    const QList<SavedMatchRecord> listed = state().listSavedMatches();
    ASSERT_EQ(listed.size(), 1);
    const QString id = *listed.first().savedMatchId();
    EXPECT_TRUE(id.startsWith(u"match_"_qs));
    EXPECT_EQ(libraryFiles(), QStringList{id + u".json"_qs});
    const auto& stored = listed.first().object();
    EXPECT_TRUE(stored.at("database").as_array().at(0).at("audioNotePath").is_null());
    EXPECT_TRUE(stored.at("sequences").as_array().at(0).at("audioNotePath").is_null());
    EXPECT_TRUE(QFile::exists(outsideNote));
}

TEST_F(ExchangeFlow, UnwritableLibraryReportsTheFailure)
{
    LogCapture log;
    // The library folder is a file: nothing can be written into it.
    QDir(fixture.dataDir.path()).rmdir(u"saved_matches"_qs);
    // A file in the folder's place also stops a user with full rights, whom permission bits would
    // let through.
    writeTestFile(fixture.path(u"saved_matches"_qs), "");
    EXPECT_FALSE(importFile(writeReceived(u"m.json"_qs, "{\"database\":[]}")));
    EXPECT_EQ(snackbars, QStringList{u"Import impossible."_qs});
    EXPECT_TRUE(log.contains(u"Import bibliothèque échoué : "_qs));
}

TEST_F(ExchangeFlow, AFifoPickedUnderAJsonNameIsRefusedWithoutWaiting)
{
    // Opening a FIFO to read normally blocks until some writer opens it, and its .json name gets
    // it past the extension check. The import must therefore turn it down without such a wait.
    FifoWatchdog fifo(received.filePath(u"x.json"_qs));
    ASSERT_TRUE(fifo.made());
    EXPECT_FALSE(importFile(fifo.path()));
    fifo.stop();
    EXPECT_FALSE(fifo.fired()) << "the import waited for a writer of the FIFO";
    EXPECT_EQ(snackbars, QStringList{kNotValid});
    EXPECT_TRUE(libraryFiles().isEmpty());
}

// A received record's video path names a file of the sender's machine; here the same path may
// name one of the receiver's own videos, which "Exporter le match" would then send on.
TEST_F(ExchangeFlow, AReceivedVideoPathIsDroppedSoExportSendsNoVideoOfThisMachine)
{
    // The file exists, has a video extension, and the record is not in live mode: with the path
    // kept, the export would attach it.
    const QString ownVideo = writeReceived(u"famille.mp4"_qs, "video");
    json::bj::object record;
    record["database"] = json::bj::array();
    record["lastLocalVideoPath"] = json::toJsonString(ownVideo);
    record["isLiveMode"] = false;
    EXPECT_TRUE(importFile(writeReceived(u"recu.json"_qs, json::serialize(record))));
    const QList<SavedMatchRecord> listed = state().listSavedMatches();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_TRUE(listed.first().object().at("lastLocalVideoPath").is_null());
    EXPECT_FALSE(listed.first().hasVideo());

    auto task = state().exportMatch(listed.first());
    ASSERT_TRUE(waitUntil([&] { return task.isReady(); }));
    ASSERT_EQ(share->calls.size(), 1);
    EXPECT_EQ(share->calls.first().paths.size(), 1);
    EXPECT_FALSE(share->calls.first().paths.contains(ownVideo));
    EXPECT_TRUE(QFile::exists(ownVideo));
}

TEST_F(ExchangeFlow, NotePathsAreJudgedAndKeptInTheirResolvedForm)
{
    const QString notes = fixture.path(u"audio_notes"_qs);
    QDir().mkpath(notes + u"/sub"_qs);
    writeTestFile(notes + u"/note_1.m4a"_qs, "n");
    writeTestFile(received.filePath(u"secret.m4a"_qs), "s");
    // A link inside the folder that leads out of it: ".." after it climbs from where it leads.
    ASSERT_TRUE(QFile::link(received.path() + u"/deep/deeper"_qs, notes + u"/out"_qs));
    QDir().mkpath(received.path() + u"/deep/deeper"_qs);
    // As "out" leads to deep/deeper, out/../secret2.m4a names this file. Shortening the text first
    // would give secret2.m4a in the notes folder, which looks inside, so links must be followed
    // before ".." is applied.
    writeTestFile(received.path() + u"/deep/secret2.m4a"_qs, "s");
    // An empty stored value means the path must become null. A path that stays inside is stored
    // without ".", ".." and doubled slashes, so the absolute spellings of note_1.m4a end as one.
    // The folder itself is not a note, and a relative path is refused even when it seems to name
    // the folder.
    const struct {
        QString sent;
        std::optional<QString> stored;
    } cases[] = {
        {notes + u"/note_1.m4a"_qs, notes + u"/note_1.m4a"_qs},
        {notes + u"/./note_1.m4a"_qs, notes + u"/note_1.m4a"_qs},
        {notes + u"//note_1.m4a"_qs, notes + u"/note_1.m4a"_qs},
        {notes + u"/sub/../note_1.m4a"_qs, notes + u"/note_1.m4a"_qs},
        {notes + u"/note_2.m4a"_qs, notes + u"/note_2.m4a"_qs}, // not here (yet): still inside
        {notes + u"/../audio_notes/note_1.m4a"_qs, notes + u"/note_1.m4a"_qs},
        {notes + u"/../secret.m4a"_qs, std::nullopt},
        {notes + u"/out/../secret2.m4a"_qs, std::nullopt},
        {u"audio_notes/./note_1.m4a"_qs, std::nullopt},
        {notes, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent.toStdString());
        json::bj::object event;
        event["timestampMs"] = 0;
        event["team"] = "HOME";
        event["playerNumber"] = 7;
        event["actionTitle"] = "x";
        event["audioNotePath"] = json::toJsonString(c.sent);
        json::bj::object sequence;
        // The same path goes in as an event's note and as a sequence's, since both lists are
        // cleaned.
        sequence["audioNotePath"] = json::toJsonString(c.sent);
        json::bj::object record;
        record["database"] = json::bj::array{event};
        record["sequences"] = json::bj::array{sequence};
        // The library is emptied so that the listing below holds this case's record alone.
        for (const QString& file : libraryFiles())
            QFile::remove(fixture.path(u"saved_matches/"_qs + file));
        ASSERT_TRUE(importFile(writeReceived(u"m.json"_qs, json::serialize(record))));
        const QList<SavedMatchRecord> listed = state().listSavedMatches();
        ASSERT_EQ(listed.size(), 1);
        for (const json::bj::value* path : {&listed.first().object().at("database").as_array().at(0).at("audioNotePath"),
                                            &listed.first().object().at("sequences").as_array().at(0).at("audioNotePath")}) {
            // get_string() requires a string, so a path wrongly cleared is compared as empty text
            // and fails the check in the ordinary way.
            if (c.stored)
                EXPECT_EQ(path->is_string() ? json::toQString(path->get_string()) : QString(), *c.stored);
            else
                EXPECT_TRUE(path->is_null());
        }
    }
}
