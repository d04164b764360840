// No match is ever lost: full disks, read-only folders, odd numbers and odd files, through
// the state's own operations.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <climits>
#include <cstdint>

#include <sys/stat.h>
#include <unistd.h>

#include "core/file_io.h"
#include "fakes/fake_services.h"
#include "library/match_library.h"
#include "library/match_snapshot.h"
#include "recording/recording_test_support.h"
#include "support/disk_faults.h"
#include "support/log_capture.h"
#include "support/state_fixture.h"
#include "support/test_support.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

namespace {

// Builds one recognisable action per number: goal(1) stands at 31 s with player 2, and player
// numbers wrap within 1 to 16, so goal(16) is player 1 again.
MatchEvent goal(int number)
{
    MatchEvent e = makeEvent(30s + std::chrono::seconds(number), QStringLiteral("HOME"), number % 16 + 1,
                             QStringLiteral("\U0001F7E2 But"));
    // The number-range test looks for this exact value in the encoded text and swaps it for 1e400,
    // so a change here has to be made there too.
    e.shotX = 0.123456;
    e.shotY = 0.5;
    return e;
}

// Puts the state in mid-match by setting its fields directly; nothing reaches the disk until the
// test calls persistState(). The actions are appended to what the database already holds, so a
// test that starts a second match goes through returnToHome() or resetMatch() first.
void startMatch(MainScreenState& s, int events)
{
    s.homeNameField.setText(QStringLiteral("Mervaux"));
    s.awayNameField.setText(QStringLiteral("Orvanne"));
    s.isMatchStarted = true;
    for (int i = 0; i < events; ++i)
        s.database.append(goal(i));
    s.homeScore = events;
}

// Unpacks the first argument of each recorded signal, in the order of emission, which lets the
// tests tell the autosave's message from the one that follows it by index.
QList<SnackbarMessage> messages(const QSignalSpy& spy)
{
    QList<SnackbarMessage> found;
    for (const QList<QVariant>& call : spy)
        found.append(call.at(0).value<SnackbarMessage>());
    return found;
}

// Both halves count: the red background marks an error, and persistent() separates a warning that
// stays up from a passing one.
bool isPersistentFailure(const SnackbarMessage& message)
{
    return message.background == snackbarColors::errorRed && message.persistent();
}

// Hidden files are included so that a record under a dotted name would be counted as well.
// Temporary files end in .tmp, so the filter leaves them out.
QStringList libraryFiles(const MainScreenState& s)
{
    return QDir(s.savedMatchesDir()).entryList({QStringLiteral("*.json")}, QDir::Files | QDir::Hidden);
}

// Decodes the whole snapshot instead of searching the text, so a torn file fails the test. A
// missing or malformed file throws here; it does not count as 0 actions.
int eventsIn(const QString& path)
{
    return static_cast<int>(MatchSnapshot::fromJson(json::parse(readWholeFile(path).value())).database.size());
}

// Writes straight into the target, truncating what was there, to plant content the app would not
// produce itself. The ASSERT leaves just this helper, which is why it returns void; the calling
// test carries on after a failure.
void writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Drops the closing brace of an encoded one-action match, adds the raw text and closes it again.
// The extra keys therefore start with a comma: ',"label":"AAAA"' turns {...} into
// {...,"label":"AAAA"}. An empty string gives the plain record. Being raw text, it can hold ids of
// the wrong type or form.
QByteArray recordBytes(const QString& extraKeys)
{
    MatchSnapshot snapshot;
    snapshot.isMatchStarted = true;
    snapshot.homeName = QStringLiteral("Mervaux");
    snapshot.opponentName = QStringLiteral("Orvanne");
    snapshot.database = {goal(1)};
    QByteArray bytes = json::serialize(snapshot.toJson(QStringLiteral("2026-03-07T09:05:41.123")));
    bytes.chop(1);
    return bytes + extraKeys.toUtf8() + '}';
}

} // namespace

