/*
 * Checks computeTeamSummary, which turns a match's event list into the finished texts of the
 * summary: table rows per period, goalkeeper cards, player cards, a note and a report sentence.
 * Each test passes a list of events and one side through the summarize helper and compares the
 * resulting strings, so wording, rounding and order are all fixed here. The figures of the fixture
 * match are tied together: goals and shots give the percentages, and saves and conceded goals give
 * the goalkeeper lines.
 */
#include <gtest/gtest.h>

#include "match/action_keys.h"
#include "stats/team_summary.h"
#include "support/match_fixture.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

// Fills in what most cases don't care about: a fixed team name, two periods and no custom actions.
// The lists are taken by value so that they can be moved into the input.
TeamSummary summarize(const QList<MatchEvent>& events, bool isHome, QList<int> roster, QList<int> goalies,
                      int periodsCount = 2, QList<CustomActionMeta> custom = {})
{
    return computeTeamSummary({.events = events,
                               .isHome = isHome,
                               .displayName = QStringLiteral("LES LIONS"),
                               .roster = std::move(roster),
                               .goalkeepers = std::move(goalies),
                               .periodsCount = periodsCount,
                               .customActions = std::move(custom)});
}

QStringList labels(const TeamSummary& s)
{
    QStringList l;
    for (const auto& r : s.rows)
        l.append(r.label);
    return l;
}

} // namespace

TEST(TeamSummary, EmptyMatch)
{
    const TeamSummary s = summarize({}, true, {4, 7}, {1});
    // With no break in the list there is one period column, even though two periods are planned.
    EXPECT_EQ(s.header, (StatsTableRowData{QString(), {QStringLiteral("MT1")}, QStringLiteral("Total"), true}));
    ASSERT_EQ(s.rows.size(), 7);
    EXPECT_EQ(labels(s), (QStringList{QStringLiteral("Buts"), QStringLiteral("Tirs"), QStringLiteral("Efficacit\u00e9"),
                                      QStringLiteral("Pertes de balle"), QStringLiteral("Interceptions"),
                                      QStringLiteral("Arr\u00eats gardien"), QStringLiteral("Fautes")}));
    // No shots must give 0%, not a division by zero.
    EXPECT_EQ(s.rows.at(2), (StatsTableRowData{QStringLiteral("Efficacit\u00e9"), {QStringLiteral("0%")}, QStringLiteral("0%"), true}));
    EXPECT_EQ(s.rows.at(0), (StatsTableRowData{QStringLiteral("Buts"), {QStringLiteral("0")}, QStringLiteral("0"), false}));
    EXPECT_EQ(s.note, QStringLiteral("(Mi-temps pas encore d\u00e9clar\u00e9e : tout est compt\u00e9 en MT1)"));
    ASSERT_EQ(s.goalkeepers.size(), 1);
    // With no save and no conceded goal there is nothing to take a percentage of, so the line says
    // so in words instead of showing "0 / 0".
    EXPECT_EQ(s.goalkeepers.at(0).titleLine, QStringLiteral("Arr\u00eats : 0 (aucun but encaiss\u00e9 attribu\u00e9)"));
    EXPECT_EQ(s.goalkeepers.at(0).detailLine, QStringLiteral("Buts encaiss\u00e9s : 0"));
    // Players without an event still get a card, one for each roster number.
    ASSERT_EQ(s.players.size(), 2);
    EXPECT_EQ(s.players.at(0).titleLine, QStringLiteral("Buts : 0 / 0 (0%)"));
    EXPECT_EQ(s.players.at(0).detailLine, QStringLiteral("Pertes de balle: 0 | Arr\u00eats: 0"));
    EXPECT_EQ(s.reportText, QStringLiteral("LES LIONS n'a pas encore tent\u00e9 de tir sur ce match."));
}

