/*
 * Checks how the match clock starts, ticks and stops, and what breaks and time-outs record.
 * toggleTimer() starts or stops the clock, and each clockTick() adds a second to matchDuration. A
 * break or a time-out stores an event with the clock's time and stops the clock, and a break then
 * moves it to the end of the period. Some tests call clockTick() by hand, two let the real timer
 * run, and the saved result is read back from the autosave file.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>

#include "core/file_io.h"
#include "library/match_snapshot.h"
#include "match/action_keys.h"
#include "support/state_fixture.h"
#include "support/test_support.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

namespace {

// Flushes first, so that the file holds the state as it is now. A missing file is reported by the
// check and an empty text is parsed in its place, because a function with a return value cannot
// use ASSERT_TRUE.
MatchSnapshot autosaved(const StateFixture& f)
{
    f.state->flushAutosave();
    const auto bytes = readWholeFile(f.state->autosaveFile());
    EXPECT_TRUE(bytes.has_value());
    return MatchSnapshot::fromJson(json::parse(bytes.value_or(QByteArray())));
}

} // namespace

TEST(MatchClock, BreakInTwentyMinuteHalves)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    s.isMatchStarted = true;
    s.halfDurationField.setText(QStringLiteral("20"));
    s.toggleTimer();
    ASSERT_TRUE(s.isClockRunning);
    s.matchDuration = 18min + 42s;
    EXPECT_EQ(s.periodBreakButtonLabel(), QStringLiteral("Mi-temps"));
    EXPECT_TRUE(s.periodBreakAvailable());

    s.triggerHalfTime();

    EXPECT_FALSE(s.isClockRunning);
    EXPECT_EQ(s.clockTimer, nullptr);
    ASSERT_EQ(s.database.size(), 1);
    const MatchEvent& event = s.database.first();
    // The event keeps the moment of the break, 18:42, and not the 20:00 to which the clock is
    // moved.
    EXPECT_EQ(event.timestamp, 18min + 42s);
    EXPECT_EQ(event.team, QStringLiteral("ARBITRAGE"));
    EXPECT_EQ(event.playerNumber, 0);
    EXPECT_EQ(event.actionTitle, QStringLiteral("\u23F8\uFE0F MI-TEMPS"));
    EXPECT_FALSE(event.videoPositionMs.has_value());
    EXPECT_TRUE(event.capturedAt.has_value());
    EXPECT_FALSE(event.videoSyncAnchor);
    EXPECT_EQ(s.matchDuration, 20min);
    EXPECT_FALSE(s.periodBreakAvailable());
    // The break reached the autosave file, with the clock moved.
    const MatchSnapshot saved = autosaved(f);
    EXPECT_EQ(saved.database, s.database);
    EXPECT_EQ(saved.matchDuration, 20min);
}

TEST(MatchClock, ThreeThirdsAndOddLengths)
{
    // Break number n sets the clock to n times the length, wherever it stood: thirds of 20 give 20
    // and 40 minutes. An empty or non-numeric length counts as 30 minutes, while "0" is taken as a
    // number and leaves the clock at 0.
    const struct {
        int periods;
        const char16_t* length;
        std::chrono::milliseconds clockBefore;
        std::chrono::milliseconds firstBreak;
        std::chrono::milliseconds secondBreak;
    } cases[] = {
        {3, u"20", 19min, 20min, 40min},
        {2, u"30", 31min + 10s, 30min, 60min}, // an overrun half is set back to the period start
        {2, u"", 5min, 30min, 60min},
        {2, u"abc", 5min, 30min, 60min},
        {2, u"0", 5min, 0min, 0min},
    };
    for (const auto& c : cases) {
        StateFixture f;
        MainScreenState& s = *f.state;
        s.isMatchStarted = true;
        s.periodsCount = c.periods;
        s.halfDurationField.setText(QString::fromUtf16(c.length));
        s.matchDuration = c.clockBefore;
        if (c.periods == 3) {
            EXPECT_EQ(s.periodBreakButtonLabel(), QStringLiteral("Fin tiers-temps 1"));
        }
        s.triggerHalfTime();
        EXPECT_EQ(s.matchDuration, c.firstBreak);
        if (c.periods == 3) {
            EXPECT_EQ(s.periodBreakButtonLabel(), QStringLiteral("Fin tiers-temps 2"));
            EXPECT_TRUE(s.periodBreakAvailable());
        }
        // With two periods no further break is on offer here, yet the method does not refuse: it
        // records the event and sets the clock to twice the length.
        s.triggerHalfTime();
        EXPECT_EQ(s.matchDuration, c.secondBreak);
        EXPECT_EQ(s.database.at(1).actionTitle, QStringLiteral("\u23F8\uFE0F MI-TEMPS 2"));
        // No tick came between the breaks, so the second event carries the time the first one set.
        EXPECT_EQ(s.database.at(1).timestamp, c.firstBreak);
        EXPECT_EQ(s.periodBreaksSoFar(), 2);
        EXPECT_FALSE(s.periodBreakAvailable());
    }
}

TEST(MatchClock, TimeOutStopsARunningClockOnly)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    s.isMatchStarted = true;
    s.matchDuration = 12min;
    // With the clock stopped the event is recorded, but neither the clock nor the wall-clock start
    // of the match is touched.
    s.triggerTimeOut(false);
    EXPECT_FALSE(s.isClockRunning);
    ASSERT_EQ(s.database.size(), 1);
    EXPECT_EQ(s.database[0].team, QStringLiteral("AWAY"));
    EXPECT_EQ(s.database[0].actionTitle, keys::timeOut);
    EXPECT_EQ(s.database[0].playerNumber, 0);
    EXPECT_EQ(s.matchDuration, 12min);
    EXPECT_FALSE(s.matchStartWallClockMs.has_value());

    s.toggleTimer();
    // One tick by hand takes the clock from 12:00 to 12:01, so the event must show the time
    // reached and not the time of the start.
    s.clockTick();
    s.triggerTimeOut(true);
    EXPECT_FALSE(s.isClockRunning);
    EXPECT_EQ(s.database[1].team, QStringLiteral("HOME"));
    EXPECT_EQ(s.database[1].timestamp, 12min + 1s);
    EXPECT_EQ(s.matchDuration, 12min + 1s);
    EXPECT_EQ(autosaved(f).database.size(), 2);
}

TEST(MatchClock, EachTickAddsOneSecondAndTheFirstStartIsKept)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    s.isMatchStarted = true;
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    s.toggleTimer();
    ASSERT_TRUE(s.clockTimer);
    EXPECT_TRUE(s.clockTimer->isActive());
    EXPECT_EQ(s.clockTimer->interval(), 1000);
    ASSERT_TRUE(s.matchStartWallClockMs.has_value());
    const qint64 firstStart = *s.matchStartWallClockMs;
    EXPECT_GE(firstStart, before);
    // Two ticks then a stop at 2.6 s: the part of a second is dropped.
    s.clockTick();
    s.clockTick();
    s.toggleTimer();
    EXPECT_EQ(s.matchDuration, 2s);
    EXPECT_FALSE(s.isClockRunning);
    EXPECT_EQ(autosaved(f).matchDuration, 2s);

    // Lets the wall clock move on, so that a restart overwriting the first start time would show
    // as a different value.
    QTest::qWait(5);
    s.toggleTimer();
    s.toggleTimer();
    EXPECT_EQ(s.matchStartWallClockMs, firstStart);
}

TEST(MatchClock, TheRealTimerDrivesTheTicks)
{
    StateFixture f;
    MainScreenState& s = *f.state;
    s.toggleTimer();
    // A shorter interval keeps the test quick; the tick itself is what is checked.
    s.clockTimer->setInterval(5);
    ASSERT_TRUE(waitUntil([&] { return s.matchDuration >= 3s; }));
    s.toggleTimer();
    const auto stopped = s.matchDuration;
    // Each tick adds 1000 ms whatever the timer's interval, so the sum stays in whole seconds even
    // at 5 ms.
    EXPECT_EQ(stopped.count() % 1000, 0);
    // Six intervals of 5 ms, enough for a timer still running to move the clock.
    QTest::qWait(30);
    EXPECT_EQ(s.matchDuration, stopped);
    // Nothing is written before the match is launched.
    EXPECT_FALSE(QFileInfo::exists(s.autosaveFile()));
}

TEST(MatchClock, NoTickComesBeforeItsSecond)
{
    // A coarse timer may fire a one-second tick up to 50 ms early; the clock then runs fast.
    StateFixture f;
    MainScreenState& s = *f.state;
    QElapsedTimer since;
    QList<qint64> early;
    QObject::connect(&s, &MainScreenState::changed, [&] {
        // The clock's value is compared with the time really passed: a tick to 2 s seen at 1950 ms
        // is early. Changes signalled before the first tick are passed over.
        if (s.isClockRunning && s.matchDuration > 0s && since.elapsed() < s.matchDuration.count())
            early.append(since.elapsed());
    });
    // Started before the clock, so the measured time cannot fall short because of the order of
    // these two calls.
    since.start();
    s.toggleTimer();
    ASSERT_TRUE(waitUntil([&] { return s.matchDuration >= 3s; }, 6000));
    s.toggleTimer();
    EXPECT_TRUE(early.isEmpty()) << early.size() << " tick(s) early, first at " << early.value(0) << " ms";
}
