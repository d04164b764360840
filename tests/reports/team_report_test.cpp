/*
 * Checks the French summary text that is generated for one team from its events, name and roster.
 * The text is a chain of optional sentences in a fixed order: goals and shots, best period, best
 * shooter, weakest zone, then discipline. Most tests aim at one sentence and pick events that keep
 * the later ones silent, because they compare the end of the text. The tests are tables of cases
 * run in a loop, and a failure prints the description of its case.
 */
#include <gtest/gtest.h>

#include "match/action_keys.h"
#include "reports/team_report.h"
#include "support/match_fixture.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

const QString H = keys::home;
const QString A = keys::away;
// Used both as the argument and as the start of the expected texts, so the two cannot drift apart.
const QString name = QStringLiteral("LES LIONS");

MatchEvent halfTime()
{
    // Only a break event separates periods in these lists. The goals and misses made by the
    // helpers below are all stamped 1:00, so their place before or after a break decides which
    // period they count for.
    return event(30, 0, keys::referee, 0, keys::periodBreak);
}

MatchEvent laterBreak()
{
    // Breaks after the first may carry this other key; both kinds start a new period.
    return event(40, 0, keys::referee, 0, keys::laterPeriodBreak);
}

// A goal or miss without position, so no zone sentence interferes.
MatchEvent g(const QString& team, int n)
{
    // "(7m)" stands where a position would be, and the phase tag follows the middle dot.
    return event(1, 0, team, n, keys::goal + QStringLiteral(" (7m) \u00b7 Attaque plac\u00e9e"));
}
MatchEvent m(const QString& team, int n)
{
    return event(1, 0, team, n, keys::missedShot + QStringLiteral(" (7m) \u00b7 Attaque plac\u00e9e"));
}

} // namespace

