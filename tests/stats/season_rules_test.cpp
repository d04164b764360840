/*
 * Checks the season rules from the saved file to the text on screen. The fixture library is
 * listed, its records are decoded into matches, and those are turned into player lines, team
 * lines, totals and French labels. The later tests skip the fixture's path and give the byte
 * reader small JSON texts, or damage a file between listing and decoding. Indexes follow the
 * newest-first order of the fixture: 10 March, 7 March, 1 March, 20 February.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "library/match_library.h"
#include "stats/season_fixture.h"
#include "stats/season_rules.h"
#include "support/qt_printers.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

// The temporary folder is deleted when this returns, so the matches handed back must already hold
// what the tests look at.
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
    // 12.8 is cut to 12, not rounded to 13, and the text entry "x" is skipped.
    EXPECT_EQ(season[1].homeRoster, (QList<int>{7, 9, 12}));
    EXPECT_TRUE(season[2].homeRoster.isEmpty());
    EXPECT_EQ(season[3].homeScore, 31);
    // A missing score counts as 0, which makes this match a 31 to 0 win in the team test.
    EXPECT_EQ(season[3].awayScore, 0);
    EXPECT_TRUE(season[3].homeEvents.isEmpty()); // "database" is not a list
}

TEST(SeasonRules, PlayerLinesAndTotals)
{
    const QList<SeasonMatch> season = seasonOfFixture();
    // The union of the rosters {9}, {7, 9, 12}, none and {9, 4}, sorted and without repeats.
    // Number 12 is listed although no event names it.
    EXPECT_EQ(seasonPlayers(season), (QList<int>{4, 7, 9, 12}));

    // On three rosters, with events in one match only; the goal of a match without roster, the
    // away and old-key events and the event the reader refuses count nowhere.
    const QList<SeasonMatchLine> lines = seasonLinesFor(season, 9);
    // Number 9 is on the rosters of 10 March, 7 March and 20 February. The 1 March match has no
    // roster, so it gives no line even though its one event is a goal by number 9.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], (SeasonMatchLine{adversaire, QStringLiteral("10 mars 2026, 20:00")}));
    // The leading 1 and 2 are the goal and the two misses. The goal written with "playerNumber"
    // 9.0 is not added, otherwise there would be two goals.
    EXPECT_EQ(lines[1], (SeasonMatchLine{QStringLiteral("ORVANNE"), QStringLiteral("7 mars 2026, 09:05"), 1, 2, 0, 0, 1, 1}));
    EXPECT_EQ(lines[2].goals + lines[2].misses, 0);
    EXPECT_EQ(playerLineFigures(lines[0]), QStringLiteral("0 buts \u00b7 0 tirs"));
    // Shots are goals plus misses: 1 + 2 = 3.
    EXPECT_EQ(playerLineFigures(lines[1]), QStringLiteral("1 buts \u00b7 3 tirs"));
    EXPECT_EQ(matchCountText(int(lines.size())), QStringLiteral("3 matchs"));
    const SeasonMatchLine sum = sumLines(lines);
    // The other two matches add nothing, so the sum is still one goal in three shots, 33%.
    EXPECT_EQ(seasonShotsText(sum.goals, sum.misses), QStringLiteral("3 (33%)"));

    const QList<SeasonMatchLine> seven = seasonLinesFor(season, 7);
    // Number 7 stands on the 7 March roster alone.
    ASSERT_EQ(seven.size(), 1);
    EXPECT_EQ(seven[0].turnovers, 1);
    EXPECT_EQ(matchCountText(1), QStringLiteral("1 match"));
}

TEST(SeasonRules, TeamResultsAndOpponentFilter)
{
    const QList<TeamMatchLine> lines = seasonTeamLines(seasonOfFixture());
    ASSERT_EQ(lines.size(), 4);
    // The scores are 18 to 30, 28 to 25 and 20 to 20: a loss, a win and a draw.
    EXPECT_EQ(matchResult(lines[0]), QStringLiteral("D"));
    EXPECT_EQ(matchResult(lines[1]), QStringLiteral("V"));
    EXPECT_EQ(matchResult(lines[2]), QStringLiteral("N"));
    // Sorted by character codes: the name typed with a leading blank comes first.
    EXPECT_EQ(seasonOpponents(lines), (QStringList{QStringLiteral(" ORVANNE"), adversaire, QStringLiteral("ORVANNE")}));

    const TeamTotals all = teamTotals(lines);
    // Wins, draws, losses, then points for and against: 18 + 28 + 20 + 31 = 97 and 30 + 25 + 20 +
    // 0 = 75.
    EXPECT_EQ(all, (TeamTotals{2, 1, 1, 97, 75}));
    EXPECT_EQ(differenceText(all.scored - all.conceded), QStringLiteral("+22"));

    // The blank name and the absent name share the fallback label, so this choice brings together
    // 10 March (18 to 30) and 20 February (31 to 0), which gives 49 scored and 30 conceded.
    const QList<TeamMatchLine> against = linesAgainst(lines, adversaire);
    ASSERT_EQ(against.size(), 2);
    EXPECT_EQ(teamTotals(against), (TeamTotals{1, 0, 1, 49, 30}));
    // The filter compares the exact stored name, which is in capitals.
    EXPECT_EQ(linesAgainst(lines, QStringLiteral("orvanne")).size(), 0);
}

TEST(SeasonRules, FigureTexts)
{
    struct Shots {
        int goals, misses;
        const char* text;
    };
    // The first number is goals plus misses. With no shots there is no percentage at all. 1 of 8
    // is 12.5% and goes up to 13; 5 of 12 is 41.7% and gives 42.
    for (const Shots& c : {Shots{0, 0, "0"}, Shots{4, 0, "4 (100%)"}, Shots{1, 2, "3 (33%)"}, Shots{1, 7, "8 (13%)"}, Shots{5, 7, "12 (42%)"}})
        EXPECT_EQ(seasonShotsText(c.goals, c.misses), QString::fromUtf8(c.text));
    EXPECT_EQ(differenceText(120 - 131), QStringLiteral("-11"));
    // A draw carries no sign; the plus appears from 1 upwards.
    EXPECT_EQ(differenceText(0), QStringLiteral("0"));
    EXPECT_EQ(differenceText(1), QStringLiteral("+1"));
    EXPECT_EQ(matchResult({{}, {}, 0, 0}), QStringLiteral("N"));
    EXPECT_EQ(seasonOpponentName(std::nullopt), adversaire);
    EXPECT_EQ(seasonOpponentName(QStringLiteral(" \t")), adversaire);
    // Blanks around a real name survive and the accented letter is capitalised too.
    EXPECT_EQ(seasonOpponentName(QStringLiteral("  \u00e9pinal ")), QStringLiteral("  \u00c9PINAL "));
}

TEST(SeasonRules, EmptyLibrary)
{
    EXPECT_TRUE(seasonPlayers({}).isEmpty());
    EXPECT_TRUE(seasonTeamLines({}).isEmpty());
    EXPECT_EQ(teamTotals({}), TeamTotals{});
}

// What a match counts for is read while its bytes are parsed: a repeated key counts with its
// last value, as the whole-file reader keeps it, and only events directly in "database" count.
TEST(SeasonRules, ReadingTheBytesKeepsTheReadersRules)
{
    // No timestamp here: an event counts without one.
    const QByteArray goal = R"j({"team":"HOME","playerNumber":9,"actionTitle":"\uD83D\uDFE2 But"})j";
    struct Case {
        const char* name;
        QByteArray bytes;
        // With none expected, the loop stops at the presence check and the roster and score below
        // are not compared.
        std::optional<int> events; // none: not a match
        QList<int> roster;
        int homeScore = 0;
    };
    // In the repeated-key cases the last value wins even when it has the wrong type: "homeScore" 5
    // followed by the text "7" gives 0, not 5, and a "database" that ends as an object drops the
    // goal read before it. The long title holds 5000 escapes, 30000 bytes, and must still be
    // recognised as a goal. Seventy nested objects are refused as a match.
    const QList<Case> cases = {
        {"one goal", "{\"homeRoster\":[9],\"homeScore\":3,\"database\":[" + goal + "]}", 1, {9}, 3},
        {"database given twice", "{\"database\":[" + goal + "],\"database\":[]}", 0, {}},
        {"database then not a list", "{\"database\":[" + goal + "],\"database\":{}}", 0, {}},
        {"team given twice, AWAY last", R"j({"database":[{"team":"HOME","playerNumber":9,"actionTitle":"\uD83D\uDFE2 But","team":"AWAY"}]})j", 0, {}},
        {"team given twice, HOME last", R"j({"database":[{"team":"AWAY","playerNumber":9,"actionTitle":"\uD83D\uDFE2 But","team":"HOME"}]})j", 1, {}},
        {"number as a list", R"j({"database":[{"team":"HOME","playerNumber":[9],"actionTitle":"\uD83D\uDFE2 But"}]})j", 0, {}},
        {"event inside an event", "{\"database\":[{\"inner\":" + goal + "}]}", 0, {}},
        {"event inside a list", "{\"database\":[[" + goal + "]]}", 0, {}},
        {"roster then not a list", R"({"homeRoster":[1,2],"homeRoster":"x"})", 0, {}},
        {"roster with a nested list", R"({"homeRoster":[[5],6]})", 0, {6}},
        {"score given twice", R"({"homeScore":5,"homeScore":"7"})", 0, {}, 0},
        {"a goal with a long escaped title",
         "{\"database\":[{\"team\":\"HOME\",\"playerNumber\":9,\"actionTitle\":\"\\uD83D\\uDFE2 But" + QByteArray("\\u00e9").repeated(5000)
             + "\"}]}",
         1, {}},
        {"a list", "[" + goal + "]", std::nullopt, {}},
        {"cut short", "{\"database\":[" + goal, std::nullopt, {}},
        {"too deep", QByteArray("{\"a\":").repeated(70) + "1" + QByteArray(70, '}'), std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<SeasonMatch> match = readSeasonMatch(c.bytes, formatSavedDate);
        // This must come before the match is dereferenced; a mismatch ends the whole test.
        ASSERT_EQ(match.has_value(), c.events.has_value());
        if (!match)
            continue;
        EXPECT_EQ(match->homeEvents.size(), *c.events);
        EXPECT_EQ(match->homeRoster, c.roster);
        EXPECT_EQ(match->homeScore, c.homeScore);
    }
}

// The season reads each listed file as it is when the screen opens: one that can no longer be
// read is left out, and a record that is not a file reads as its object.
TEST(SeasonRules, FilesChangedSinceTheListing)
{
    QTemporaryDir dir;
    writeSeasonLibrary(dir.path());
    const QList<SavedMatchRecord> records = MatchLibrary(dir.path()).list();
    // Five files were written; the listing has already left out the cut one.
    ASSERT_EQ(records.size(), 4);
    // The object is taken before the file behind the same record is overwritten on the next line.
    const SavedMatchRecord inMemory(records[1].object());
    writeFileAtomically(records[1].filePath(), "{\"homeRoster\":");

    const QList<SeasonMatch> season = decodeSeason(records, formatSavedDate);
    ASSERT_EQ(season.size(), 3);
    // With the 7 March match gone, the 1 March match moves up from index 2 to index 1.
    EXPECT_EQ(season[1].opponent, QStringLiteral(" ORVANNE"));

    // The damaged file plays no part here: the record built from the object still gives the full
    // match.
    const std::optional<SeasonMatch> fromObject = decodeSeasonMatch(inMemory, formatSavedDate);
    ASSERT_TRUE(fromObject.has_value());
    EXPECT_EQ(fromObject->homeRoster, (QList<int>{7, 9, 12}));
    EXPECT_EQ(fromObject->homeEvents.size(), 6);
    EXPECT_EQ(fromObject->date, QStringLiteral("7 mars 2026, 09:05"));
}
