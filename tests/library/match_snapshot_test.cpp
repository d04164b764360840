/*
 * Checks the JSON form of a match snapshot in both directions and how the state uses it.
 * richSnapshot supplies a well-filled match that is written, parsed and compared, while fixture
 * files supply stored snapshots with older and current keys. The state tests then restore such
 * JSON into a MainScreenState, including a failing restore and missing videos, and write it out
 * through the autosave. The last test holds the autosave encoder to the exact bytes of toJson
 * followed by serialize, so a change to the format has to be made in both.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/file_io.h"
#include "library/match_snapshot.h"
#include "library/snapshot_encoder.h"
#include "support/log_capture.h"
#include "support/state_fixture.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

namespace {

// KELVORAN_TEST_DATA has to be a string literal, as it is joined to the slash at compile time. A
// missing file gives empty bytes, so the trouble shows up in the caller's parse and not here.
QByteArray fixture(const char* name)
{
    return readWholeFile(QStringLiteral(KELVORAN_TEST_DATA "/") + QString::fromUtf8(name)).value_or(QByteArray());
}

// Gives a value to nearly every field, so one that is lost or mixed up on the way through JSON
// breaks the comparison. savedAt stays unset because toJson takes it as an argument, and
// awayGoalieOnNet stays unset to cover a written null.
MatchSnapshot richSnapshot()
{
    MatchSnapshot s;
    s.isMatchStarted = true;
    s.homeScore = 14;
    s.awayScore = 11;
    // 41 minutes and 7 seconds are 2467000 ms, the unit of the matchDurationMs key.
    s.matchDuration = 41min + 7s;
    s.matchStartWallClockMs = 1767000000123;
    s.videoOffsetSeconds = -12;
    s.opponentName = QStringLiteral("Orvanne \u00c9toile");
    // The spaces around the name are deliberate: a snapshot stores the name as typed, so trimming
    // it in either direction would break the round trip.
    s.homeName = QStringLiteral(" Mervaux ");
    s.halfDuration = QStringLiteral("25");
    s.periodsCount = 3;
    // Not in ascending order, so a reader or writer that sorted the roster would be noticed.
    s.homeRoster = {7, 3, 12};
    s.homeGoalies = {12, 1};
    s.homeGoalieOnNet = 12;
    s.awayRoster = {2};
    s.awayGoalies = {};
    MatchEvent goal;
    goal.timestamp = 75s;
    goal.team = QStringLiteral("HOME");
    goal.playerNumber = 7;
    goal.actionTitle = QStringLiteral("\U0001F7E2 But (Aile D) \u00b7 Contre-attaque \u00b7 Cage: Haut G \u00b7 GB 1");
    goal.videoPositionMs = 80250;
    goal.shotX = 0.125;
    goal.shotY = 0.5;
    goal.audioNotePath = QStringLiteral("/data/audio_notes/note_1.m4a");
    goal.capturedAt = 1767000075000;
    goal.videoSyncAnchor = true;
    // The counterpart to the goal: player number, shot position, video position and audio note are
    // left at their defaults, so the list holds one full and one sparse event.
    MatchEvent bench;
    bench.timestamp = 90s;
    bench.team = QStringLiteral("ARBITRAGE");
    bench.actionTitle = QStringLiteral("\u23F8\uFE0F MI-TEMPS");
    s.database = {goal, bench};
    DrawStroke arrow{QStringLiteral("arrow"), {QPointF(0.1, 0.2), QPointF(0.3, 0.4)}, 0xFFFF0000, 100, std::nullopt};
    s.sequences = {VideoSequence{QStringLiteral("seq_1"), QStringLiteral("Repli"), std::nullopt, 1000, 9000, {arrow},
                                 QStringLiteral("/a.m4a")}};
    // The same stroke twice: repeated entries have to survive as two.
    s.annotations = {VideoAnnotation{QStringLiteral("anno_1"), 4200, {arrow, arrow}}};
    s.isLiveMode = false;
    s.streamUrl = QStringLiteral("https://example.invalid/live.m3u8");
    s.isYoutubeMode = true;
    s.youtubeUrl = QStringLiteral("https://youtu.be/abcdefghijk");
    s.lastLocalVideoPath = QStringLiteral("/videos/match.mp4");
    return s;
}

} // namespace

TEST(MatchSnapshot, WritesEveryKeyInOrderAndReadsBackTheSameMatch)
{
    const MatchSnapshot original = richSnapshot();
    // The timestamp is passed in instead of read from the clock, which makes the bytes
    // reproducible.
    const QByteArray bytes = json::serialize(original.toJson(QStringLiteral("2026-03-07T09:05:41.123")));

    const json::bj::value parsed = json::parse(bytes);
    QStringList keys;
    for (const auto& entry : parsed.get_object())
        keys.append(json::toQString(std::string_view(entry.key())));
    // Joined into one string, so a failure prints the whole key order at once.
    EXPECT_EQ(keys.join(u','),
              QStringLiteral("version,savedAt,isMatchStarted,homeScore,awayScore,matchDurationMs,matchStartWallClockMs,"
                             "videoOffsetSeconds,opponentName,homeName,halfDuration,periodsCount,homeRoster,homeGoalies,"
                             "homeGoalieOnNet,awayRoster,awayGoalies,awayGoalieOnNet,database,sequences,annotations,"
                             "isLiveMode,streamUrl,isYoutubeMode,youtubeUrl,lastLocalVideoPath"));
    // Compact, UTF-8 unescaped, nulls written.
    EXPECT_TRUE(bytes.startsWith("{\"version\":2,\"savedAt\":\"2026-03-07T09:05:41.123\",\"isMatchStarted\":true,"));
    // The two hex bytes are the UTF-8 form of the accented capital E; the second escape ends at
    // the t, which is not a hex digit.
    EXPECT_TRUE(bytes.contains("\"opponentName\":\"Orvanne \xc3\x89toile\""));
    EXPECT_TRUE(bytes.contains("\"awayGoalieOnNet\":null"));
    EXPECT_FALSE(bytes.contains(' ' + QByteArray(":")));

    MatchSnapshot read = MatchSnapshot::fromJson(parsed);
    EXPECT_EQ(read.savedAt, QStringLiteral("2026-03-07T09:05:41.123"));
    // savedAt takes part in the comparison and the original has none, so it is cleared first.
    read.savedAt.clear();
    // Equality covers the values only. Writing the result again also catches changes in key order
    // or number format.
    EXPECT_EQ(read, original);
    // Byte for byte the same when written again.
    EXPECT_EQ(json::serialize(read.toJson(QStringLiteral("2026-03-07T09:05:41.123"))), bytes);
}

TEST(MatchSnapshot, SavedAtIsLocalTimeWithMilliseconds)
{
    // A QDateTime built without a zone is in local time, so the text shows the same hour on any
    // machine.
    const QDateTime moment(QDate(2026, 3, 7), QTime(9, 5, 41, 123));
    EXPECT_EQ(isoLocalTimestamp(moment), QStringLiteral("2026-03-07T09:05:41.123"));
    // The second argument adds microseconds behind the milliseconds: 123 and 456 become .123456.
    EXPECT_EQ(isoLocalTimestamp(moment, 456), QStringLiteral("2026-03-07T09:05:41.123456"));
    // Zero milliseconds are still written as .000, which keeps the width fixed and lets stamps be
    // sorted as text.
    EXPECT_EQ(isoLocalTimestamp(QDateTime(QDate(2026, 1, 2), QTime(23, 0))), QStringLiteral("2026-01-02T23:00:00.000"));

    StateFixture f;
    const json::bj::object built = f.state->buildSnapshot();
    const QString savedAt = json::toQString(built.at("savedAt").get_string());
    // buildSnapshot uses the current time, so only the shape can be checked: exactly three
    // decimals and no zone suffix.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}\\.\\d{3}$")).match(savedAt).hasMatch())
        << savedAt.toStdString();
}

TEST(MatchSnapshot, OlderKeysReadLikeTheCurrentOnes)
{
    const MatchSnapshot older = MatchSnapshot::fromJson(json::parse(fixture("snapshot_older_keys.json")));
    const MatchSnapshot current = MatchSnapshot::fromJson(json::parse(fixture("snapshot_current_keys.json")));
    // Compares every field that equality covers, but would also pass if both files were misread in
    // the same way; the literal values below rule that out.
    EXPECT_EQ(older, current);
    EXPECT_EQ(older.homeScore, 3);
    EXPECT_EQ(older.awayScore, 2);
    EXPECT_EQ(older.homeRoster, (QList<int>{9, 4, 12})); // the file's order, not sorted
    EXPECT_EQ(older.halfDuration, QStringLiteral("30"));
    EXPECT_TRUE(older.sequences.isEmpty());
    EXPECT_TRUE(older.annotations.isEmpty());
    EXPECT_EQ(older.database[0].team, QStringLiteral("QJX MERVAUX"));
    EXPECT_EQ(older.database[0].shotX, 1.0);

    // The summary does its own reading of the JSON, so it has to understand the older keys too and
    // agree with the full snapshot on scores and event count.
    const RecoverySummary summary = RecoverySummary::fromJson(json::parse(fixture("snapshot_older_keys.json")));
    EXPECT_EQ(summary.homeScore, 3);
    EXPECT_EQ(summary.awayScore, 2);
    EXPECT_EQ(summary.eventCount, 2);
    EXPECT_TRUE(summary.worthOffering());
}

TEST(MatchSnapshot, TypeRules)
{
    // The five lists are the required part. Every other key may be absent, and the defaults are
    // checked at the end of the test.
    const char* minimal = R"({"homeRoster":[],"homeGoalies":[],"awayRoster":[],"awayGoalies":[],"database":[]})";
    // Null is accepted for optional keys, and a wrong type is tolerated for savedAt and
    // isMatchStarted. Elsewhere it makes the snapshot unreadable: text for a score, a number for
    // halfDuration, 1 for a boolean, or 3.0 for an integer. 4294967296 is 2 to the 32nd and does
    // not fit a 32-bit int, so it must be refused rather than wrapped to 0.
    const struct {
        const char* text;
        bool readable;
    } cases[] = {
        {minimal, true},
        {R"({"homeScore":null,"mervauxScore":5,"homeRoster":[],"homeGoalies":[],"awayRoster":[],"awayGoalies":[],"database":[]})", true},
        {R"({"sequences":null,"annotations":null,"halfDuration":null,"homeRoster":[],"homeGoalies":[],"awayRoster":[],"awayGoalies":[],"database":[]})", true},
        {R"({"savedAt":5,"isMatchStarted":"yes","homeRoster":[],"homeGoalies":[],"awayRoster":[],"awayGoalies":[],"database":[]})", true},
        {R"({"homeScore":"3","homeRoster":[],"homeGoalies":[],"awayRoster":[],"awayGoalies":[],"database":[]})", false},
        {R"({"homeScore":3.0,"homeRoster":[],"homeGoalies":[],"awayRoster":[],"awayGoalies":[],"database":[]})", false},
        {R"({"homeRoster":[1,2.0],"homeGoalies":[],"awayRoster":[],"awayGoalies":[],"database":[]})", false},
        {R"({"homeRoster":[1,4294967296],"homeGoalies":[],"awayRoster":[],"awayGoalies":[],"database":[]})", false},
        {R"({"halfDuration":30,"homeRoster":[],"homeGoalies":[],"awayRoster":[],"awayGoalies":[],"database":[]})", false},
        {R"({"homeGoalies":[],"awayRoster":[],"awayGoalies":[],"database":[]})", false},
        {R"({"homeRoster":[],"homeGoalies":[],"awayRoster":[],"awayGoalies":[]})", false},
        {R"({"homeRoster":[],"homeGoalies":[],"awayRoster":[],"awayGoalies":[],"database":{}})", false},
        {R"({"homeRoster":[],"homeGoalies":[],"awayRoster":[],"awayGoalies":[],"database":[{"team":"HOME"}]})", false},
        {R"({"homeRoster":[],"homeGoalies":[],"awayRoster":[],"awayGoalies":[],"database":[],"sequences":[{"id":"s"}]})", false},
        {R"({"homeRoster":[],"homeGoalies":[],"awayRoster":[],"awayGoalies":[],"database":[],"annotations":[7]})", false},
        {R"({"homeRoster":[],"homeGoalies":[],"awayRoster":[],"awayGoalies":[],"database":[],"isLiveMode":1})", false},
        {R"([])", false},
    };
    for (const auto& c : cases) {
        bool readable = true;
        // Only JsonError counts as unreadable. An exception of another type escapes and fails the
        // test, which holds fromJson to the one type that callers catch.
        try {
            MatchSnapshot::fromJson(json::parse(QByteArray(c.text)));
        } catch (const json::JsonError&) {
            readable = false;
        }
        EXPECT_EQ(readable, c.readable) << c.text;
    }
    const MatchSnapshot defaults = MatchSnapshot::fromJson(json::parse(QByteArray(minimal)));
    EXPECT_EQ(defaults.halfDuration, QStringLiteral("30"));
    EXPECT_EQ(defaults.periodsCount, 2);
    EXPECT_EQ(defaults.matchDuration, 0ms);
}

TEST(MatchSnapshot, RestoreReplacesTheMatchAndStartsIt)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    // Three values set before the restore: the goalie list is in the snapshot and must be
    // replaced, while the custom actions and the library id are not and must survive.
    s.customActions = {CustomActionMeta{QStringLiteral("\U0001F3F7\uFE0F Passe"), QStringLiteral("Passe"), 0xFF00FF00}};
    s.savedMatchId = QStringLiteral("match_1");
    s.homeGoalies = {99};
    s.restoreSnapshot(json::parse(fixture("snapshot_older_keys.json")));

    EXPECT_TRUE(s.isMatchStarted);
    // The match is open but its clock stands still after a restore.
    EXPECT_FALSE(s.isClockRunning);
    EXPECT_EQ(s.homeScore, 3);
    EXPECT_EQ(s.awayScore, 2);
    // 754 seconds are 12 minutes 34 seconds of play.
    EXPECT_EQ(s.matchDuration, 754s);
    EXPECT_EQ(s.matchStartWallClockMs, 1730560000000);
    EXPECT_EQ(s.videoOffsetSeconds, -4);
    // The name goes back into the field with its spaces, exactly as it was typed.
    EXPECT_EQ(s.homeNameField.text(), QStringLiteral("  Mervaux "));
    EXPECT_EQ(s.awayNameField.text(), QStringLiteral("Orvanne"));
    EXPECT_EQ(s.halfDurationField.text(), QStringLiteral("30"));
    EXPECT_EQ(s.homeRoster, (QList<int>{9, 4, 12}));
    EXPECT_EQ(s.homeGoalies, (QList<int>{12}));
    EXPECT_EQ(s.homeGoalieOnNet, 12);
    EXPECT_EQ(s.awayGoalieOnNet, std::nullopt);
    EXPECT_EQ(s.database.size(), 2);
    // Not in the snapshot: kept.
    EXPECT_EQ(s.savedMatchId, QStringLiteral("match_1"));
    EXPECT_EQ(s.customActions.size(), 1);
}

TEST(MatchSnapshot, AFailedRestoreChangesNothing)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    // Values that a partial restore would overwrite. They can only survive if the whole snapshot
    // is read before the first assignment to the state.
    s.homeNameField.setText(QStringLiteral("Avant"));
    s.homeScore = 1;
    s.homeRoster = {3};
    // The error reaches the caller instead of being swallowed, so the caller has to handle it.
    EXPECT_THROW(s.restoreSnapshot(json::parse(fixture("snapshot_event_with_real_number.json"))), json::JsonError);
    EXPECT_FALSE(s.isMatchStarted);
    EXPECT_EQ(s.homeNameField.text(), QStringLiteral("Avant"));
    EXPECT_EQ(s.homeScore, 1);
    EXPECT_EQ(s.homeRoster, QList<int>{3});
    EXPECT_EQ(s.halfDurationField.text(), QStringLiteral("30"));
}

TEST(MatchSnapshot, VideoIsReattachedOrReportedMissing)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    MatchSnapshot snapshot = richSnapshot();
    snapshot.isYoutubeMode = false;
    // No file is created at this path, and with YouTube mode off the restore looks for the local
    // video.
    snapshot.lastLocalVideoPath = f.path(QStringLiteral("moved.mp4"));
    s.restoreSnapshot(snapshot.toJson(QString()));
    ASSERT_TRUE(s.videoNotice.has_value());
    EXPECT_EQ(*s.videoNotice,
              QStringLiteral("La vid\u00e9o de ce match est introuvable (fichier d\u00e9plac\u00e9 ou supprim\u00e9). Vos "
                             "statistiques restent accessibles, mais les images ne peuvent plus \u00eatre affich\u00e9es."));
    // The missing video produces a notice only; the events are restored all the same.
    EXPECT_EQ(s.database.size(), 2);

    // A YouTube match only gets its link back; an earlier notice is cleared.
    snapshot.isYoutubeMode = true;
    // The snapshot still names the missing file, but in YouTube mode that path raises no notice.
    // The three restores run on one state in this order so that this one also has the first one's
    // notice to clear.
    s.restoreSnapshot(snapshot.toJson(QString()));
    EXPECT_FALSE(s.videoNotice.has_value());
    EXPECT_EQ(s.youtubeUrlField.text(), QStringLiteral("https://youtu.be/abcdefghijk"));
    // Restoring fills in the link without creating a player.
    EXPECT_EQ(s.youtubeController, nullptr);

    // An empty file is enough, because the absence of a notice depends on the file existing and
    // not on its content.
    QFile video(f.path(QStringLiteral("here.mp4")));
    ASSERT_TRUE(video.open(QIODevice::WriteOnly));
    video.close();
    snapshot.isYoutubeMode = false;
    snapshot.lastLocalVideoPath = video.fileName();
    s.restoreSnapshot(snapshot.toJson(QString()));
    EXPECT_FALSE(s.videoNotice.has_value());
    EXPECT_EQ(s.lastLocalVideoPath, video.fileName());
}

TEST(MatchSnapshot, PersistWritesOnlyAStartedMatchAndLogsFailures)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    s.homeNameField.setText(QStringLiteral("Mervaux"));
    // The match has not started, so a name alone must not create an autosave file.
    s.persistState();
    EXPECT_FALSE(QFileInfo::exists(s.autosaveFile()));

    s.isMatchStarted = true;
    s.homeScore = 2;
    s.persistState();
    // The write need not be finished when persistState returns; flush before reading the file.
    s.flushAutosave();
    const MatchSnapshot saved = MatchSnapshot::fromJson(json::parse(readWholeFile(s.autosaveFile()).value()));
    EXPECT_EQ(saved.homeName, QStringLiteral("Mervaux"));
    EXPECT_EQ(saved.homeScore, 2);
    EXPECT_TRUE(saved.isMatchStarted);

    // A folder in the way of the file: the write fails, is logged, and the match goes on.
    ASSERT_TRUE(QFile::remove(s.autosaveFile()));
    // The saved file was removed first because a folder cannot take the name of an existing file.
    // With the folder there, the next write to that path cannot succeed.
    ASSERT_TRUE(QDir().mkpath(s.autosaveFile()));
    LogCapture log;
    s.persistState();
    // The failure is only certain to be in the log once the pending write has been carried out.
    s.flushAutosave();
    EXPECT_TRUE(log.contains(QStringLiteral("Auto-save \u00e9chou\u00e9e (ignor\u00e9e) : "))) << log.lines().join(u'\n').toStdString();
    EXPECT_TRUE(s.isMatchStarted);
}

TEST(MatchSnapshot, TheAutosaveEncoderWritesTheSameBytesAsTheWriter)
{
    // One encoder serves all the steps, so anything it keeps from an earlier call has to follow
    // the edits made in between. A fresh encoder for each check would not show stale output.
    SnapshotEncoder encoder;
    MatchSnapshot s = richSnapshot();
    const QString savedAt = QStringLiteral("2026-03-07T09:05:41.123");
    // Captures by reference, so each call encodes the match as it stands at that moment and
    // compares it with the plain writer's bytes.
    const auto same = [&] { return encoder.encode(s, savedAt) == json::serialize(s.toJson(savedAt)); };
    EXPECT_TRUE(same());
    s.database.append(s.database.first()); // an action recorded
    EXPECT_TRUE(same());
    // The list keeps its length and only one field of one event changes, so comparing sizes would
    // not reveal the edit.
    s.database[0] = s.database[0].copyWith({.videoPositionMs = 1}); // an event re-timed
    EXPECT_TRUE(same());
    s.database.removeLast(); // undone
    // Changes one point deep inside an annotation while the number of annotations, strokes and
    // points stays the same.
    s.annotations.first().strokes.first().points[1] = QPointF(0.9, 0.9);
    s.sequences.clear();
    // A name that looks like a key of the document. Its quotes must be escaped, and an encoder
    // that found its sections by searching the text would be misled by it.
    s.homeName = QStringLiteral("\"database\":[]");
    EXPECT_TRUE(same());
    // Emptied lists must still be written as the plain writer does, with nothing left over from
    // the earlier entries.
    s.database.clear();
    s.annotations.clear();
    EXPECT_TRUE(same());
    // Reading the encoder's output back shows that the awkward name survives, not just that both
    // writers agree.
    EXPECT_EQ(MatchSnapshot::fromJson(json::parse(encoder.encode(s, savedAt))).homeName, s.homeName);
}
