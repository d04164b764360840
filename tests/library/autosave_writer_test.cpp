// The autosave written off the UI thread: what lands, in which order, what a failure shows,
// and that nothing that reads, moves or removes the file sees a write still on its way.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include "core/file_io.h"
#include "library/autosave_writer.h"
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

MatchEvent action(int n)
{
    MatchEvent e = makeEvent(std::chrono::seconds(n), n % 2 ? QStringLiteral("AWAY") : QStringLiteral("HOME"), n % 16 + 1,
                             QStringLiteral("\U0001F7E2 But (Aile D) \u00b7 Cage: Haut G"));
    e.shotX = 0.25 + n * 1e-4;
    e.shotY = 0.5;
    return e;
}

void startMatch(MainScreenState& s, int events)
{
    s.homeNameField.setText(QStringLiteral("Mervaux"));
    s.awayNameField.setText(QStringLiteral("Orvanne \u00e9t\u00e9"));
    s.homeRoster = {1, 7, 12};
    s.homeGoalies = {12};
    s.isMatchStarted = true;
    for (int i = 0; i < events; ++i)
        s.database.append(action(i));
}

// What the synchronous writer produced for the state as it stands, dated like the file.
QByteArray synchronousBytes(const MainScreenState& s, const QByteArray& written)
{
    json::bj::object expected = s.buildSnapshot();
    expected["savedAt"] = json::asObject(json::parse(written), "autosave").at("savedAt");
    return json::serialize(expected);
}

QByteArray autosaveBytes(MainScreenState& s)
{
    s.flushAutosave();
    return readWholeFile(s.autosaveFile()).value_or(QByteArray());
}

} // namespace

TEST(AutosaveWriter, WritesTheBytesOfTheFullEncoderOnceFlushed)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/autosave_match.json");
    QList<AutosaveWriter::Outcome> outcomes;
    AutosaveWriter writer([&](const AutosaveWriter::Outcome& outcome) { outcomes.append(outcome); });
    MatchSnapshot snapshot;
    snapshot.isMatchStarted = true;
    snapshot.homeName = QStringLiteral("Mervaux \u00e9");
    snapshot.homeRoster = {3, 9};
    for (int i = 0; i < 300; ++i)
        snapshot.database.append(action(i));
    const QString savedAt = QStringLiteral("2026-03-01T20:15:00.123");
    writer.submit(path, snapshot, savedAt);
    writer.flush();
    EXPECT_FALSE(writer.busy());
    EXPECT_EQ(readWholeFile(path), json::serialize(snapshot.toJson(savedAt)));
    ASSERT_EQ(outcomes.size(), 1);
    EXPECT_FALSE(outcomes.first().error.has_value());

    // A changed event in the middle and one taken back: the pieces kept do not leak into the
    // next file.
    snapshot.database[150].playerNumber = 99;
    snapshot.database.removeLast();
    writer.submit(path, snapshot, savedAt);
    writer.flush();
    EXPECT_EQ(readWholeFile(path), json::serialize(snapshot.toJson(savedAt)));
}

TEST(AutosaveWriter, ReportsOnTheThreadThatMadeItWithoutBeingFlushed)
{
    QTemporaryDir dir;
    QList<QThread*> threads;
    QList<AutosaveWriter::Outcome> outcomes;
    AutosaveWriter writer([&](const AutosaveWriter::Outcome& outcome) {
        threads.append(QThread::currentThread());
        outcomes.append(outcome);
    });
    MatchSnapshot snapshot;
    // A folder where the file should be: the write fails.
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/taken")));
    writer.submit(dir.path() + QStringLiteral("/taken"), snapshot, QStringLiteral("t"));
    ASSERT_TRUE(waitUntil([&] { return !outcomes.isEmpty(); }));
    EXPECT_EQ(threads.first(), QThread::currentThread());
    EXPECT_TRUE(outcomes.first().error.has_value());
    // Reported once: a later flush finds nothing more to report.
    writer.flush();
    EXPECT_EQ(outcomes.size(), 1);
}

TEST(AutosaveWriter, TheStateLandsTheSameBytesAsTheSynchronousWrite)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    startMatch(s, 40);
    s.sequences.append(VideoSequence{QStringLiteral("seq_1"), QStringLiteral("Relance"), std::nullopt, 1000, 9000, {}, std::nullopt});
    s.persistState();
    const QByteArray written = autosaveBytes(s);
    EXPECT_EQ(written, synchronousBytes(s, written));
}