TEST(TeamReport, SentencesWithTheirPluralAndRoundingRules)
{
    struct Case {
        const char* what;
        QList<MatchEvent> events;
        QList<int> roster;
        QString expected;
    };
    const QString turnover = keys::turnover + QStringLiteral(" (Marcher)");
    const QString foul = keys::foul + QStringLiteral(" (Simple)");
    // The percentage rounds halves up: 1 / 8 = 12.5 becomes 13. Zero and one both take the
    // singular, "0 but" and "1 but", and the plural starts at two. Without a shot by the team the
    // text stops after one sentence, even if there are turnovers and fouls. A discipline count of
    // zero is left out of its sentence.
    const QList<Case> cases = {
        {"no shot at all, even with turnovers and fouls",
         {event(1, 0, H, 4, turnover), event(2, 0, H, 4, foul), g(A, 3)},
         {4},
         name + QStringLiteral(" n'a pas encore tent\u00e9 de tir sur ce match.")},
        {"one goal on one shot is singular twice",
         {g(H, 4)},
         {},
         name + QStringLiteral(" a inscrit 1 but sur 1 tir (100% d'efficacit\u00e9).")},
        {"no goal on three shots",
         {m(H, 4), m(H, 5), m(H, 6)},
         {},
         name + QStringLiteral(" a inscrit 0 but sur 3 tirs (0% d'efficacit\u00e9).")},
        {"1 on 8 rounds 12.5 up",
         {g(H, 1), m(H, 1), m(H, 2), m(H, 3), m(H, 5), m(H, 6), m(H, 8), m(H, 9)},
         {},
         name + QStringLiteral(" a inscrit 1 but sur 8 tirs (13% d'efficacit\u00e9).")},
        {"one turnover and three fouls",
         {g(H, 4), g(H, 5), event(1, 0, H, 4, turnover), event(1, 0, H, 4, foul), event(1, 0, H, 5, foul),
          event(1, 0, H, 5, foul)},
         {},
         name + QStringLiteral(" a inscrit 2 buts sur 2 tirs (100% d'efficacit\u00e9). 1 perte de balle et 3 fautes \u00e0 noter c\u00f4t\u00e9 discipline.")},
        {"two fouls alone",
         {g(H, 4), event(1, 0, H, 4, foul), event(1, 0, H, 5, foul)},
         {},
         name + QStringLiteral(" a inscrit 1 but sur 1 tir (100% d'efficacit\u00e9). 2 fautes \u00e0 noter c\u00f4t\u00e9 discipline.")},
        {"events of the other team and of the older club key are not counted",
         {g(H, 4), g(A, 4), event(1, 0, keys::legacyHome, 4, keys::goal), event(1, 0, A, 4, foul)},
         {},
         name + QStringLiteral(" a inscrit 1 but sur 1 tir (100% d'efficacit\u00e9).")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(generateTeamReport(c.events, H, name, c.roster), c.expected) << c.what;
}

TEST(TeamReport, PeriodSentence)
{
    // This prefix proves that the opening sentence is there before the period sentence is looked
    // for.
    const QString first = name + QStringLiteral(" a inscrit ");
    struct Case {
        const char* what;
        QList<MatchEvent> events;
        QString periodSentence; // empty: none
    };
    // Each period is rated by goals over shots, and the best is set against the worst. In the
    // fourth case that is 1 / 3 = 33% against 2 / 3 = 67%. The last case has three breaks, so its
    // stretches stand at 50%, 100%, 50% and 100%; the first of each tied pair is named. Equal
    // ratios, or a period without shots that leaves just one to rate, give no sentence.
    const QList<Case> cases = {
        {"no break: one period, no sentence", {g(H, 1), m(H, 1)}, {}},
        {"same efficiency in both halves", {g(H, 1), m(H, 1), halfTime(), g(H, 1), m(H, 1)}, {}},
        {"a half without shot", {g(H, 1), m(H, 1), halfTime(), event(31, 0, H, 1, keys::foul)}, {}},
        {"second half better",
         {g(H, 1), m(H, 1), m(H, 1), halfTime(), g(H, 1), g(H, 1), m(H, 1)},
         QStringLiteral("La p\u00e9riode la plus efficace a \u00e9t\u00e9 \u00ab Mi-temps 2 \u00bb (67% contre 33% pour \u00ab Mi-temps 1 \u00bb).")},
        {"three periods use thirds, ties keep the earlier period",
         {g(H, 1), m(H, 1), halfTime(), g(H, 1), halfTime(), m(H, 1), g(H, 1), laterBreak(), g(H, 1)},
         QStringLiteral("La p\u00e9riode la plus efficace a \u00e9t\u00e9 \u00ab Tiers-temps 2 \u00bb (100% contre 50% pour \u00ab Tiers-temps 1 \u00bb).")},
    };
    for (const Case& c : cases) {
        const QString text = generateTeamReport(c.events, H, name, {});
        ASSERT_TRUE(text.startsWith(first)) << c.what;
        // The word itself must be missing, so a period sentence with wrong figures would fail too.
        if (c.periodSentence.isEmpty())
            EXPECT_FALSE(text.contains(QStringLiteral("p\u00e9riode"))) << c.what << text.toStdString();
        else
            EXPECT_TRUE(text.endsWith(QStringLiteral(". ") + c.periodSentence)) << c.what << text.toStdString();
    }
}

TEST(TeamReport, BestShooterOfTheRoster)
{
    struct Case {
        const char* what;
        QList<MatchEvent> events;
        QList<int> roster;
        QString sentence; // empty: none
    };
    // A player needs at least two shots to be considered. The roster is walked in order and only a
    // strictly better ratio replaces the current best: 4 and 9 are tied at 2 / 3, and 4 wins
    // although the events of 9 come first. A ratio of 0 still beats having no candidate.
    const QList<Case> cases = {
        {"one goal on one shot is never a candidate", {g(H, 7)}, {7}, {}},
        {"two at 2 of 3: the earlier in the roster",
         {g(H, 9), g(H, 9), m(H, 9), g(H, 4), g(H, 4), m(H, 4)},
         {4, 9},
         QStringLiteral("Le joueur #4 s'est illustr\u00e9 avec 2 buts sur 3 tirs (67%).")},
        {"a better ratio later in the roster replaces",
         {g(H, 4), m(H, 4), g(H, 9), g(H, 9)},
         {4, 9},
         QStringLiteral("Le joueur #9 s'est illustr\u00e9 avec 2 buts sur 2 tirs (100%).")},
        {"a best shooter without goal is still named, tirs stays plural",
         {m(H, 4), m(H, 4)},
         {4},
         QStringLiteral("Le joueur #4 s'est illustr\u00e9 avec 0 but sur 2 tirs (0%).")},
        {"a number outside the roster is no candidate", {g(H, 5), g(H, 5)}, {4}, {}},
    };
    for (const Case& c : cases) {
        const QString text = generateTeamReport(c.events, H, name, c.roster);
        if (c.sentence.isEmpty())
            EXPECT_FALSE(text.contains(QStringLiteral("Le joueur"))) << c.what;
        else
            EXPECT_TRUE(text.endsWith(c.sentence)) << c.what << " " << text.toStdString();
    }
}

TEST(TeamReport, WeakestZone)
{
    const QString pivot = QStringLiteral("Pivot");
    const QString central = QStringLiteral("Central");
    struct Case {
        const char* what;
        QList<MatchEvent> events;
        QString sentence;
    };
    // A zone also needs two shots. In the tie case Central and Pivot both stand at 1 / 2 and Aile
    // G at 2 / 3; Central is named because its events come first in the list, not because of any
    // fixed zone order. The search starts above 1, so a zone with 2 goals on 2 shots is still
    // reported.
    const QList<Case> cases = {
        {"a zone with a single shot is never the weakest", {miss(1, 0, H, 0, pivot, false), goal(2, 0, H, 0, central, false, {}, {})}, {}},
        {"zero of two is reported",
         {miss(1, 0, H, 0, pivot, false), miss(2, 0, H, 0, pivot, false)},
         QStringLiteral("Point \u00e0 travailler : Pivot, seulement 0% d'efficacit\u00e9 sur 2 tirs.")},
        {"the lowest ratio wins, ties keep the earlier zone",
         {goal(1, 0, H, 0, central, false, {}, {}), miss(1, 0, H, 0, central, false), goal(1, 0, H, 0, pivot, false, {}, {}),
          miss(1, 0, H, 0, pivot, false), miss(1, 0, H, 0, QStringLiteral("Aile G"), false),
          goal(1, 0, H, 0, QStringLiteral("Aile G"), false, {}, {}), goal(1, 0, H, 0, QStringLiteral("Aile G"), false, {}, {})},
         QStringLiteral("Point \u00e0 travailler : Central, seulement 50% d'efficacit\u00e9 sur 2 tirs.")},
        {"seven-metre throws carry no position",
         {g(H, 1), g(H, 1), m(H, 1), m(H, 1)},
         {}},
        {"all goals: ratio 1 is still below the starting 1.1",
         {goal(1, 0, H, 0, pivot, false, {}, {}), goal(2, 0, H, 0, pivot, false, {}, {})},
         QStringLiteral("Point \u00e0 travailler : Pivot, seulement 100% d'efficacit\u00e9 sur 2 tirs.")},
    };
    for (const Case& c : cases) {
        // The empty roster rules out a shooter sentence, and no case has fouls or turnovers, so a
        // zone sentence is the last one.
        const QString text = generateTeamReport(c.events, H, name, {});
        if (c.sentence.isEmpty())
            EXPECT_FALSE(text.contains(QStringLiteral("Point \u00e0 travailler"))) << c.what;
        else
            EXPECT_TRUE(text.endsWith(c.sentence)) << c.what << " " << text.toStdString();
    }
}

TEST(TeamReport, FullMatchJoinsSentencesInOrder)
{
    const MatchReportInput match = fullFixtureMatch();
    const QString text = generateTeamReport(match.events, H, match.homeName, match.homeRoster);
    // The figures match the tables built from the same fixture: 6 / 9 = 67%, 3 / 4 = 75% in the
    // first half and 3 / 5 = 60% in the second. Pivot is named with 1 / 3 = 33% although Aile G
    // stands at 0 / 1, because a single shot is too few to count.
    EXPECT_EQ(text,
              QStringLiteral("HANDBALL CLUB \u00c9PINAL a inscrit 6 buts sur 9 tirs (67% d'efficacit\u00e9). "
                             "La p\u00e9riode la plus efficace a \u00e9t\u00e9 \u00ab Mi-temps 1 \u00bb (75% contre 60% pour \u00ab Mi-temps 2 \u00bb). "
                             "Le joueur #7 s'est illustr\u00e9 avec 3 buts sur 4 tirs (75%). "
                             "Point \u00e0 travailler : Pivot, seulement 33% d'efficacit\u00e9 sur 3 tirs. "
                             "1 perte de balle et 1 faute \u00e0 noter c\u00f4t\u00e9 discipline."));
}

TEST(TeamReport, TeamNameIsNeverReadAsAPlaceholder)
{
    // With chained QString::arg calls, markers inside an inserted name would be replaced by the
    // next call. The name must come out unchanged, with the figures in their own places.
    const QString odd = QStringLiteral("CLUB %2 %1");
    EXPECT_EQ(generateTeamReport({g(H, 4)}, H, odd, {}),
              odd + QStringLiteral(" a inscrit 1 but sur 1 tir (100% d'efficacit\u00e9)."));
}