TEST(TeamSummary, PeriodColumnsAndNotes)
{
    const MatchEvent brk = event(30, 0, keys::referee, 0, keys::periodBreak);
    // The first break and the later ones have different action keys, and both have to open a new
    // column: two breaks make three periods.
    const MatchEvent brk2 = event(40, 0, keys::referee, 0, keys::laterPeriodBreak);
    struct Case {
        QList<MatchEvent> events;
        int periodsCount;
        QStringList columns;
        // Empty means that no note is shown at all, which isn't the same as a note with an empty
        // text.
        std::optional<QString> note;
    };
    const QList<Case> cases = {
        {{brk}, 2, {QStringLiteral("MT1"), QStringLiteral("MT2")}, std::nullopt},
        {{brk, brk2}, 3, {QStringLiteral("TT1"), QStringLiteral("TT2"), QStringLiteral("TT3")}, std::nullopt},
        {{}, 3, {QStringLiteral("MT1")},
         QStringLiteral("(Aucun tiers-temps d\u00e9clar\u00e9 pour l'instant : tout est compt\u00e9 en TT1)")},
    };
    for (const Case& c : cases) {
        // The rosters stay empty, since the columns and the note depend only on the breaks and the
        // planned number of periods.
        const TeamSummary s = summarize(c.events, true, {}, {}, c.periodsCount);
        EXPECT_EQ(s.header.cells, c.columns);
        EXPECT_EQ(s.note, c.note);
    }
}