// A full disk: the last good autosave stays whole, no empty record appears, the user is told
// once, and the next successful write clears that.
TEST(DataSafety, AFullDiskKeepsTheLastGoodFilesAndTellsTheUser)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    QSignalSpy snackbars(&s, &MainScreenState::snackbarRequested);
    startMatch(s, 20);
    s.persistState();
    s.flushAutosave();
    // These bytes hold 20 actions and are the reference for what has to survive the failed writes
    // below.
    const QByteArray good = readWholeFile(s.autosaveFile()).value();
    (void)s.savedMatchesDir();
    {
        // A snapshot of twenty actions does not fit in 1024 bytes, so every write in this block
        // fails. The limit ends with the scope, which the successful write further down depends
        // on.
        const FileSizeLimit full(1024);
        s.database.append(goal(21));
        s.persistState();
        // Flushed after each action so that two separate writes fail; submitted back to back, the
        // first snapshot could be skipped in favour of the newer one.
        s.flushAutosave();
        s.database.append(goal(22));
        s.persistState();
        s.flushAutosave();
        s.saveCurrentMatchToLibrary(false);
    }
    EXPECT_EQ(readWholeFile(s.autosaveFile()), good);
    EXPECT_EQ(libraryFiles(s), QStringList());
    const QList<SnackbarMessage> shown = messages(snackbars);
    // Three failed writes give two messages: both autosave failures share the first, and the
    // library save adds its own.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(isPersistentFailure(shown[0])) << shown[0].text.toStdString();
    EXPECT_EQ(shown[1].text, QStringLiteral("La sauvegarde a \u00e9chou\u00e9."));
    // A failed save must not leave an id behind, as no record exists under it.
    EXPECT_FALSE(s.savedMatchId.has_value());

    s.persistState();
    s.flushAutosave();
    // 20 + 2: the actions recorded while the disk was full stayed in memory and land with the
    // first write that succeeds.
    EXPECT_EQ(eventsIn(s.autosaveFile()), 22);
    {
        const FileSizeLimit full(1024);
        s.persistState();
        s.flushAutosave();
    }
    EXPECT_EQ(snackbars.size(), 3); // shown again after a write had succeeded
}

// The same promise on a file system that really runs out of room, instead of a limit on file size.
// It needs the right to mount, and is skipped without it.
TEST(DataSafety, AFullTmpfsKeepsTheAutosave)
{
    SmallTmpfs disk("128k");
    if (!disk.mounted())
        GTEST_SKIP() << "no permission to mount a tmpfs here";
    // Declared after the disk, so the state and its pending writes are gone before the disk object
    // is destroyed.
    MainScreenState s;
    s.appDataDirectory = disk.path();
    startMatch(s, 20);
    s.persistState();
    s.flushAutosave();
    const QByteArray good = readWholeFile(s.autosaveFile()).value();
    // 2,020 actions in 128 KiB would leave about 65 bytes each, less than the keys and values of
    // one action take, so this snapshot cannot fit.
    for (int i = 0; i < 2000; ++i)
        s.database.append(goal(i));
    s.persistState();
    s.flushAutosave();
    EXPECT_EQ(readWholeFile(s.autosaveFile()), good);
}

// The measured loss: 118 events, a full disk, then "Retour à l'accueil".
TEST(DataSafety, ReturningHomeWithAFullDiskKeepsTheMatchInTheLibrary)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    QSignalSpy snackbars(&s, &MainScreenState::snackbarRequested);
    startMatch(s, 118);
    s.persistState();
    // The complete autosave has to be on disk before the limit applies: it is the copy the library
    // record is made from.
    s.flushAutosave();
    {
        const FileSizeLimit full(1024);
        // No new file of this size can be written here, so the 118 actions can reach the library
        // only by the existing autosave being moved there.
        s.returnToHome();
    }
    EXPECT_FALSE(s.isMatchStarted);
    EXPECT_FALSE(QFileInfo::exists(s.autosaveFile()));
    const QList<SavedMatchRecord> records = s.listSavedMatches();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.first().eventCount(), 118);
    // The match was kept, yet the user still hears that the normal save failed.
    ASSERT_EQ(snackbars.size(), 1);
    EXPECT_TRUE(isPersistentFailure(messages(snackbars).first()));

    // It opens and saves like any other record.
    s.reopenSavedMatch(records.first(), false);
    EXPECT_EQ(s.database.size(), 118);
    EXPECT_EQ(s.savedMatchId, std::nullopt); // the file carries no id of its own
    s.saveCurrentMatchToLibrary(true);
    // With no id to overwrite, the save adds a record of its own beside the rescued file: 1 + 1.
    EXPECT_EQ(libraryFiles(s).size(), 2);
}

