/*
 * Checks the figures and texts behind the match report: bar weights, scorer and card lists, the
 * tables and the head lines. Most tests take the shared fixture match, run one builder over its
 * event list and compare complete rows, so a change to the fixture shifts expected values in many
 * places at once. The same totals come back in several tables, for example 6 home goals on 9
 * shots, which helps to tell a fixture change from a counting error. Small hand-made event lists
 * cover the cases the fixture does not have.
 */
#include <gtest/gtest.h>

#include "match/action_keys.h"
#include "reports/report_tables.h"
#include "support/match_fixture.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {
// Shown in place of a percentage when there is nothing to divide by, which keeps "no shot" apart
// from 0%.
const QString dash = QStringLiteral("\u2014");
QString s(const char* utf8)
{
    return QString::fromUtf8(utf8);
}
} // namespace

TEST(ReportTables, CompareAndScorerBarWeights)
{
    // Two zeros give equal weights of 1, so neither bar ends up with a weight of zero.
    EXPECT_EQ(compareBarWeights(0, 0), std::make_pair(1, 1));
    // The larger count becomes 100 and the other is scaled to it: 5 / 10 * 100 = 50.
    EXPECT_EQ(compareBarWeights(10, 5), std::make_pair(100, 50));
    // A zero beside a real count is lifted to 1.
    EXPECT_EQ(compareBarWeights(0, 7), std::make_pair(1, 100));
    EXPECT_EQ(compareBarWeights(1, 200), std::make_pair(1, 100)); // 0.5 rounds to 1
    // 2 / 3 * 100 = 66.7, rounded to 67.
    EXPECT_EQ(compareBarWeights(2, 3), std::make_pair(67, 100));
    // 1 / 30 is about 3%, so the floor of 5 applies; 3 / 5 gives 60 and needs no floor.
    EXPECT_EQ(scorerBarWeight(1, 30), 5);
    EXPECT_EQ(scorerBarWeight(3, 5), 60);
    EXPECT_EQ(scorerBarWeight(5, 5), 100);
}

TEST(ReportTables, ScorersCardsAndLines)
{
    const MatchReportInput m = fullFixtureMatch();
    // First-goal order, then sorted by goals.
    EXPECT_EQ(scorersFor(m.events, keys::home), (ScorerList{{7, 3}, {9, 1}, {11, 1}, {4, 1}}));
    // Players 9 and 11 are tied on one goal and keep their input order, so the sort has to be
    // stable.
    EXPECT_EQ(sortedScorers({{9, 1}, {7, 3}, {11, 1}}), (ScorerList{{7, 3}, {9, 1}, {11, 1}}));
    EXPECT_EQ(scorerLine(7, 3), s("#7 : 3 but(s)"));

    // A goal with shirt number 0 counts for the team but not as a scorer.
    const QList<MatchEvent> bench{event(1, 0, keys::home, 0, keys::goal)};
    EXPECT_TRUE(scorersFor(bench, keys::home).isEmpty());
    EXPECT_EQ(compareBarRows(bench, {}).first().home, 1);

    const QList<MatchEvent> fouls = cardsFor(m.events, keys::away);
    ASSERT_EQ(fouls.size(), 2); // the plain foul is not listed
    EXPECT_EQ(cardLine(fouls.at(0)), s("#14 : (Carton Jaune)"));
    EXPECT_EQ(cardLine(fouls.at(1)), s("#2 : (Carton Rouge)"));
    // Shirt number 0 prints as a dash after the hash sign.
    EXPECT_EQ(cardLine(event(1, 0, keys::home, 0, keys::foul + s(" (2 min)"))), s("#- : (2 min)"));
    EXPECT_EQ(cardsFor(m.events, keys::home).size(), 1);
}

TEST(ReportTables, CompareBarRowsAddUsedCustomActions)
{
    const MatchReportInput m = fullFixtureMatch();
    const QList<CompareBarRow> rows = compareBarRows(m.events, m.customActions);
    QStringList captions;
    for (const auto& r : rows)
        captions.append(r.caption);
    // The fixed captions come first, in this order, and the custom action follows them. One team
    // using it is enough for the row to appear.
    EXPECT_EQ(captions, (QStringList{s("Buts"), s("Tirs"), s("Pertes de balle"), s("Interceptions"), s("Arrêts gardien"),
                                     s("Fautes"), s("Passe décisive")}));
    EXPECT_EQ(rows.at(0).home, 6);
    EXPECT_EQ(rows.at(0).away, 4); // the stored away score (5) is not what is counted
    // Shots include the goals: 6 goals and 3 misses make 9.
    EXPECT_EQ(rows.at(1).home, 9);
    EXPECT_EQ(rows.at(1).away, 5);
    EXPECT_EQ(rows.last().home, 0); // used only by the away team
    EXPECT_EQ(rows.last().away, 2);
}

