/*
 * Checks the calculations behind the chart screen without building a widget: the bars comparing
 * two teams, shooting figures, the scorer list and the timeline. Events and team keys go in; plain
 * numbers, rows and periods come out, ready to be drawn. Many cases sit at the edges, such as no
 * shots, equal scorers, an empty period or a zero width, where a plain division or count would go
 * wrong.
 */
#include <gtest/gtest.h>

#include "match/action_keys.h"
#include "stats/visual_stats_rules.h"
#include "support/match_fixture.h"

using namespace kelvoran;
using namespace kelvoran::testing;

TEST(VisualStatsRules, CompareFractionsShowASliverForAnEmptySide)
{
    struct Case {
        int home, away;
        double fh, fa;
    };
    // The larger side fills the bar and the other is measured against it: 3 against 12 gives 3 /
    // 12 = 0.25. A side with zero gets 0.02, and at 0-0 both do, so nothing is divided by zero.
    for (const Case& c : {Case{5, 0, 1.0, 0.02}, Case{0, 0, 0.02, 0.02}, Case{10, 5, 1.0, 0.5}, Case{3, 12, 0.25, 1.0}}) {
        const CompareFractions f = compareFractions(c.home, c.away);
        EXPECT_DOUBLE_EQ(f.home, c.fh) << c.home << "-" << c.away;
        EXPECT_DOUBLE_EQ(f.away, c.fa) << c.home << "-" << c.away;
    }
}

TEST(VisualStatsRules, TeamShootingWithoutShots)
{
    // A foul is an event of the team but not a shot, so the percentage has no shots to divide by
    // and must be 0.
    const TeamShooting s = teamShooting({event(1, 0, keys::home, 4, keys::foul)}, keys::home);
    EXPECT_EQ(s.goals, 0);
    EXPECT_EQ(s.shots, 0);
    EXPECT_EQ(s.percent, 0);
}

TEST(VisualStatsRules, TopScorersSortedStablyWithTrackFractions)
{
    QList<MatchEvent> events;
    auto goals = [&](int number, int count) {
        for (int i = 0; i < count; ++i)
            events.append(event(1, i, keys::home, number, goalTitle(QStringLiteral("Pivot"), false)));
    };
    goals(4, 3);
    goals(7, 5);
    goals(11, 3);
    events.append(event(2, 0, keys::home, 7, missTitle(QStringLiteral("Pivot"), false)));
    events.append(event(2, 0, keys::away, 9, goalTitle(QStringLiteral("Pivot"), false)));
    // Number 13 is on the roster but hasn't scored, so only three rows come back. The goal by 9
    // belongs to the other team and is ignored.
    const QList<ScorerRow> rows = topScorers(events, keys::home, {4, 7, 11, 13});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0).number, 7);
    EXPECT_EQ(rows.at(0).percent, 83); // 5 of 6
    EXPECT_DOUBLE_EQ(rows.at(0).fraction, 1.0);
    // 4 and 11 both have three goals; the tie keeps them in roster order.
    EXPECT_EQ(rows.at(1).number, 4);
    EXPECT_EQ(rows.at(2).number, 11);
    // Measured against the top scorer's goals, not the team's total: 3 / 5 = 0.6.
    EXPECT_DOUBLE_EQ(rows.at(1).fraction, 0.6);
    EXPECT_DOUBLE_EQ(rows.at(2).fraction, 0.6);

    // A single goal against a top scorer of 40 still fills 5 % of the track.
    QList<MatchEvent> many;
    for (int i = 0; i < 40; ++i)
        many.append(event(1, 0, keys::away, 9, keys::goal));
    many.append(event(1, 0, keys::away, 3, keys::goal));
    // 1 / 40 would be 0.025, so the lower limit of 0.05 applies. Number 3 is second here although
    // it comes first in the roster.
    EXPECT_DOUBLE_EQ(topScorers(many, keys::away, {3, 9}).at(1).fraction, 0.05);
    EXPECT_TRUE(topScorers(many, keys::home, {3, 9}).isEmpty());
}