TEST(DataSafety, EndingAMatchWithAFullDiskKeepsIt)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    startMatch(s, 12);
    s.persistState();
    s.flushAutosave();
    // Held by pointer so that it spans the whole chain of dialogs and can be lifted at a chosen
    // point, without a scope around the dialog variables.
    auto limit = std::make_unique<FileSizeLimit>(1024);
    s.endMatch();
    ASSERT_TRUE(clickButton(waitForDialog(QStringLiteral("Fin du match ?")), QStringLiteral("Terminer le match")));
    AppDialog* exportDialog = waitForDialog(QStringLiteral("Exporter le match ?"));
    ASSERT_NE(exportDialog, nullptr);
    // In a normal ending this dialog comes before the export one. Once the export dialog is open
    // its turn has passed, so a look without waiting is enough.
    EXPECT_EQ(waitForDialog(QStringLiteral("Match sauvegard\u00e9"), 0), nullptr);
    ASSERT_TRUE(clickButton(exportDialog, QStringLiteral("Passer")));
    ASSERT_TRUE(clickButton(waitForDialog(QStringLiteral("Et maintenant ?")), QStringLiteral("Nouveau match")));
    // The match is closed through the event loop after the last click, so the state is polled.
    ASSERT_TRUE(waitUntil([&] { return !s.isMatchStarted; }));
    limit.reset();
    const QList<SavedMatchRecord> records = s.listSavedMatches();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.first().eventCount(), 12);
}

// Where nothing can be written at all, the autosave stays in place for the recovery offer.
TEST(DataSafety, AReadOnlyFolderKeepsTheAutosave)
{
    SmallTmpfs disk("1m");
    if (!disk.mounted())
        GTEST_SKIP() << "no permission to mount a tmpfs here";
    QWidget window;
    window.show();
    MainScreenState s;
    s.appDataDirectory = disk.path();
    s.attachView(&window);
    QSignalSpy snackbars(&s, &MainScreenState::snackbarRequested);
    startMatch(s, 30);
    s.persistState();
    s.flushAutosave();
    (void)s.savedMatchesDir();
    // The good autosave and the library folder exist before this point, so what fails afterwards
    // is the writing into them.
    ASSERT_TRUE(disk.makeReadOnly());
    s.database.append(goal(31));
    s.persistState();
    s.flushAutosave();
    s.returnToHome();
    EXPECT_FALSE(s.isMatchStarted);
    // 30 and not 31: the last action never reached the disk, and the file can be neither copied
    // nor moved out of a read-only folder.
    EXPECT_EQ(eventsIn(s.autosaveFile()), 30);
    const QList<SnackbarMessage> shown = messages(snackbars);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(isPersistentFailure(shown[0]));
    EXPECT_TRUE(isPersistentFailure(shown[1]));
    // The second message comes from returnToHome() and points to the next start, when the autosave
    // still in place can be recovered.
    EXPECT_TRUE(shown[1].text.contains(QStringLiteral("prochain d\u00e9marrage"))) << shown[1].text.toStdString();
}

TEST(DataSafety, TheAutosaveGoesOnlyOnceTheLibraryHoldsTheMatch)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    QSignalSpy snackbars(&s, &MainScreenState::snackbarRequested);
    startMatch(s, 3);
    s.persistState();
    s.flushAutosave();
    s.returnToHome();
    EXPECT_FALSE(QFileInfo::exists(s.autosaveFile()));
    EXPECT_EQ(libraryFiles(s).size(), 1);
    // The ordinary path is silent: the record is written, the autosave removed, and no message
    // shown.
    EXPECT_EQ(snackbars.size(), 0);

    // A match never written anywhere: the user learns it is lost.
    startMatch(s, 2);
    {
        // Much tighter than the 1024 bytes used elsewhere, because a match of two actions is
        // small. The first match's autosave is already gone, so there is no earlier file to fall
        // back on.
        const FileSizeLimit full(16);
        s.persistState();
        s.flushAutosave();
        s.returnToHome();
    }
    // Still the first match's record alone; the second left no empty or partial file.
    EXPECT_EQ(libraryFiles(s).size(), 1);
    const QList<SnackbarMessage> shown = messages(snackbars);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[1].text.contains(QStringLiteral("nulle part"))) << shown[1].text.toStdString();
}