// Actions faster than the disk: the file ends with the newest match, whatever was skipped.
TEST(AutosaveWriter, QuickSuccessiveActionsEndWithTheNewestSnapshot)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    startMatch(s, 2000);
    for (int i = 0; i < 60; ++i) {
        s.database.append(action(2000 + i));
        // The state keeps changing the events the writer may be reading.
        s.database.edit([&](QList<MatchEvent>& events) { events[i].playerNumber = 50 + i % 40; });
        s.homeScore = i;
        s.persistState();
        if (i % 7 == 0)
            QCoreApplication::processEvents();
    }
    s.database.removeLast();
    s.persistState();
    const QByteArray written = autosaveBytes(s);
    const MatchSnapshot saved = MatchSnapshot::fromJson(json::parse(written));
    EXPECT_EQ(saved.database.size(), 2059);
    EXPECT_EQ(saved.homeScore, 59);
    EXPECT_EQ(written, synchronousBytes(s, written));
    // Nothing older arrives afterwards.
    QTest::qWait(100);
    EXPECT_EQ(readWholeFile(s.autosaveFile()), written);
}

// A failed write is told with today's snackbar and log line, and the last good file stays.
TEST(AutosaveWriter, AFailedWriteKeepsTheGoodFileAndTellsTheUser)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    QSignalSpy snackbars(&s, &MainScreenState::snackbarRequested);
    startMatch(s, 30);
    s.persistState();
    const QByteArray good = autosaveBytes(s);
    ASSERT_FALSE(good.isEmpty());
    LogCapture log;
    {
        const FileSizeLimit full(1024);
        s.database.append(action(31));
        s.persistState();
        // Reported by the event loop, without anyone flushing.
        ASSERT_TRUE(waitUntil([&] { return snackbars.size() == 1; }));
        s.database.append(action(32));
        s.persistState();
        s.flushAutosave();
    }
    EXPECT_EQ(readWholeFile(s.autosaveFile()), good);
    ASSERT_EQ(snackbars.size(), 1); // once, until a write succeeds again
    const SnackbarMessage shown = snackbars.first().at(0).value<SnackbarMessage>();
    EXPECT_EQ(shown.text, QStringLiteral("\u274C La sauvegarde automatique du match a \u00e9chou\u00e9 (disque plein ou dossier en lecture "
                                         "seule ?). Le match continue ; il sera sauvegard\u00e9 \u00e0 la prochaine action qui "
                                         "r\u00e9ussit."));
    EXPECT_EQ(shown.background, snackbarColors::errorRed);
    EXPECT_TRUE(log.contains(QStringLiteral("Auto-save \u00e9chou\u00e9e (ignor\u00e9e) : "))) << log.lines().join(u'\n').toStdString();
    EXPECT_TRUE(s.isMatchStarted);

    s.persistState();
    EXPECT_EQ(MatchSnapshot::fromJson(json::parse(autosaveBytes(s))).database.size(), 32);
}

// What removes or moves the file waits for the write on its way, so it never comes back.
TEST(AutosaveWriter, AResetRightAfterAnActionLeavesNoFileBehind)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    startMatch(s, 3000);
    for (int i = 0; i < 5; ++i) {
        s.database.append(action(3000 + i));
        s.persistState();
    }
    s.returnToHome();
    EXPECT_FALSE(s.isMatchStarted);
    QTest::qWait(100);
    EXPECT_FALSE(QFileInfo::exists(s.autosaveFile()));
    const QList<SavedMatchRecord> records = s.listSavedMatches();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.first().eventCount(), 3005);
}

TEST(AutosaveWriter, TheLastActionBeforeQuittingIsOnDisk)
{
    QTemporaryDir dir;
    QString path;
    {
        MainScreenState s;
        s.appDataDirectory = dir.path();
        startMatch(s, 3000);
        s.persistState();
        s.database.append(action(3000));
        s.persistState();
        path = s.autosaveFile();
    }
    EXPECT_EQ(MatchSnapshot::fromJson(json::parse(readWholeFile(path).value_or("{}"))).database.size(), 3001);
}
