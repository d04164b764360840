/*
 * Plays a first half through the real main screen and checks that the same match comes out
 * everywhere it is shown or kept: the recorded state, the app bar, the history and the autosave
 * file. The first test compares all of them against one list of expected titles. The second
 * follows the clock alone, from launch through start and stop to the saved duration.
 */
#include "journey_fixture.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

class LiveRecordingJourney : public JourneyTest {};

TEST_F(LiveRecordingJourney, FirstHalfReachesEveryViewAndTheAutosaveFile)
{
    // Nothing is written while the sides are typed in.
    fillSide(true, QStringLiteral("Mervaux"), {}, {});
    // Flushing first means the missing file cannot be put down to a save that is still waiting.
    state().flushAutosave();
    EXPECT_FALSE(QFile::exists(state().autosaveFile()));
    state().homeNameField.setText(QString());

    recordFirstHalf();

    const QStringList expected = {
        QStringLiteral("\U0001F7E2 But (Aile D) \u00b7 Contre-attaque \u00b7 Cage: Haut G \u00b7 GB 12"),
        QStringLiteral("\U0001F534 Tir Rat\u00e9 (Arri\u00e8re D) \u00b7 Attaque plac\u00e9e"),
        QStringLiteral("\u26A0\uFE0F Perte de Balle (Marcher)"),
        keys::timeOut,
        keys::periodBreak,
    };
    EXPECT_EQ(titles(state().database), expected);
    // This has to be an ASSERT: the lines below index up to database[4], which a shorter list
    // would not have.
    ASSERT_EQ(state().database.size(), 5);
    EXPECT_EQ(state().database[0].team, keys::home);
    EXPECT_EQ(state().database[0].playerNumber, 7);
    EXPECT_EQ(state().database[1].team, keys::away);
    EXPECT_EQ(state().database[1].playerNumber, 5);
    EXPECT_EQ(state().database[3].team, keys::away);
    // The break belongs to neither side, so it is filed under the referee.
    EXPECT_EQ(state().database[4].team, keys::referee);
    EXPECT_EQ(state().homeScore, 1);
    EXPECT_EQ(state().awayScore, 0);

    // The break stops the clock at the start of the second half and the button goes away.
    EXPECT_FALSE(state().isClockRunning);
    EXPECT_EQ(state().matchDuration, 30min);
    // The widgets are read only after pending events have run, so that they have caught up with
    // the state.
    QCoreApplication::processEvents();
    const QStringList bar = appBarTexts();
    EXPECT_TRUE(bar.contains(QStringLiteral("MERVAUX"))) << bar.join(u'|').toStdString();
    EXPECT_TRUE(bar.contains(QStringLiteral("ORVANNE"))) << bar.join(u'|').toStdString();
    EXPECT_EQ(screen->appBar()->liveTitle()->clockLabel()->text(), QStringLiteral("30:00"));
    EXPECT_FALSE(screen->appBar()->actionWidget(AppBarAction::PeriodBreak)->isVisibleTo(screen));

    // The history shows the five events, newest first.
    const QStringList cards = historyCards();
    ASSERT_EQ(cards.size(), 5) << cards.join(u'|').toStdString();
    EXPECT_TRUE(cards.first().contains(QStringLiteral("Mi-temps"))) << cards.first().toStdString();
    EXPECT_TRUE(cards.last().contains(QStringLiteral("But"))) << cards.last().toStdString();

    // The autosave file holds the same match.
    const json::bj::object saved = autosave();
    EXPECT_EQ(snapshotTitles(saved), expected);
    EXPECT_EQ(json::requireInt(saved, "homeScore"), 1);
    EXPECT_EQ(json::requireInt(saved, "awayScore"), 0);
    // Thirty minutes is saved in milliseconds, 1,800,000.
    EXPECT_EQ(json::requireInt(saved, "matchDurationMs"), 30 * 60 * 1000);
    // The file keeps the names as typed, while the bar above shows them in capitals.
    EXPECT_EQ(json::requireString(saved, "homeName"), QStringLiteral("Mervaux"));
    EXPECT_EQ(json::requireString(saved, "opponentName"), QStringLiteral("Orvanne"));
}

TEST_F(LiveRecordingJourney, ClockLabelFollowsTheRunningClock)
{
    setupAndLaunch();
    QLabel* clock = screen->appBar()->liveTitle()->clockLabel();
    EXPECT_EQ(clock->text(), QStringLiteral("00:00"));
    clickPlayPause();
    ASSERT_TRUE(waitUntil([&] { return state().matchDuration >= 1s; }, 3000));
    QCoreApplication::processEvents();
    // The expected text is computed from the current duration, since a slow machine may already be
    // past 00:01.
    EXPECT_EQ(clock->text(), formatMatchClock(state().matchDuration));
    EXPECT_NE(clock->text(), QStringLiteral("00:00"));
    clickPlayPause();
    EXPECT_FALSE(state().isClockRunning);
    // Stopping the clock writes the match.
    EXPECT_EQ(json::requireInt(autosave(), "matchDurationMs"), state().matchDuration.count());
}