// 1e400 in a record or an autosave: renaming, reopening and saving again keep the match readable.
TEST(DataSafety, NumbersBeyondTheDoubleRangeNeverMakeAMatchVanish)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    // The file name agrees with the "savedMatchId" added below, so the rename by "match_1" reaches
    // this file.
    const QString path = s.savedMatchesDir() + QStringLiteral("/match_1.json");
    MatchSnapshot snapshot;
    snapshot.isMatchStarted = true;
    snapshot.database = {goal(1)};
    // A coordinate different from the one in goal(), so that a drawing and an action each receive
    // an out-of-range number.
    DrawStroke stroke{QStringLiteral("arrow"), {QPointF(0.654321, 0.5)}, 0xFFFFFFFF, std::nullopt, std::nullopt};
    snapshot.annotations = {VideoAnnotation{QStringLiteral("a"), 0, {stroke}}};
    QByteArray bytes = json::serialize(snapshot.toJson(QStringLiteral("2026-03-07T09:05:41.123")));
    bytes.chop(1);
    // A third such number, negative and under an extra key, goes through the rename along with the
    // rest of the record.
    bytes += R"(,"extra":-1e400,"savedMatchId":"match_1","label":null,"createdAt":"2026-03-07T09:05:41.123"})";
    for (const double placeholder : {0.123456, 0.654321}) {
        // The encoder itself spells the number, since its text need not read 0.123456; the
        // assertion below catches a placeholder that would otherwise be left unreplaced.
        const QByteArray token = json::serialize(json::bj::value(placeholder));
        ASSERT_TRUE(bytes.contains(token)) << token.toStdString();
        bytes.replace(token, "1e400");
    }
    writeRaw(path, bytes);
    ASSERT_EQ(s.listSavedMatches().size(), 1);

    ASSERT_TRUE(s.renameSavedMatch(QStringLiteral("match_1"), QStringLiteral("J5")));
    const QList<SavedMatchRecord> records = s.listSavedMatches();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.first().label(), QStringLiteral("J5"));
    // A double ends near 1.8e308, so 1e400 can turn into an infinity, for which JSON has no
    // notation. The renamed file must still parse.
    EXPECT_NO_THROW(json::parse(readWholeFile(path).value()));

    s.reopenSavedMatch(records.first(), false);
    ASSERT_TRUE(s.isMatchStarted);
    ASSERT_EQ(s.annotations.size(), 1);
    s.database.append(goal(2));
    s.persistState();
    s.flushAutosave();
    // Written a second time unchanged, so that whatever the writer keeps from one snapshot to the
    // next is exercised with these numbers too.
    s.persistState();
    s.flushAutosave();
    EXPECT_NO_THROW(MatchSnapshot::fromJson(json::parse(readWholeFile(s.autosaveFile()).value())));
    EXPECT_EQ(eventsIn(s.autosaveFile()), 2);
}

