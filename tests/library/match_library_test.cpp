/*
 * Runs the match library through a MainScreenState held by a StateFixture: saving, timed saving,
 * listing, duplicate lookup, renaming, deleting and reopening. Files reach the library folder
 * either through the state's own save calls or as hand-written text from writeRaw, and results are
 * read back from disk with readRecord or through listSavedMatches. Failures are observed through
 * return values, snackbar signals and captured log lines, so a QSignalSpy or LogCapture has to
 * exist before the call it watches. Two table tests cover the date formatting and the id rule
 * without any state.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTimeZone>

#include "core/file_io.h"
#include "library/match_library.h"
#include "library/match_snapshot.h"
#include "support/log_capture.h"
#include "support/state_fixture.h"
#include "support/test_support.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

namespace {

// Events differ only by player number; time, team and title are fixed, so a test can add distinct
// events without caring about their content.
MatchEvent goal(int number)
{
    MatchEvent e;
    e.timestamp = 30s;
    e.team = QStringLiteral("HOME");
    e.playerNumber = number;
    e.actionTitle = QStringLiteral("\U0001F7E2 But");
    return e;
}

// Sets the names and the started flag directly and adds neither event nor score, so the match
// still counts as empty for saveCurrentMatchToLibrary until the test adds one.
void startMatch(MainScreenState& s, const QString& home = QStringLiteral("Mervaux"),
                const QString& away = QStringLiteral("Orvanne"))
{
    s.homeNameField.setText(home);
    s.awayNameField.setText(away);
    s.isMatchStarted = true;
}

// Reads the file itself rather than the state's view of it. A missing file fails the test here but
// execution goes on with an empty record; bytes that cannot be read as a record also give an empty
// one, without a failure of their own, so the caller's field checks have to catch that.
SavedMatchRecord readRecord(const MainScreenState& s, const QString& id)
{
    const auto bytes = readWholeFile(s.savedMatchesDir() + u'/' + id + QStringLiteral(".json"));
    EXPECT_TRUE(bytes.has_value()) << id.toStdString();
    return SavedMatchRecord::fromBytes(bytes.value_or(QByteArray())).value_or(SavedMatchRecord());
}

// WriteOnly replaces earlier content but creates no folder, so the parent must exist. The ASSERT
// leaves only this helper, not the calling test. The bytes are flushed when the QFile goes out of
// scope, before the caller reads the path.
void writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Keeps the object's own order, which lets a test check where keys stand and not just that they
// exist.
QStringList keysOf(const json::bj::object& obj)
{
    QStringList keys;
    for (const auto& entry : obj)
        keys.append(json::toQString(std::string_view(entry.key())));
    return keys;
}

} // namespace

TEST(MatchLibrary, SavingTwiceKeepsOneFileWithItsLabelAndCreationTime)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    startMatch(s);
    s.database = {goal(7)};
    s.homeScore = 1;

    const auto id = s.saveMatchToLibrary(std::nullopt);
    ASSERT_TRUE(id.has_value());
    EXPECT_TRUE(id->startsWith(QStringLiteral("match_")));
    const SavedMatchRecord first = readRecord(s, *id);
    const QStringList keys = keysOf(first.object());
    // The library's three fields come after the snapshot's own keys: with n keys, mid(n - 3) gives
    // exactly those.
    EXPECT_EQ(keys.mid(keys.size() - 3), (QStringList{QStringLiteral("savedMatchId"), QStringLiteral("label"), QStringLiteral("createdAt")}));
    EXPECT_EQ(keys.first(), QStringLiteral("version"));
    EXPECT_EQ(first.savedMatchId(), *id);
    // at() throws on an absent key, so this requires the label to be written as null rather than
    // left out.
    EXPECT_TRUE(first.object().at("label").is_null());
    ASSERT_TRUE(first.text("createdAt").has_value());
    // The label now exists only in the file. The second save must carry it over, or saving a
    // running match would wipe the name the user gave it.
    ASSERT_TRUE(s.renameSavedMatch(*id, QStringLiteral("Finale")));

    // savedAt has millisecond resolution, so without a pause both saves could carry the same stamp
    // and the strict comparison below would fail.
    QTest::qWait(5);
    s.database.append(goal(9));
    s.homeScore = 2;
    // Passing the existing id overwrites that entry and returns the same id; nullopt above asked
    // for a new one.
    EXPECT_EQ(s.saveMatchToLibrary(id), id);

    EXPECT_EQ(QDir(s.savedMatchesDir()).entryList(QDir::Files).size(), 1);
    const SavedMatchRecord second = readRecord(s, *id);
    EXPECT_EQ(second.label(), QStringLiteral("Finale"));
    EXPECT_EQ(second.text("createdAt"), first.text("createdAt"));
    // Comparing strings is enough here: the stamps have a fixed width with the largest unit first,
    // so text order is time order.
    EXPECT_GT(second.text("savedAt").value(), first.text("savedAt").value());
    EXPECT_EQ(second.eventCount(), 2);
    EXPECT_EQ(second.integer("homeScore"), 2);
}

TEST(MatchLibrary, RunningMatchSavesSkipEmptyMatchesAndReport)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    QSignalSpy snackbars(&s, &MainScreenState::snackbarRequested);
    startMatch(s);
    // No event and a 0-0 score: nothing is written, no id is assigned and no message appears.
    s.saveCurrentMatchToLibrary();
    EXPECT_FALSE(s.savedMatchId.has_value());
    EXPECT_EQ(snackbars.size(), 0);
    EXPECT_TRUE(s.listSavedMatches().isEmpty());

    s.awayScore = 1; // a score alone is enough
    // With true the save happens without a snackbar; the default call further down reports its
    // success.
    s.saveCurrentMatchToLibrary(true);
    ASSERT_TRUE(s.savedMatchId.has_value());
    EXPECT_EQ(snackbars.size(), 0);
    const QString id = *s.savedMatchId;

    s.saveCurrentMatchToLibrary();
    EXPECT_EQ(s.savedMatchId, id);
    ASSERT_EQ(snackbars.size(), 1);
    // takeFirst also removes the signal from the spy, so the next size check counts from zero
    // again.
    auto message = snackbars.takeFirst().at(0).value<SnackbarMessage>();
    EXPECT_EQ(message.text, QStringLiteral("Match sauvegard\u00e9 dans \u00ab Mes matchs \u00bb."));
    EXPECT_EQ(message.duration, 2000ms);

    // The library folder replaced by a file: the save fails and says so.
    QDir(s.savedMatchesDir()).removeRecursively();
    // The folder has to be removed first, since a file cannot be opened under the name of an
    // existing directory. This path must be the one savedMatchesDir returns.
    writeRaw(f.path(QStringLiteral("saved_matches")), "not a folder");
    LogCapture log;
    s.saveCurrentMatchToLibrary();
    ASSERT_EQ(snackbars.size(), 1);
    message = snackbars.takeFirst().at(0).value<SnackbarMessage>();
    EXPECT_EQ(message.text, QStringLiteral("La sauvegarde a \u00e9chou\u00e9."));
    // A failed save keeps the id, so the match stays tied to its library entry.
    EXPECT_EQ(s.savedMatchId, id);
    EXPECT_TRUE(log.contains(QStringLiteral("Sauvegarde biblioth\u00e8que \u00e9chou\u00e9e : ")));
}

TEST(MatchLibrary, PeriodicSaveRunsUntilStopped)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    startMatch(s);
    s.database = {goal(4)};
    s.startLibraryAutosave();
    ASSERT_TRUE(s.libraryAutosaveTimer);
    // 120000 ms is two minutes.
    EXPECT_EQ(s.libraryAutosaveTimer->interval(), 120000);
    EXPECT_TRUE(s.libraryAutosaveTimer->isActive());
    // Changing the interval of an active QTimer restarts it with the new value, so the test waits
    // milliseconds instead of two minutes.
    s.libraryAutosaveTimer->setInterval(5);
    ASSERT_TRUE(waitUntil([&] { return s.savedMatchId.has_value(); }));
    // However many ticks have fired by now, there is one entry, because later saves reuse the id
    // set by the first.
    EXPECT_EQ(s.listSavedMatches().size(), 1);
    s.stopLibraryAutosave();
    // Stopping drops the timer altogether, so a null pointer means that no periodic save is
    // running.
    EXPECT_EQ(s.libraryAutosaveTimer, nullptr);
}

TEST(MatchLibrary, ListingLeavesJunkOutAndPutsTheNewestFirst)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    const QString dir = s.savedMatchesDir();
    // The four readable records cover the sort key: match_4 sorts by savedAt (May 2026) despite
    // its 2020 createdAt, match_2 has no savedAt and falls back to createdAt (April), match_1 uses
    // savedAt (March), and match_3 has neither and comes last.
    writeRaw(dir + QStringLiteral("/match_1.json"), R"({"savedMatchId":"match_1","savedAt":"2026-03-07T09:05:41.123"})");
    writeRaw(dir + QStringLiteral("/match_2.json"), R"({"savedMatchId":"match_2","createdAt":"2026-04-01T10:00:00.000"})");
    writeRaw(dir + QStringLiteral("/match_3.json"), R"({"savedMatchId":"match_3"})");
    writeRaw(dir + QStringLiteral("/match_4.json"), R"({"savedMatchId":"match_4","savedAt":"2026-05-01T08:00:00.000","createdAt":"2020-01-01T00:00:00.000"})");
    // From here on nothing may be listed: another suffix, an upper-case suffix, truncated JSON, an
    // array at the root, an empty file, and a folder with a matching name whose content must not
    // be searched either.
    writeRaw(dir + QStringLiteral("/notes.txt"), R"({"savedMatchId":"txt"})");
    writeRaw(dir + QStringLiteral("/capitals.JSON"), R"({"savedMatchId":"caps"})");
    writeRaw(dir + QStringLiteral("/broken.json"), R"({"savedMatchId":"broken",)");
    writeRaw(dir + QStringLiteral("/list.json"), R"([{"savedMatchId":"list"}])");
    writeRaw(dir + QStringLiteral("/empty.json"), "");
    ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/folder.json")));
    writeRaw(dir + QStringLiteral("/folder.json/match_9.json"), R"({"savedMatchId":"nested"})");

    QStringList ids;
    for (const SavedMatchRecord& record : s.listSavedMatches())
        ids.append(record.savedMatchId().value_or(QStringLiteral("?")));
    EXPECT_EQ(ids, (QStringList{QStringLiteral("match_4"), QStringLiteral("match_2"), QStringLiteral("match_1"),
                                QStringLiteral("match_3")}));

    // A sort key of another type: logged, and the records read are still returned.
    writeRaw(dir + QStringLiteral("/match_5.json"), R"({"savedMatchId":"match_5","savedAt":17})");
    LogCapture log;
    // The four records from before plus match_5 itself: the unusable key is logged but costs no
    // record. The resulting order is not checked.
    EXPECT_EQ(s.listSavedMatches().size(), 5);
    EXPECT_TRUE(log.contains(QStringLiteral("Lecture biblioth\u00e8que \u00e9chou\u00e9e : ")));
}

TEST(MatchLibrary, FormatSavedDate)
{
    // Seconds are cut, not rounded: 23:59:59.999 on 31 January stays 23:59 that day. Microseconds,
    // a space instead of the T and a bare date (shown as midnight) are accepted. Absent, empty or
    // unreadable text and a day that does not exist, such as 30 February, give an empty string.
    const struct {
        std::optional<QString> iso;
        const char16_t* shown;
    } cases[] = {
        {QStringLiteral("2026-03-07T09:05:41.123"), u"7 mars 2026, 09:05"},
        {QStringLiteral("2026-01-31T23:59:59.999"), u"31 janv. 2026, 23:59"},
        {QStringLiteral("2026-02-01T00:00:00.000"), u"1 f\u00e9vr. 2026, 00:00"},
        {QStringLiteral("2026-08-15T12:30:00.000123"), u"15 ao\u00fbt 2026, 12:30"},
        {QStringLiteral("2026-12-25 18:30:00"), u"25 d\u00e9c. 2026, 18:30"},
        {QStringLiteral("2026-07-14"), u"14 juil. 2026, 00:00"},
        {QStringLiteral(""), u""},
        {std::nullopt, u""},
        {QStringLiteral("hier"), u""},
        {QStringLiteral("2026-02-30T10:00:00"), u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatSavedDate(c.iso), QString::fromUtf16(c.shown)) << c.iso.value_or(QStringLiteral("none")).toStdString();

    // A time with a zone is shown in local time.
    const QDateTime utc(QDate(2026, 6, 1), QTime(12, 0), QTimeZone(0));
    // The expected text follows the zone of the machine running the test. The day is computed too,
    // as noon UTC is already 2 June at UTC+13; the month can stay fixed because no zone offset
    // moves this moment out of June.
    const QDateTime local = utc.toLocalTime();
    EXPECT_EQ(formatSavedDate(QStringLiteral("2026-06-01T12:00:00Z")),
              QString::number(local.date().day()) + QStringLiteral(" juin 2026, ") + local.toString(QStringLiteral("HH:mm")));
}

TEST(MatchLibrary, DuplicatesCompareTheNamesAsTyped)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    const QString dir = s.savedMatchesDir();
    writeRaw(dir + QStringLiteral("/match_1.json"),
             R"({"savedMatchId":"match_1","savedAt":"2026-01-01T10:00:00.000","homeName":"Mervaux","opponentName":"orvanne"})");
    writeRaw(dir + QStringLiteral("/match_2.json"),
             R"({"savedMatchId":"match_2","savedAt":"2026-02-01T10:00:00.000","homeName":"MERVAUX","opponentName":"Orvanne"})");
    writeRaw(dir + QStringLiteral("/match_3.json"),
             R"({"savedMatchId":"match_3","savedAt":"2026-03-01T10:00:00.000","homeName":" Lyon","opponentName":"Nice"})");
    // match_1 and match_2 both fit when case is ignored; the one saved later, match_2, is
    // returned.
    EXPECT_EQ(s.findDuplicateMatchId(QStringLiteral("MERVAUX"), QStringLiteral("ORVANNE")), QStringLiteral("match_2"));
    // The stored name is " Lyon" with a leading space. It is not trimmed for the comparison, so
    // "LYON" does not find it.
    EXPECT_EQ(s.findDuplicateMatchId(QStringLiteral("LYON"), QStringLiteral("NICE")), std::nullopt);
    EXPECT_EQ(s.findDuplicateMatchId(QString(), QStringLiteral("ORVANNE")), std::nullopt);
    ASSERT_TRUE(s.findDuplicateMatch(QStringLiteral("MERVAUX"), QStringLiteral("ORVANNE")).has_value());
    // The card still shows the stored name trimmed and upper-cased.
    const auto records = s.listSavedMatches();
    // match_3 has the latest savedAt and so comes first in the list.
    EXPECT_EQ(records.first().homeTeamName(), QStringLiteral("LYON"));
}

TEST(MatchLibrary, RenameAndDelete)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    startMatch(s);
    s.database = {goal(1)};
    const QString id = s.saveMatchToLibrary(std::nullopt).value();

    // An empty label is accepted, and the title then falls back to the two team names in upper
    // case.
    EXPECT_TRUE(s.renameSavedMatch(id, QString()));
    EXPECT_EQ(readRecord(s, id).label(), QString());
    EXPECT_EQ(readRecord(s, id).title(), QStringLiteral("MERVAUX \u2013 ORVANNE"));
    EXPECT_FALSE(s.renameSavedMatch(QStringLiteral("match_404"), QStringLiteral("x")));

    LogCapture log;
    // Valid JSON, but an array has no place for a label, so the rename fails and is logged. The
    // unknown id above simply returns false.
    writeRaw(s.savedMatchesDir() + QStringLiteral("/match_list.json"), "[1]");
    EXPECT_FALSE(s.renameSavedMatch(QStringLiteral("match_list"), QStringLiteral("x")));
    EXPECT_TRUE(log.contains(QStringLiteral("Renommage match \u00e9chou\u00e9 : ")));

    EXPECT_TRUE(s.deleteSavedMatch(id));
    EXPECT_FALSE(QFileInfo::exists(s.savedMatchesDir() + u'/' + id + QStringLiteral(".json")));
    // Deleting an entry that is already gone counts as success.
    EXPECT_TRUE(s.deleteSavedMatch(id));
}

TEST(MatchLibrary, IdsReadFromFilesNeverLeaveTheFolder)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    // The file sits one level above the library folder, exactly where "../victim" plus ".json"
    // would lead if the id were joined to the folder path unchecked.
    writeRaw(f.path(QStringLiteral("victim.json")), R"({"label":"keep"})");
    LogCapture log;
    EXPECT_FALSE(s.deleteSavedMatch(QStringLiteral("../victim")));
    EXPECT_FALSE(s.renameSavedMatch(QStringLiteral("../victim"), QStringLiteral("x")));
    EXPECT_TRUE(log.contains(QStringLiteral("Suppression match \u00e9chou\u00e9e : ")));
    EXPECT_EQ(readWholeFile(f.path(QStringLiteral("victim.json"))), QByteArray(R"({"label":"keep"})"));

    // A save under such an id goes to a new file of the folder.
    startMatch(s);
    s.database = {goal(1)};
    // The unusable id is replaced rather than refused, so the match is still saved, and the
    // returned id is the one to use from then on.
    const auto saved = s.saveMatchToLibrary(QStringLiteral("../victim"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(MatchLibrary::isValidId(*saved));
    EXPECT_TRUE(QFileInfo::exists(s.savedMatchesDir() + u'/' + *saved + QStringLiteral(".json")));
    EXPECT_EQ(readWholeFile(f.path(QStringLiteral("victim.json"))), QByteArray(R"({"label":"keep"})"));

    // A new id never lands on an existing file.
    const MatchLibrary library(f.dataDir.path());
    // With 1000 as the starting number, match_1000 is taken by this file, so newId moves on to
    // match_1001.
    writeRaw(library.fileOf(QStringLiteral("match_1000")), "{}");
    EXPECT_EQ(library.newId(1000), QStringLiteral("match_1001"));
}

TEST(MatchLibrary, ReopeningLoadsTheMatchWithItsLibraryFields)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    startMatch(s);
    s.database = {goal(1), goal(2)};
    s.homeScore = 2;
    const QString id = s.saveMatchToLibrary(std::nullopt).value();
    ASSERT_TRUE(s.renameSavedMatch(id, QStringLiteral("J5")));
    const SavedMatchRecord record = s.listSavedMatches().first();

    // A second fixture has a state and folder of its own, so what is checked in t can only have
    // come from the record.
    StateFixture g;
    MainScreenState& t = *g.state;
    t.reopenSavedMatch(record, false);
    EXPECT_TRUE(t.isMatchStarted);
    EXPECT_EQ(t.savedMatchId, id);
    ASSERT_TRUE(t.libraryAutosaveTimer);
    EXPECT_TRUE(t.libraryAutosaveTimer->isActive());
    EXPECT_EQ(t.database.size(), 2);
    EXPECT_EQ(t.homeScore, 2);

    // An unusable id is dropped; an unreadable record leaves the setup untouched.
    json::bj::object foreign = record.object();
    // Only the id is changed; the rest of the record stays loadable. The match must therefore
    // open, but without a tie to a library entry.
    foreign.insert_or_assign("savedMatchId", "../../elsewhere");
    StateFixture h;
    h.state->reopenSavedMatch(SavedMatchRecord(foreign), false);
    EXPECT_TRUE(h.state->isMatchStarted);
    EXPECT_FALSE(h.state->savedMatchId.has_value());

    json::bj::object broken = record.object();
    // The event list is required, so without it the whole record is unreadable: no match starts,
    // no timer runs and the user gets one message.
    broken.erase("database");
    StateFixture k;
    QSignalSpy snackbars(k.state.get(), &MainScreenState::snackbarRequested);
    LogCapture log;
    k.state->reopenSavedMatch(SavedMatchRecord(broken), false);
    EXPECT_FALSE(k.state->isMatchStarted);
    EXPECT_EQ(k.state->libraryAutosaveTimer, nullptr);
    EXPECT_EQ(snackbars.size(), 1);
}

// An id is one file name of the folder, whatever characters it holds.
TEST(MatchLibrary, IdsAreSingleVisibleFileNames)
{
    // Names starting with a dot and names containing a slash are refused; spaces and non-ASCII
    // characters are fine. The length limit leaves room for the suffix: 250 characters plus
    // ".json" make 255, the usual longest file name, while 251 would make 256.
    const struct {
        QString id;
        bool valid;
    } cases[] = {
        {QStringLiteral("match_1767000000000"), true},
        {QStringLiteral("match_1_sauvegarde"), true},
        {QStringLiteral("Mervaux \u2013 Orvanne"), true},
        {QString(), false},
        {QStringLiteral("."), false},
        {QStringLiteral(".."), false},
        {QStringLiteral(".match_1.json.Ab12Cd"), false},
        {QStringLiteral("../victim"), false},
        {QStringLiteral("a/b"), false},
        {QString(250, u'x'), true},
        {QString(251, u'x'), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchLibrary::isValidId(c.id), c.valid) << c.id.toStdString();
}