TEST(TeamSummary, CountsPerPeriodAndTotalsOfTheFullMatch)
{
    const MatchReportInput m = fullFixtureMatch();
    const TeamSummary home = summarize(m.events, true, m.homeRoster, m.homeGoalies, 2, m.customActions);
    // Finds a row by its label, so these checks don't depend on row order. A missing label gives a
    // blank row, and the comparison then fails with a readable message instead of reading out of
    // range.
    auto row = [&](const TeamSummary& s, const QString& label) {
        for (const auto& r : s.rows)
            if (r.label == label)
                return r;
        return StatsTableRowData{};
    };
    EXPECT_EQ(row(home, QStringLiteral("Buts")).cells, (QStringList{QStringLiteral("3"), QStringLiteral("3")}));
    EXPECT_EQ(row(home, QStringLiteral("Buts")).total, QStringLiteral("6"));
    EXPECT_EQ(row(home, QStringLiteral("Tirs")).cells, (QStringList{QStringLiteral("4"), QStringLiteral("5")}));
    // Each half has its own percentage: 3 of 4 is 75% and 3 of 5 is 60%.
    EXPECT_EQ(row(home, QStringLiteral("Efficacit\u00e9")).cells, (QStringList{QStringLiteral("75%"), QStringLiteral("60%")}));
    // Worked out from the sums, 6 of 9 = 66.7, and rounded. The mean of the two halves, 67.5,
    // would be the wrong figure.
    EXPECT_EQ(row(home, QStringLiteral("Efficacit\u00e9")).total, QStringLiteral("67%"));
    EXPECT_EQ(row(home, QStringLiteral("Arr\u00eats gardien")).cells, (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    EXPECT_FALSE(home.note);
    // The custom action was used only by the away team.
    EXPECT_EQ(home.rows.size(), 7);
    const TeamSummary away = summarize(m.events, false, m.awayRoster, m.awayGoalies, 2, m.customActions);
    // The custom action comes as an eighth row after the seven built-in ones, so the built-in rows
    // keep their indexes; the saves are still at 5.
    ASSERT_EQ(away.rows.size(), 8);
    EXPECT_EQ(away.rows.last(), (StatsTableRowData{QStringLiteral("Passe d\u00e9cisive"),
                                                   {QStringLiteral("1"), QStringLiteral("1")}, QStringLiteral("2"), false}));
    EXPECT_EQ(away.rows.at(5).total, QStringLiteral("1")); // saves
}

TEST(TeamSummary, GoalkeeperCards)
{
    const MatchReportInput m = fullFixtureMatch();
    const TeamSummary home = summarize(m.events, true, m.homeRoster, m.homeGoalies);
    // Sorted ascending: 1 then 16.
    ASSERT_EQ(home.goalkeepers.size(), 2);
    EXPECT_EQ(home.goalkeepers.at(0).number, 1);
    // The second number is saves plus goals conceded, 1 + 2 = 3, not the shots of the other team:
    // goals against another goalkeeper don't count here.
    EXPECT_EQ(home.goalkeepers.at(0).titleLine, QStringLiteral("Arr\u00eats : 1 / 3 (33%)"));
    // Names the cage zone with the most goals conceded and their number. For 1 both goals went in
    // there; 16 also conceded two, but only one of them in the zone named, so the bracket isn't
    // the total.
    EXPECT_EQ(home.goalkeepers.at(0).detailLine, QStringLiteral("Buts encaiss\u00e9s : 2 \u00b7 Zone \u00e0 travailler : Bas D (2)"));
    EXPECT_EQ(home.goalkeepers.at(1).titleLine, QStringLiteral("Arr\u00eats : 1 / 3 (33%)"));
    EXPECT_EQ(home.goalkeepers.at(1).detailLine, QStringLiteral("Buts encaiss\u00e9s : 2 \u00b7 Zone \u00e0 travailler : Bas D (1)"));

    QList<MatchEvent> saves;
    // The text after the save key must not stop the event from counting as a save.
    for (int i = 0; i < 4; ++i)
        saves.append(event(1, i, keys::away, 12, keys::save + QStringLiteral(" (Tir aile)")));
    // A goal that names no goalkeeper counts for none.
    saves.append(event(2, 0, keys::home, 7, goalTitle(QStringLiteral("Pivot"), false, QStringLiteral("Haut G"))));
    const TeamSummary away = summarize(saves, false, {}, {12});
    EXPECT_EQ(away.goalkeepers.at(0).titleLine, QStringLiteral("Arr\u00eats : 4 / 4 (100%)"));
    // With nothing conceded the part about the zone to work on is left out.
    EXPECT_EQ(away.goalkeepers.at(0).detailLine, QStringLiteral("Buts encaiss\u00e9s : 0"));
}

TEST(TeamSummary, PlayerCardsKeepRosterOrderAndAllTheirEvents)
{
    const MatchReportInput m = fullFixtureMatch();
    // The roster is unsorted on purpose: player cards keep the given order, while goalkeeper cards
    // are sorted by number.
    const TeamSummary home = summarize(m.events, true, {9, 7, 30}, {});
    ASSERT_EQ(home.players.size(), 3);
    EXPECT_EQ(home.players.at(0).number, 9);
    EXPECT_EQ(home.players.at(0).titleLine, QStringLiteral("Buts : 1 / 3 (33%)"));
    EXPECT_EQ(home.players.at(0).detailLine, QStringLiteral("Pertes de balle: 1 | Arr\u00eats: 0"));
    // Three shots and one lost ball: the card carries all the player's events, not just the shots.
    EXPECT_EQ(home.players.at(0).events.size(), 4);
    EXPECT_EQ(home.players.at(1).titleLine, QStringLiteral("Buts : 3 / 4 (75%)"));
    // The event of the older club key is not the player's.
    EXPECT_EQ(home.players.at(1).events.size(), 4);
    EXPECT_TRUE(home.players.at(2).events.isEmpty());

    // Two of the events are identical, down to the time, and both must count. 2 of 3 is 66.7 %, so
    // the result also shows that percentages are rounded, not cut to 66.
    QList<MatchEvent> twoOfThree{event(1, 0, keys::home, 5, keys::goal), event(1, 0, keys::home, 5, keys::goal),
                                 event(1, 0, keys::home, 5, keys::missedShot)};
    EXPECT_EQ(summarize(twoOfThree, true, {5}, {}).players.at(0).titleLine, QStringLiteral("Buts : 2 / 3 (67%)"));
}