// A copy of a record beside its original: each card acts on its own file.
TEST(DataSafety, CardsActOnTheFileTheyWereReadFrom)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    startMatch(s, 4);
    // Saving without an id creates a record and returns its id, which is also the file name
    // without ".json".
    const QString id = s.saveMatchToLibrary(std::nullopt).value();
    const QString original = s.savedMatchesDir() + u'/' + id + QStringLiteral(".json");
    const QByteArray originalBytes = readWholeFile(original).value();
    const QString copy = s.savedMatchesDir() + u'/' + id + QStringLiteral("_sauvegarde.json");
    auto copyRecord = [&]() -> SavedMatchRecord {
        // Planted afresh on each call, as the steps below delete or rename it. It is then picked
        // by path, because the id inside its bytes is the same as the original's.
        writeRaw(copy, originalBytes);
        for (const SavedMatchRecord& record : s.listSavedMatches())
            if (record.filePath() == copy)
                return record;
        ADD_FAILURE() << "the copy is not listed";
        return {};
    };

    // Both files carry the same inner id, so the card's id has to single out the copy for the
    // original to survive.
    EXPECT_TRUE(s.deleteSavedMatch(*copyRecord().libraryId()));
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_EQ(readWholeFile(original), originalBytes);

    ASSERT_TRUE(s.renameSavedMatch(*copyRecord().libraryId(), QStringLiteral("Copie")));
    EXPECT_EQ(readWholeFile(original), originalBytes);

    // Reopened, the copy saves under an id of its own.
    s.resetMatch();
    s.reopenSavedMatch(copyRecord(), false);
    EXPECT_EQ(s.savedMatchId, std::nullopt);
    s.saveCurrentMatchToLibrary(true);
    EXPECT_EQ(readWholeFile(original), originalBytes);
    // The original, the copy and the newly saved record.
    EXPECT_EQ(libraryFiles(s).size(), 3);

    // An id that is no file name (inside the file) does not lock the card.
    const QString odd = s.savedMatchesDir() + QStringLiteral("/match_odd.json");
    writeRaw(odd, recordBytes(QStringLiteral(",\"savedMatchId\":\"../../etc/x y\"")));
    std::optional<QString> oddId;
    for (const SavedMatchRecord& record : s.listSavedMatches())
        if (record.filePath() == odd)
            oddId = record.libraryId();
    // The inner id contains path separators and is passed over; the card takes its id from the
    // file name, match_odd.json giving "match_odd".
    ASSERT_EQ(oddId, QStringLiteral("match_odd"));
    EXPECT_TRUE(s.renameSavedMatch(*oddId, QStringLiteral("Nomm\u00e9")));
    EXPECT_TRUE(s.deleteSavedMatch(*oddId));
    EXPECT_FALSE(QFileInfo::exists(odd));
}

// A record whose "savedMatchId" is missing or unusable is still found as a duplicate, and
// overwriting it writes its own file.
TEST(DataSafety, DuplicatesAreFoundAndOverwrittenByTheirOwnFile)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    const QString dir = s.savedMatchesDir();
    // The id is absent, then a path, then a number instead of a string. In each case the file name
    // has to stand in for it.
    const struct {
        const char* file;
        const char* keys;
    } cases[] = {
        {"match_7", ""},
        {"match_8", ",\"savedMatchId\":\"../../x\""},
        {"match_9", ",\"savedMatchId\":42"},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty library, so a count of 1 at the end means overwritten,
        // not added. The call on the next line brings the folder back before the file is written.
        QDir(dir).removeRecursively();
        const QString path = s.savedMatchesDir() + u'/' + QString::fromUtf8(c.file) + QStringLiteral(".json");
        writeRaw(path, recordBytes(QString::fromUtf8(c.keys)));
        // The record says "Mervaux" and "Orvanne": upper and lower case make no difference to the
        // search.
        const auto duplicate = s.findDuplicateMatchId(QStringLiteral("MERVAUX"), QStringLiteral("ORVANNE"));
        ASSERT_EQ(duplicate, QString::fromUtf8(c.file)) << c.file;

        s.resetMatch();
        startMatch(s, 5);
        EXPECT_EQ(s.saveMatchToLibrary(duplicate), duplicate) << c.file;
        // The planted record held one action, so 5 shows that this very file received the new
        // match.
        EXPECT_EQ(eventsIn(path), 5) << c.file;
        EXPECT_EQ(libraryFiles(s).size(), 1) << c.file;
    }
    // An id that can name no file gives a new one: the match is saved anyway.
    const auto saved = s.saveMatchToLibrary(QStringLiteral("../../elsewhere"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->startsWith(QStringLiteral("match_")));
}