TEST(VisualStatsRules, CounterAttackGoalsOfAScorer)
{
    const QList<MatchEvent> events{event(1, 0, keys::home, 7, goalTitle(QStringLiteral("Aile D"), true)),
                                   event(2, 0, keys::home, 7, goalTitle(QStringLiteral("Aile D"), false)),
                                   // A missed counter-attack is no counter-attack goal.
                                   event(3, 0, keys::home, 7, missTitle(QStringLiteral("Aile D"), true))};
    const QList<ScorerRow> rows = topScorers(events, keys::home, {7});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).goals, 2);
    EXPECT_EQ(rows.at(0).counterAttackGoals, 1);
    // The missed counter-attack still counts as a shot: 2 goals of 3 give 67.
    EXPECT_EQ(rows.at(0).percent, 67);
}

TEST(VisualStatsRules, TimelinePeriods)
{
    const MatchEvent brk = event(30, 0, keys::referee, 0, keys::periodBreak);
    const MatchEvent brk2 = event(40, 0, keys::referee, 0, keys::laterPeriodBreak);
    const MatchEvent timeout = event(35, 0, keys::home, 0, keys::timeOut);
    const MatchEvent h1 = event(10, 0, keys::home, 4, keys::goal);
    const MatchEvent a1 = event(20, 0, keys::away, 5, keys::foul);
    const MatchEvent h2 = event(45, 0, keys::home, 4, keys::missedShot);

    // Events only in the first period.
    QList<TimelinePeriod> p = timelinePeriods({h1, a1});
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p.at(0).label, QStringLiteral("MI-TEMPS 1"));
    // The scale ends at the period's last event of either team, here the away foul at 20 minutes.
    EXPECT_EQ(p.at(0).maxMs, 20 * 60000);
    EXPECT_EQ(p.at(0).homeEvents.size(), 1);
    EXPECT_EQ(p.at(0).awayEvents.size(), 1);

    // A period holding only a time-out is skipped; three periods use the thirds' labels.
    p = timelinePeriods({h1, brk, timeout, brk2, h2});
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p.at(0).label, QStringLiteral("TIERS-TEMPS 1"));
    // The skipped period keeps its number: the shot at 45 minutes lies after the second break and
    // stays in third 3, though it is the second entry in the list.
    EXPECT_EQ(p.at(1).label, QStringLiteral("TIERS-TEMPS 3"));

    // Breaks and time-outs only: no section.
    EXPECT_TRUE(timelinePeriods({brk, timeout}).isEmpty());
    EXPECT_TRUE(timelinePeriods({}).isEmpty());
}

TEST(VisualStatsRules, DotPositionsAndColours)
{
    // From the match clock's zero, on the scale of the period's own last event.
    EXPECT_DOUBLE_EQ(timelineDotX(30 * 60000, 60 * 60000, 200), 100);
    EXPECT_DOUBLE_EQ(timelineDotX(60 * 60000, 60 * 60000, 200), 200);
    EXPECT_DOUBLE_EQ(timelineDotX(0, 1, 0), 0);
    // The colour follows the action at the start of the title; the details in brackets don't
    // change it.
    EXPECT_EQ(timelineDotColor(keys::goal + QStringLiteral(" (Pivot)")), 0xFF27AE60u);
    EXPECT_EQ(timelineDotColor(keys::foul + QStringLiteral(" (2 min)")), 0xFF607D8Bu);
    EXPECT_EQ(timelineDotColor(keys::customPrefix + QStringLiteral("Passe")), 0xFF9DB2CEu);
    EXPECT_FALSE(isRealTimelineEvent(event(0, 0, keys::referee, 0, keys::laterPeriodBreak)));
    EXPECT_FALSE(isRealTimelineEvent(event(0, 0, keys::away, 0, keys::timeOut)));
    // The number 0 doesn't rule an event out; what counts is the action, as the break and the
    // time-out above show.
    EXPECT_TRUE(isRealTimelineEvent(event(0, 0, keys::away, 0, keys::goal)));
}
