/*
 * Checks the figures and colours behind the shot map and the goalkeeper map, without any screen.
 * Lists of events go through computeShotMap or computeGoalkeeperMap with a filter, and the
 * resulting counts go through the text and colour helpers. The density and efficiency grids are
 * checked cell by cell against values worked out by hand or by a direct sum. Expected numbers
 * depend on the events listed in each fixture, so adding one there changes several tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "match/action_keys.h"
#include "match/court_geometry.h"
#include "stats/goalkeeper_map_rules.h"
#include "stats/shot_map_rules.h"
#include "stats/stats_rules.h"
#include "support/match_fixture.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

const QString H = keys::home;
const QString A = keys::away;
const QString aileG = QStringLiteral("Aile G");
const QString pivot = QStringLiteral("Pivot");

// Two goals and a miss from the left wing, a seven-metre goal (no position), a pivot goal, a
// counter-attack miss from the centre; the away side shoots once.
QList<MatchEvent> shotFixture()
{
    // The turnover at the end carries a position but is no shot, so it must raise neither the
    // total nor the points.
    return {goal(1, 0, H, 7, aileG, false, {}, {}),
            goal(2, 0, H, 7, aileG, false, {}, {}),
            miss(3, 0, H, 9, aileG, false),
            goal(4, 0, H, 9, QStringLiteral("7m"), false, {}, {}),
            goal(5, 0, H, 11, pivot, false, {}, {}),
            miss(6, 0, H, 11, QStringLiteral("Central"), true),
            goal(7, 0, A, 3, pivot, true, {}, {}),
            event(8, 0, H, 7, keys::turnover, 0.1, 0.2)};
}

} // namespace

TEST(ShotMapRules, EfficiencyCountsAndCardForAllZones)
{
    const ShotMapFigures f = computeShotMap(shotFixture(), {11, 7, 9}, {3}, ShotMapFilter{});
    // The home roster is given as 11, 7, 9 and comes back sorted.
    EXPECT_EQ(f.players, (QList<int>{7, 9, 11}));
    EXPECT_TRUE(f.hasPhase);
    // Eight events less the away goal and the turnover.
    EXPECT_EQ(f.total, 6);
    EXPECT_EQ(f.goals, 4);
    EXPECT_EQ(f.hidden, 1); // the seven-metre goal
    // Six shots less the seven-metre goal, which counts in the totals but has no place on the
    // court.
    ASSERT_EQ(f.points.size(), 5);
    EXPECT_EQ(f.points[0], (ShotPoint{0.1, 0.2, true}));
    EXPECT_EQ(f.points[2], (ShotPoint{0.1, 0.2, false}));
    // Zone order: Aile G, Pivot, Aile D, Arrière G, Central, Arrière D.
    EXPECT_EQ(f.zoneShots, (std::array<int, 6>{3, 1, 0, 0, 1, 0}));
    // The left wing has two goals in three shots. The counter-attack miss is the single shot from
    // the centre.
    EXPECT_EQ(f.zoneGoals, (std::array<int, 6>{2, 1, 0, 0, 0, 0}));
    ASSERT_TRUE(f.zoneEfficiency[0]);
    EXPECT_DOUBLE_EQ(*f.zoneEfficiency[0], 2.0 / 3.0);
    // A zone without shots has no efficiency, which is different from an efficiency of 0.
    EXPECT_FALSE(f.zoneEfficiency[2]);
    // The hue grows with efficiency up to 120, so 2/3 gives 80.
    EXPECT_DOUBLE_EQ(efficiencyTint(*f.zoneEfficiency[0]).hue, 80);
    EXPECT_EQ(shotTotalsText(f.goals, f.total), QStringLiteral("4 / 6 tirs \u00b7 67%"));
    EXPECT_EQ(zoneRowText(2, 3), QStringLiteral("2/3 \u00b7 67%"));
    EXPECT_EQ(ratingColor(67), 0xFF2ECC71u);
}

TEST(ShotMapRules, ZoneFilterKeepsZoneFiguresAndCountsOnlyShownShots)
{
    ShotMapFilter filter;
    filter.zone = pivot;
    const ShotMapFigures f = computeShotMap(shotFixture(), {}, {}, filter);
    ASSERT_EQ(f.points.size(), 1);
    EXPECT_EQ(f.total, 1);
    EXPECT_EQ(f.goals, 1);
    EXPECT_EQ(f.hidden, 0); // the note disappears with a zone chosen
    // The zone table is not narrowed by the chosen zone, so the other zones keep their figures;
    // total, goals and points are.
    EXPECT_EQ(f.zoneShots, (std::array<int, 6>{3, 1, 0, 0, 1, 0}));
    EXPECT_TRUE(f.zoneEfficiency[0]);
}

TEST(ShotMapRules, PlayerAndPhaseFilters)
{
    struct Case {
        std::optional<int> player;
        QString phase;
        int total, goals;
    };
    // Number 7 has two goals, and his turnover is ignored. Number 9 has the wing miss and the
    // seven-metre goal. The single counter-attack shot leaves 6 - 1 = 5 for the other phase, which
    // therefore includes the seven-metre goal. The last case shows that both filters apply
    // together: number 11 loses his pivot goal and keeps the miss.
    for (const Case& c : {Case{7, QStringLiteral("all"), 2, 2}, Case{9, QStringLiteral("all"), 2, 1},
                          Case{{}, QStringLiteral("Contre-attaque"), 1, 0}, Case{{}, QStringLiteral("Attaque plac\u00e9e"), 5, 4},
                          Case{11, QStringLiteral("Contre-attaque"), 1, 0}}) {
        ShotMapFilter filter;
        filter.player = c.player;
        filter.phase = c.phase;
        const ShotMapFigures f = computeShotMap(shotFixture(), {}, {}, filter);
        // The -1 is just a printable mark for "no player" in the failure message.
        EXPECT_EQ(f.total, c.total) << c.player.value_or(-1) << " " << c.phase.toStdString();
        EXPECT_EQ(f.goals, c.goals) << c.player.value_or(-1) << " " << c.phase.toStdString();
    }
}

TEST(ShotMapRules, TeamWithoutShotsAndMatchWithoutPhase)
{
    const QList<MatchEvent> events{event(1, 0, H, 4, keys::goal + QStringLiteral(" (Aile G)"), 0.1, 0.2)};
    ShotMapFilter filter;
    filter.team = A;
    const ShotMapFigures f = computeShotMap(events, {4}, {8, 2}, filter);
    EXPECT_FALSE(f.hasPhase);
    // The list follows the chosen team, so these are the away roster numbers, sorted.
    EXPECT_EQ(f.players, (QList<int>{2, 8}));
    EXPECT_EQ(f.total, 0);
    EXPECT_TRUE(f.points.isEmpty());
    EXPECT_EQ(shotTotalsText(f.goals, f.total), QStringLiteral("Aucun tir"));
    for (const auto& e : f.zoneEfficiency)
        EXPECT_FALSE(e);
    EXPECT_EQ(zoneRowText(0, 0), QStringLiteral("\u2014"));
}

TEST(ShotMapRules, RatingColourIsTestedOnTheRoundedPercentage)
{
    struct Case {
        int part, whole;
        quint32 color;
    };
    // 40 % exactly, 39.6 % rounds to 40, 59.5 % rounds to 60, 39.4 % stays below.
    for (const Case& c : {Case{2, 5, 0xFFFFC107}, Case{198, 500, 0xFFFFC107}, Case{119, 200, 0xFF2ECC71}, Case{197, 500, 0xFFE74C3C},
                          Case{0, 3, 0xFFE74C3C}}) {
        // The colour is taken from the same whole number that is printed, so a label of 40% is
        // never drawn in the colour used for 39%. Amber starts at 40 and green at 60.
        EXPECT_EQ(ratingColor(roundedPercent(c.part, c.whole)), c.color) << c.part << "/" << c.whole;
    }
}

TEST(ShotMapRules, EfficiencyCellsTakeTheZoneOfTheirCentre)
{
    struct Case {
        int column, row;
        QString zone;
    };
    // Centre x = ((j + 0.5) / 44 − 0.5) × 20, y = ((i + 0.5) / 30) × 20 / 1.55.
    for (const Case& c : {Case{0, 0, aileG},                             // (-9.77, 0.22)
                          Case{0, 13, aileG},                            // y = 5.81, the last row of the wing
                          Case{0, 14, QStringLiteral("Arri\u00e8re G")}, // y = 6.24
                          Case{22, 0, pivot},                            // (0.23, 0.22)
                          Case{43, 10, QStringLiteral("Aile D")},        // (9.77, 4.52)
                          Case{22, 20, QStringLiteral("Central")},       // (0.23, 8.82)
                          Case{40, 20, QStringLiteral("Arri\u00e8re D")}}) {
        const int zone = efficiencyCellZone(c.column, c.row);
        // The zone is used as an index on the next line, so -1 must stop the test here.
        ASSERT_GE(zone, 0);
        EXPECT_EQ(courtZones().at(zone), c.zone) << c.column << "," << c.row;
    }
    // Columns run from 0 to 43; 44 is the first one outside.
    EXPECT_EQ(efficiencyCellZone(44, 0), -1);
    const HsvTint red = efficiencyTint(0);
    const HsvTint yellow = efficiencyTint(0.5);
    const HsvTint green = efficiencyTint(1);
    EXPECT_EQ(red.hue, 0);
    // Halfway between red at 0 and green at 120.
    EXPECT_EQ(yellow.hue, 60);
    EXPECT_EQ(green.hue, 120);
    EXPECT_EQ(green.saturation, 0.62);
    EXPECT_EQ(green.value, 0.58);
    EXPECT_EQ(green.opacity, 0.42);
}

TEST(ShotMapRules, DensityOfOneShotIsAnOvalPeakingOnIt)
{
    // The shot sits on the centre of cell (30, 20).
    const QList<double> grid = densityGrid({ShotPoint{30.5 / 60, 20.5 / 40, true}});
    // 60 columns by 40 rows, stored row by row, as the index in the helper below shows.
    ASSERT_EQ(grid.size(), 2400);
    auto at = [&](int column, int row) { return grid[row * densityColumns + column]; };
    // Values are divided by the largest cell, so the cell holding the lone shot is exactly 1.
    EXPECT_DOUBLE_EQ(at(30, 20), 1.0);
    // One column is 1/60 of the width and one row 1/40 of the depth. The same fall-off therefore
    // drops faster from row to row than from column to column, which makes the spot oval on the
    // grid.
    EXPECT_NEAR(at(31, 20), std::exp(-(1.0 / 3600) / 0.00605), 1e-12); // 0.9551
    EXPECT_NEAR(at(30, 21), std::exp(-(1.0 / 1600) / 0.00605), 1e-12); // 0.9019: narrower in depth
    // Eight columns away the squared distance is 64/3600 = 0.01778, and exp(-0.01778 / 0.00605) =
    // 0.053. At nine columns it is 81/3600 and the value falls to 0.024, under the 0.03 limit
    // tested below.
    EXPECT_NEAR(at(38, 20), 0.05295, 1e-5);
    EXPECT_NEAR(at(39, 20), 0.02426, 1e-5);
    EXPECT_TRUE(densityTint(at(38, 20)));
    EXPECT_FALSE(densityTint(at(39, 20))); // below 3 % of the peak: not painted

    // densityTint returns nothing for a cell that stays unpainted, so it is dereferenced here only
    // for values well above the limit.
    const HsvTint peak = *densityTint(1.0);
    EXPECT_DOUBLE_EQ(peak.hue, 0);
    EXPECT_DOUBLE_EQ(peak.opacity, 0.7);
    EXPECT_DOUBLE_EQ(peak.saturation, 0.85);
    EXPECT_DOUBLE_EQ(peak.value, 0.95);
    const HsvTint half = *densityTint(0.5);
    EXPECT_DOUBLE_EQ(half.hue, 110);
    EXPECT_DOUBLE_EQ(half.opacity, 0.425);
    // Without shots there is no largest cell to divide by, so the grid is empty instead of 2400
    // zeros.
    EXPECT_TRUE(densityGrid({}).isEmpty());
}

TEST(ShotMapRules, DensityOfSeveralShotsIsTheSumOverTheLargestCell)
{
    // The first two shots overlap and the third lies far off, so the peak is a sum of shots and
    // not the value of one.
    const QList<ShotPoint> points{{0.1, 0.2, true}, {0.12, 0.22, false}, {0.8, 0.7, true}};
    const QList<double> grid = densityGrid(points);
    ASSERT_EQ(grid.size(), 2400);
    // A plain reference: for each cell centre the contributions of the three shots are added, then
    // the whole is divided by the largest sum. The tolerance lets densityGrid add in another
    // order.
    QList<double> direct(2400);
    for (int i = 0; i < densityRows; ++i) {
        for (int j = 0; j < densityColumns; ++j) {
            const double cx = (j + 0.5) / 60;
            const double cy = (i + 0.5) / 40;
            for (const ShotPoint& p : points)
                direct[i * 60 + j] += std::exp(-((p.nx - cx) * (p.nx - cx) + (p.ny - cy) * (p.ny - cy)) / 0.00605);
        }
    }
    const double peak = *std::max_element(direct.begin(), direct.end());
    for (int k = 0; k < 2400; ++k)
        ASSERT_NEAR(grid[k], direct[k] / peak, 1e-12) << k;
}

TEST(GoalkeeperMapRules, GoaliesComeFromSavesAndFromGoalsThatNameThem)
{
    const QList<MatchEvent> events{
        event(1, 0, H, 1, keys::save),
        event(2, 0, A, 5, goalTitle(pivot, false, QStringLiteral("Haut G"), 30)),
        event(3, 0, A, 5, keys::goal + QStringLiteral(" \u00b7 GB x \u00b7 GB 16")),
        event(4, 0, H, 7, keys::goal + QStringLiteral(" \u00b7 GB 99")), // names an away goalkeeper
        event(5, 0, A, 12, keys::save),
    };
    // A save belongs to the goalkeeper's own team, while a goal names the goalkeeper of the side
    // that conceded it. So the home list takes 1 from its save and 30 and 16 from the away goals.
    // In the title with two tags, "GB x" has no number and the next tag gives 16.
    EXPECT_EQ(goaliesFor(events, H), (QList<int>{1, 16, 30}));
    EXPECT_EQ(goaliesFor(events, A), (QList<int>{12, 99}));
    EXPECT_TRUE(goaliesFor({}, H).isEmpty());
}

TEST(GoalkeeperMapRules, SavePercentagesPerZone)
{
    const QString haut = QStringLiteral("Haut G");
    const QString milieu = QStringLiteral("Milieu C");
    const QString bas = QStringLiteral("Bas D");
    // An empty zone leaves the cage part out of the title, which makes a save without a zone.
    auto save = [&](int number, const QString& zone) {
        return event(1, 0, H, number, keys::save + (zone.isEmpty() ? QString() : keys::cagePart + zone));
    };
    const QList<MatchEvent> events{
        save(16, haut), save(16, haut), save(16, haut),
        goal(2, 0, A, 5, pivot, false, haut, 16),
        save(1, milieu),
        goal(3, 0, A, 5, pivot, false, milieu, 1),
        goal(4, 0, A, 8, pivot, false, bas, {}), // names no goalkeeper
        save(16, {}),
        goal(5, 0, A, 8, pivot, false, {}, 16),
        goal(6, 0, H, 7, pivot, false, bas, {}), // the team's own goal
    };
    struct Case {
        std::optional<int> goalkeeper;
        std::array<int, 9> saves, goals;
        int withoutZone;
        QString totals;
    };
    for (const Case& c : {
             // With no goalkeeper chosen there are 5 saves and 4 goals against: 5 of 9 is 56%. The
             // two shots without a zone, one save and one goal, count in that total but in none of
             // the nine cells.
             Case{{}, {3, 0, 0, 0, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 0, 1}, 2, QStringLiteral("5 / 9 arr\u00eats \u00b7 56%")},
             Case{16, {3, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0, 0}, 2, QStringLiteral("4 / 6 arr\u00eats \u00b7 67%")},
             Case{1, {0, 0, 0, 0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 0, 0, 0}, 0, QStringLiteral("1 / 2 arr\u00eats \u00b7 50%")},
         }) {
        // The goal that names no goalkeeper is included when nobody is chosen and drops out for 16
        // and for 1. That is why the last cell, "Bas D", is 1 in the first case and 0 in the
        // others.
        const GoalkeeperFigures f = computeGoalkeeperMap(events, H, c.goalkeeper);
        EXPECT_EQ(f.zoneSaves, c.saves) << c.goalkeeper.value_or(-1);
        EXPECT_EQ(f.zoneGoals, c.goals) << c.goalkeeper.value_or(-1);
        EXPECT_EQ(f.withoutZone, c.withoutZone) << c.goalkeeper.value_or(-1);
        EXPECT_EQ(goalkeeperTotalsText(f.saves, f.faced()), c.totals);
    }
    const GoalkeeperFigures all = computeGoalkeeperMap(events, H, std::nullopt);
    // "Haut G" is cell 0: three saves and one goal against.
    EXPECT_EQ(zoneRowText(all.zoneSaves[0], all.zoneSaves[0] + all.zoneGoals[0]), QStringLiteral("3/4 \u00b7 75%"));
    EXPECT_EQ(ratingColor(roundedPercent(3, 4)), 0xFF2ECC71u);
    EXPECT_EQ(ratingColor(roundedPercent(1, 2)), 0xFFFFC107u);
    EXPECT_EQ(ratingColor(roundedPercent(0, 1)), 0xFFE74C3Cu); // Bas D: only goals
    EXPECT_EQ(goalkeeperTotalsText(0, 0), QStringLiteral("Aucun tir affront\u00e9"));
    // The away side made no save here and the one home goal names no goalkeeper, so the list is
    // empty.
    EXPECT_TRUE(computeGoalkeeperMap(events, A, std::nullopt).goalies.isEmpty());
}