// Scores, periods and durations from a file are brought into what the app itself produces.
TEST(DataSafety, ValuesBeyondWhatTheAppProducesAreClamped)
{
    // Extremes of the integer types against the range kept: scores 0 to 1,000,000, periods 2 or 3,
    // durations 0 to kMaxClockMs. In the first row, 2 periods and 0 ms are what absent keys give.
    // The last row reads the home score from another key, clamps it the same way, and leaves 61000
    // ms untouched.
    const struct {
        const char* keys;
        int homeScore;
        int awayScore;
        int periodsCount;
        qint64 durationMs;
    } cases[] = {
        {R"("homeScore":2147483647,"awayScore":-2147483648)", 1000000, 0, 2, 0},
        {R"("periodsCount":-2147483648,"matchDurationMs":9223372036854775807)", 0, 0, 2, kMaxClockMs},
        {R"("periodsCount":2147483647,"matchDurationMs":-9223372036854775807)", 0, 0, 3, 0},
        {R"("mervauxScore":2147483647,"periodsCount":3,"matchDurationMs":61000)", 1000000, 0, 3, 61000},
    };
    for (const auto& c : cases) {
        // Every case also carries an action at the largest 64-bit time, which must come down to
        // kMaxClockMs like the match duration.
        const QByteArray text = QByteArray(R"({"homeRoster":[],"homeGoalies":[],"awayRoster":[],"awayGoalies":[],)")
            + R"("database":[{"timestampMs":9223372036854775807,"team":"HOME","playerNumber":1,"actionTitle":"x"}],)" + c.keys + '}';
        const MatchSnapshot snapshot = MatchSnapshot::fromJson(json::parse(text));
        EXPECT_EQ(snapshot.homeScore, c.homeScore) << c.keys;
        EXPECT_EQ(snapshot.awayScore, c.awayScore) << c.keys;
        EXPECT_EQ(snapshot.periodsCount, c.periodsCount) << c.keys;
        EXPECT_EQ(snapshot.matchDuration.count(), c.durationMs) << c.keys;
        EXPECT_EQ(snapshot.database.first().timestamp.count(), kMaxClockMs) << c.keys;
    }
}

// FIFOs, devices and stale temporary files in the data folder: start-up neither blocks nor
// fails, and what a killed write left behind is gone.
TEST(DataSafety, SpecialFilesInTheDataFolderNeitherBlockNorBreakTheStart)
{
    QTemporaryDir support;
    FakeServices services;
    services.folders(support.path());
    const QString data = support.path() + QStringLiteral("/Kelvoran");
    const QString library = data + QStringLiteral("/saved_matches");
    ASSERT_TRUE(QDir().mkpath(library));
    // Opening a FIFO for reading normally waits until someone opens the other end, so a plain read
    // of one of these at start-up would hang.
    for (const char* name : {"home_team_name.txt", "custom_actions.json", "sequence_labels.json", "autosave_match.json"})
        ASSERT_EQ(::mkfifo(QFile::encodeName(data + u'/' + QString::fromUtf8(name)).constData(), 0600), 0) << name;
    ASSERT_EQ(::mkfifo(QFile::encodeName(library + QStringLiteral("/match_fifo.json")).constData(), 0600), 0);
    // Reading /dev/zero never reaches an end, so a reader that follows the link and asks for the
    // whole file would not finish.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), library + QStringLiteral("/match_zero.json")));
    writeRaw(library + QStringLiteral("/match_1.json"), recordBytes(QStringLiteral(",\"savedMatchId\":\"match_1\"")));
    // A dot, the target's name, a random part and .tmp: the form a killed write leaves behind,
    // planted in both folders.
    writeRaw(data + QStringLiteral("/.autosave_match.json.Ab12Cd.tmp"), "{\"half\":");
    writeRaw(library + QStringLiteral("/.match_1.json.Zz98Yy.tmp"), "{");

    QWidget view;
    view.show(); // the start-up ends with the video tip, which needs a shown window
    MainScreenState state;
    state.attachView(&view);
    // Connected before initState(), so the signal is counted whenever it comes.
    QSignalSpy finished(&state, &MainScreenState::startupFinished);
    LogCapture log;
    state.initState();
    ASSERT_TRUE(waitPastVideoHint([&] { return finished.count() == 1; }, 10000));
    EXPECT_EQ(state.appDataDir(), data);
    EXPECT_FALSE(state.isMatchStarted);
    EXPECT_TRUE(log.contains(QStringLiteral("Erreur de r\u00e9cup\u00e9ration auto-save (ignor\u00e9e) : ")));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/.autosave_match.json.Ab12Cd.tmp")));
    EXPECT_FALSE(QFileInfo::exists(library + QStringLiteral("/.match_1.json.Zz98Yy.tmp")));

    const QList<SavedMatchRecord> records = state.listSavedMatches();
    // Of the three .json entries in the library, the FIFO and the device link are left out and the
    // regular file remains.
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.first().libraryId(), QStringLiteral("match_1"));
    // The autosave can still be written: the FIFO is replaced by the file.
    startMatch(state, 1);
    state.persistState();
    state.flushAutosave();
    EXPECT_EQ(eventsIn(state.autosaveFile()), 1);
}