TEST(ReportTables, HalfTimeTable)
{
    const MatchReportInput m = fullFixtureMatch();
    const ReportTable home = halfTimeTable(m.events, keys::home, m.customActions);
    EXPECT_TRUE(home.firstColumnLeft);
    EXPECT_EQ(home.header, (QStringList{QString(), s("MT1"), s("MT2"), s("Total")}));
    // The total efficiency is computed from the summed counts, 6 / 9 = 67%. Averaging the halves,
    // 75% and 60%, would give 67.5% instead. The custom action has no row here because the home
    // team never used it.
    EXPECT_EQ(home.rows, (QList<QStringList>{
                             {s("Buts"), s("3"), s("3"), s("6")},
                             {s("Tirs"), s("4"), s("5"), s("9")},
                             {s("Efficacité"), s("75%"), s("60%"), s("67%")},
                             {s("Pertes de balle"), s("1"), s("0"), s("1")},
                             {s("Interceptions"), s("0"), s("1"), s("1")},
                             {s("Arrêts gardien"), s("1"), s("1"), s("2")},
                             {s("Fautes"), s("1"), s("0"), s("1")},
                         }));
    const ReportTable away = halfTimeTable(m.events, keys::away, m.customActions);
    // The seven fixed rows plus the custom action, which this team did use.
    EXPECT_EQ(away.rows.size(), 8);
    EXPECT_EQ(away.rows.last(), (QStringList{s("Passe décisive"), s("1"), s("1"), s("2")}));

    // Five periods: five TT columns; a period without shot shows a dash.
    QList<MatchEvent> five;
    // Four breaks split the match into five periods; the first break has its own key and the other
    // three share the later one.
    for (int i = 0; i < 4; ++i)
        five.append(event(10 * (i + 1), 0, keys::referee, 0, i == 0 ? keys::periodBreak : keys::laterPeriodBreak));
    const ReportTable t = halfTimeTable(five, keys::home, {});
    EXPECT_EQ(t.header, (QStringList{QString(), s("TT1"), s("TT2"), s("TT3"), s("TT4"), s("TT5"), s("Total")}));
    // The total column shows a dash as well, since the whole match has no shot.
    EXPECT_EQ(t.rows.at(2), (QStringList{s("Efficacité"), dash, dash, dash, dash, dash, dash}));
}

TEST(ReportTables, PhaseTable)
{
    const MatchReportInput m = fullFixtureMatch();
    const auto home = phaseTable(m.events, keys::home, keys::away);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->header, (QStringList{s("Phase"), s("Buts marqués"), s("Buts encaissés")}));
    // The conceded column holds the opponent's own goals over shots. The scored column adds up to
    // 3/4 + 3/5 = 6/9, the same total as in the half-time table.
    EXPECT_EQ(home->rows, (QList<QStringList>{
                              {s("Contre-attaque"), s("3/4 (75%)"), s("1/1 (100%)")},
                              {s("Attaque placée"), s("3/5 (60%)"), s("3/4 (75%)")},
                          }));
    // No phase-tagged shot for either team: no table.
    EXPECT_FALSE(phaseTable({event(1, 0, keys::home, 4, keys::goal + s(" (7m)"))}, keys::home, keys::away));
    // Only the opponent has some: the team's own column shows dashes.
    const auto one = phaseTable({event(1, 0, keys::away, 4, goalTitle(s("Pivot"), true))}, keys::home, keys::away);
    // The lines below dereference the optional, so the test must stop here if it is empty.
    ASSERT_TRUE(one);
    EXPECT_EQ(one->rows.at(0), (QStringList{s("Contre-attaque"), dash, s("1/1 (100%)")}));
    // A phase that neither team used keeps its row once the table exists.
    EXPECT_EQ(one->rows.at(1), (QStringList{s("Attaque placée"), dash, dash}));
}

