#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "library/match_library.h"
#include "stats/season_fixture.h"
#include "stats/season_rules.h"
#include "support/qt_printers.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

QList<SeasonMatch> seasonOfFixture()
{
    QTemporaryDir dir;
    writeSeasonLibrary(dir.path());
    return decodeSeason(MatchLibrary(dir.path()).list(), formatSavedDate);
}

const QString adversaire = QStringLiteral("ADVERSAIRE");

} // namespace

TEST(SeasonRules, MatchesReadFromTheLibraryWithTheirDefaults)
{
    const QList<SeasonMatch> season = seasonOfFixture();
    // The broken file is left out; newest first.
    ASSERT_EQ(season.size(), 4);
    EXPECT_EQ(season[0].opponent, adversaire);                    // only blanks
    EXPECT_EQ(season[1].opponent, QStringLiteral("ORVANNE"));
    EXPECT_EQ(season[2].opponent, QStringLiteral(" ORVANNE"));    // the blank is kept
    EXPECT_EQ(season[3].opponent, adversaire);                    // absent
    EXPECT_EQ(season[1].date, QStringLiteral("7 mars 2026, 09:05"));
    EXPECT_EQ(season[2].date, QStringLiteral("1 mars 2026, 18:30")); // from "createdAt"
    EXPECT_EQ(season[1].homeRoster, (QList<int>{7, 9, 12}));
    EXPECT_TRUE(season[2].homeRoster.isEmpty());
    EXPECT_EQ(season[3].homeScore, 31);
    EXPECT_EQ(season[3].awayScore, 0);
    EXPECT_TRUE(season[3].homeEvents.isEmpty()); // "database" is not a list
}

TEST(SeasonRules, PlayerLinesAndTotals)
{
    const QList<SeasonMatch> season = seasonOfFixture();
    EXPECT_EQ(seasonPlayers(season), (QList<int>{4, 7, 9, 12}));

    // On three rosters, with events in one match only; the goal of a match without roster, the
    // away and old-key events and the event the reader refuses count nowhere.
    const QList<SeasonMatchLine> lines = seasonLinesFor(season, 9);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], (SeasonMatchLine{adversaire, QStringLiteral("10 mars 2026, 20:00")}));
    EXPECT_EQ(lines[1], (SeasonMatchLine{QStringLiteral("ORVANNE"), QStringLiteral("7 mars 2026, 09:05"), 1, 2, 0, 0, 1, 1}));
    EXPECT_EQ(lines[2].goals + lines[2].misses, 0);
    EXPECT_EQ(playerLineFigures(lines[0]), QStringLiteral("0 buts \u00b7 0 tirs"));
    EXPECT_EQ(playerLineFigures(lines[1]), QStringLiteral("1 buts \u00b7 3 tirs"));
    EXPECT_EQ(matchCountText(int(lines.size())), QStringLiteral("3 matchs"));
    const SeasonMatchLine sum = sumLines(lines);
    EXPECT_EQ(seasonShotsText(sum.goals, sum.misses), QStringLiteral("3 (33%)"));

    const QList<SeasonMatchLine> seven = seasonLinesFor(season, 7);
    ASSERT_EQ(seven.size(), 1);
    EXPECT_EQ(seven[0].turnovers, 1);
    EXPECT_EQ(matchCountText(1), QStringLiteral("1 match"));
}

TEST(SeasonRules, TeamResultsAndOpponentFilter)
{
    const QList<TeamMatchLine> lines = seasonTeamLines(seasonOfFixture());
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(matchResult(lines[0]), QStringLiteral("D"));
    EXPECT_EQ(matchResult(lines[1]), QStringLiteral("V"));
    EXPECT_EQ(matchResult(lines[2]), QStringLiteral("N"));
    // Sorted by character codes: the name typed with a leading blank comes first.
    EXPECT_EQ(seasonOpponents(lines), (QStringList{QStringLiteral(" ORVANNE"), adversaire, QStringLiteral("ORVANNE")}));

    const TeamTotals all = teamTotals(lines);
    EXPECT_EQ(all, (TeamTotals{2, 1, 1, 97, 75}));
    EXPECT_EQ(differenceText(all.scored - all.conceded), QStringLiteral("+22"));

    const QList<TeamMatchLine> against = linesAgainst(lines, adversaire);
    ASSERT_EQ(against.size(), 2);
    EXPECT_EQ(teamTotals(against), (TeamTotals{1, 0, 1, 49, 30}));
    EXPECT_EQ(linesAgainst(lines, QStringLiteral("orvanne")).size(), 0);
}

TEST(SeasonRules, FigureTexts)
{
    struct Shots {
        int goals, misses;
        const char* text;
    };
    for (const Shots& c : {Shots{0, 0, "0"}, Shots{4, 0, "4 (100%)"}, Shots{1, 2, "3 (33%)"}, Shots{1, 7, "8 (13%)"}, Shots{5, 7, "12 (42%)"}})
        EXPECT_EQ(seasonShotsText(c.goals, c.misses), QString::fromUtf8(c.text));
    EXPECT_EQ(differenceText(120 - 131), QStringLiteral("-11"));
    EXPECT_EQ(differenceText(0), QStringLiteral("0"));
    EXPECT_EQ(differenceText(1), QStringLiteral("+1"));
    EXPECT_EQ(matchResult({{}, {}, 0, 0}), QStringLiteral("N"));
    EXPECT_EQ(seasonOpponentName(std::nullopt), adversaire);
    EXPECT_EQ(seasonOpponentName(QStringLiteral(" \t")), adversaire);
    EXPECT_EQ(seasonOpponentName(QStringLiteral("  \u00e9pinal ")), QStringLiteral("  \u00c9PINAL "));
}

TEST(SeasonRules, EmptyLibrary)
{
    EXPECT_TRUE(seasonPlayers({}).isEmpty());
    EXPECT_TRUE(seasonTeamLines({}).isEmpty());
    EXPECT_EQ(teamTotals({}), TeamTotals{});
}