// A plain file where the data folder should be: the temporary folder takes over, and the user
// is told where the matches now go.
TEST(DataSafety, AFileInPlaceOfTheDataFolderFallsBackAndTellsTheUser)
{
    QTemporaryDir support;
    QTemporaryDir tmp;
    const QByteArray oldTmp = qgetenv("TMPDIR");
    // QDir::tempPath() follows TMPDIR on Unix, so the fallback folder lands in a directory of this
    // test's own. The inner block destroys the state and the services before the variable is put
    // back.
    qputenv("TMPDIR", tmp.path().toUtf8());
    {
        FakeServices services;
        services.folders(support.path());
        writeRaw(support.path() + QStringLiteral("/Kelvoran"), "not a folder");
        QWidget view;
        view.show(); // the start-up ends with the video tip, which needs a shown window
        MainScreenState state;
        state.attachView(&view);
        QSignalSpy finished(&state, &MainScreenState::startupFinished);
        QSignalSpy snackbars(&state, &MainScreenState::snackbarRequested);
        state.initState();
        ASSERT_TRUE(waitPastVideoHint([&] { return finished.count() == 1; }));
        EXPECT_EQ(state.appDataDir(), QDir::tempPath() + QStringLiteral("/Kelvoran"));
        QList<SnackbarMessage> failures = messages(snackbars);
        // Start-up may show other messages too; what is counted is the lasting errors, of which
        // there must be exactly one.
        failures.removeIf([](const SnackbarMessage& m) { return !isPersistentFailure(m); });
        ASSERT_EQ(failures.size(), 1);
        const SnackbarMessage shown = failures.first();
        EXPECT_TRUE(shown.text.contains(state.appDataDir())) << shown.text.toStdString();

        startMatch(state, 1);
        state.persistState();
        state.flushAutosave();
        // The fallback folder is more than a reported path: an autosave written there can be read
        // back.
        EXPECT_EQ(eventsIn(state.autosaveFile()), 1);
    }
    qputenv("TMPDIR", oldTmp);
}

// The listing shows the files as they are now, however quickly they change.
TEST(DataSafety, TheListingShowsWhatIsOnDiskNow)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    const QString path = s.savedMatchesDir() + QStringLiteral("/match_1.json");
    // "AAAA" and the later "BBBB" have the same length, so file size cannot reveal the change, and
    // the modification time may not either.
    writeRaw(path, recordBytes(QStringLiteral(",\"label\":\"AAAA\"")));
    ASSERT_EQ(s.listSavedMatches().first().label(), QStringLiteral("AAAA"));
    // Kept across the rewrite to show that object() reads the file when it is called, not when the
    // record was listed.
    const SavedMatchRecord listed = s.listSavedMatches().first();

    // Rewritten in place, same size, within the same instant.
    writeRaw(path, recordBytes(QStringLiteral(",\"label\":\"BBBB\"")));
    EXPECT_EQ(s.listSavedMatches().first().label(), QStringLiteral("BBBB"));
    // A record listed earlier opens what the file holds now.
    EXPECT_EQ(json::toQString(listed.object().at("label").as_string()), QStringLiteral("BBBB"));

    const SavedMatchRecord relisted = s.listSavedMatches().first();
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(s.listSavedMatches().isEmpty());
    // With its file gone, a record reports the failure by throwing instead of handing back content
    // read earlier.
    EXPECT_THROW((void)relisted.object(), json::JsonError);
}