TEST(ReportTables, ZoneEfficiencyTable)
{
    const MatchReportInput m = fullFixtureMatch();
    const auto home = zoneEfficiencyTable(m.events, keys::home);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->header, (QStringList{s("Zone"), s("But/Tirs"), s("%")}));
    // A zone with one missed shot reads 0%, not a dash.
    EXPECT_EQ(home->rows, (QList<QStringList>{
                              {s("Aile G"), s("0/1"), s("0%")},
                              {s("Pivot"), s("1/3"), s("33%")},
                              {s("Aile D"), s("2/2"), s("100%")},
                              {s("Arrière G"), s("1/1"), s("100%")},
                              {s("Central"), s("1/1"), s("100%")},
                              {s("Arrière D"), s("1/1"), s("100%")},
                          }));
    // Shots without a position (seven-metre throws, older records) leave a team without table.
    EXPECT_FALSE(zoneEfficiencyTable({event(1, 0, keys::home, 4, keys::goal + s(" (7m)"))}, keys::home));
    const auto away = zoneEfficiencyTable(m.events, keys::away);
    ASSERT_TRUE(away);
    // Another zone has shots, so the table exists and the unused Pivot row is kept with dashes.
    EXPECT_EQ(away->rows.at(1), (QStringList{s("Pivot"), dash, dash}));
}

TEST(ReportTables, GoalkeeperTable)
{
    const MatchReportInput m = fullFixtureMatch();
    const auto home = goalkeeperTable(m.events, keys::home, keys::away, m.homeGoalies);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->header, (QStringList{s("Gardien"), s("Arrêts"), s("Buts enc."), s("%"), s("Zone à travailler")}));
    // The percentage is saves over saves plus goals conceded: 1 / (1 + 2) = 33%.
    EXPECT_EQ(home->rows, (QList<QStringList>{
                              {s("#1"), s("1"), s("2"), s("33%"), s("Bas D")},
                              {s("#16"), s("1"), s("2"), s("33%"), s("Bas D")},
                          }));
    // A listed goalkeeper with no save and no goal conceded still gets a row, with zero counts and
    // dashes for the ratio and the zone.
    const auto unused = goalkeeperTable(m.events, keys::away, keys::home, {99});
    ASSERT_TRUE(unused);
    EXPECT_EQ(unused->rows.at(0), (QStringList{s("#99"), s("0"), s("0"), dash, dash}));
    EXPECT_FALSE(goalkeeperTable(m.events, keys::away, keys::home, {}));
}

TEST(ReportTables, PlayerStatsTable)
{
    const MatchReportInput m = fullFixtureMatch();
    const auto home = playerStatsTable(m.events, keys::home, {9, 7, 30});
    ASSERT_TRUE(home);
    EXPECT_EQ(home->header, (QStringList{s("#"), s("Buts"), s("Tirs"), s("Eff."), s("Pertes"), s("Interc."), s("Arrêts"),
                                         s("Fautes")}));
    // The rows do not follow the roster order 9, 7, 30. A rostered player without events gets
    // zeros, and a dash for the efficiency.
    EXPECT_EQ(home->rows, (QList<QStringList>{
                              {s("#7"), s("3"), s("4"), s("75%"), s("0"), s("0"), s("0"), s("0")},
                              {s("#9"), s("1"), s("3"), s("33%"), s("1"), s("0"), s("0"), s("0")},
                              {s("#30"), s("0"), s("0"), dash, s("0"), s("0"), s("0"), s("0")},
                          }));
    EXPECT_FALSE(playerStatsTable(m.events, keys::home, {}));
}

TEST(ReportTables, HeadLines)
{
    MatchReportInput m = fullFixtureMatch();
    EXPECT_EQ(reportDateLine(m.exportedAt), s("2025-03-08 17:05:42"));
    m.homeScore = 30; // the stored score is shown even when it differs from the goal events
    EXPECT_EQ(reportScoreLine(m), s("HANDBALL CLUB ÉPINAL   30 - 5   ASSOCIATION SPORTIVE CRÉTEIL"));
    // Unlike the score line, this one is counted from the goals that come before the first break.
    EXPECT_EQ(reportFirstPeriodLine(m.events), s("Mi-temps 1 : 3 - 2"));
    EXPECT_EQ(reportFirstPeriodLine({}), s("Mi-temps 1 : 0 - 0"));
    // The same break is used twice below: two breaks make three periods, and the caption changes
    // from Mi-temps to Tiers-temps.
    const MatchEvent brk = event(10, 0, keys::referee, 0, keys::periodBreak);
    EXPECT_EQ(reportFirstPeriodLine({event(1, 0, keys::away, 3, keys::goal), brk, brk}), s("Tiers-temps 1 : 0 - 1"));
    EXPECT_TRUE(reportHasPhases(m.events));
    EXPECT_TRUE(reportHasPositions(m.events));
    EXPECT_FALSE(reportHasPhases({brk}));
    EXPECT_FALSE(reportHasPositions({brk}));
}
