/*
 * Checks the small rules shared by the statistics views: rounding of percentages, reading the cage
 * zone out of an event title, period labels, the most frequent zone and the court zones. They are
 * mostly tables of input and expected output, with the cases placed on the limits where a rule
 * changes.
 */
#include <gtest/gtest.h>

#include "match/action_keys.h"
#include "match/court_geometry.h"
#include "stats/stats_rules.h"
#include "support/match_fixture.h"

using namespace kelvoran;
using namespace kelvoran::testing;

TEST(StatsRules, RoundedPercentRoundsHalvesAwayFromZero)
{
    struct Case {
        qint64 part, whole;
        int expected;
    };
    // 1 of 40 is 2.5% and must give 3, which rounding halves to the even number would turn into 2.
    // A whole of 0 gives 0 instead of a division by zero. 1 of 200 is exactly half a percent and
    // gives 1, while 1 of 201 falls to 0.
    for (const Case& c : {Case{2, 3, 67}, Case{1, 8, 13}, Case{1, 40, 3}, Case{3, 40, 8}, Case{1, 3, 33}, Case{0, 0, 0},
                          Case{0, 5, 0}, Case{5, 5, 100}, Case{1, 200, 1}, Case{1, 201, 0}, Case{119, 200, 60}}) {
        EXPECT_EQ(roundedPercent(c.part, c.whole), c.expected) << c.part << "/" << c.whole;
    }
}

TEST(StatsRules, ExtractCageZone)
{
    struct Case {
        QString title;
        std::optional<QString> zone;
    };
    // The zone runs from its tag to the next separator and loses the blanks around it. A tag with
    // nothing behind it gives no zone, not an empty text.
    const QList<Case> cases = {
        {goalTitle(QStringLiteral("Aile D"), true, QStringLiteral("Haut G"), 12), QStringLiteral("Haut G")},
        {goalTitle(QStringLiteral("Pivot"), false, QStringLiteral("Bas D")), QStringLiteral("Bas D")},
        {keys::save + QStringLiteral(" (Tir 6m) \u00b7 Cage:  Milieu C  \u00b7 GB 3"), QStringLiteral("Milieu C")},
        {goalTitle(QStringLiteral("Pivot"), false), std::nullopt},
        {keys::goal + QStringLiteral(" \u00b7 Cage: "), std::nullopt},
        // Only the first tag counts.
        {keys::goal + QStringLiteral(" \u00b7 Cage: Bas G \u00b7 Cage: Haut D"), QStringLiteral("Bas G")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(extractCageZone(c.title), c.zone) << c.title.toStdString();
}

TEST(StatsRules, PeriodLabelsTakeTheThirdsFormAboveTwoPeriods)
{
    EXPECT_EQ(periodShortLabels(1), QStringList{QStringLiteral("MT1")});
    EXPECT_EQ(periodShortLabels(2), (QStringList{QStringLiteral("MT1"), QStringLiteral("MT2")}));
    EXPECT_EQ(periodShortLabels(3), (QStringList{QStringLiteral("TT1"), QStringLiteral("TT2"), QStringLiteral("TT3")}));
    EXPECT_EQ(periodShortLabels(5).last(), QStringLiteral("TT5"));
    EXPECT_EQ(periodLongLabels(2), (QStringList{QStringLiteral("Mi-temps 1"), QStringLiteral("Mi-temps 2")}));
    EXPECT_EQ(periodLongLabels(3).first(), QStringLiteral("Tiers-temps 1"));
}

TEST(StatsRules, MostFrequentZoneKeepsTheFirstOnTies)
{
    QList<MatchEvent> conceded;
    // Both zones end on two. "Haut G" is the first to reach two, yet "Bas D" must win because it
    // appears first in the list.
    for (const char* zone : {"Bas D", "Haut G", "Haut G", "Bas D"})
        conceded.append(event(1, 0, keys::away, 5, goalTitle(QStringLiteral("Pivot"), false, QString::fromUtf8(zone), 1)));
    conceded.append(event(1, 0, keys::away, 5, goalTitle(QStringLiteral("Pivot"), false, {}, 1)));
    const auto zone = mostFrequentCageZone(conceded);
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->zone, QStringLiteral("Bas D"));
    // The goal without a zone appended above is not counted anywhere.
    EXPECT_EQ(zone->count, 2);
    EXPECT_FALSE(mostFrequentCageZone({event(1, 0, keys::away, 5, goalTitle(QStringLiteral("Pivot"), false))}));
}

TEST(ZoneRule, BordersOfTheSixZones)
{
    struct Case {
        double x, y;
        const char* zone;
    };
    // The pivot zone includes x = 5 and ends just before y = 7. Beyond 5 on either side a shot at
    // y = 6 is a wing shot, but at 6.5 it already belongs to the back zone. From y = 7, the centre
    // includes 3.5 on both sides.
    for (const Case& c : {Case{-5.01, 6, "Aile G"}, Case{5.01, 6, "Aile D"}, Case{5, 6, "Pivot"}, Case{-5, 6.99, "Pivot"},
                          Case{0, 7, "Central"}, Case{-3.5, 9, "Central"}, Case{3.5, 9, "Central"}, Case{-3.51, 9, "Arri\u00e8re G"},
                          Case{3.51, 9, "Arri\u00e8re D"}, Case{6, 6.5, "Arri\u00e8re D"}, Case{-6, 6.5, "Arri\u00e8re G"}}) {
        EXPECT_EQ(zoneFromMeters(c.x, c.y), QString::fromUtf8(c.zone)) << c.x << "," << c.y;
    }
    // The stored canvas fractions go through the court frame first.
    EXPECT_EQ(zoneOfShotPosition(0.9, 0.2), QStringLiteral("Aile D"));
    // The depth is the fraction times 20 / 1.55, so 0.5 gives 6.45 and stays in front of the limit
    // at 7.
    EXPECT_EQ(zoneOfShotPosition(0.5, 0.5), QStringLiteral("Pivot"));   // y = 6.45 m
    EXPECT_EQ(zoneOfShotPosition(0.5, 0.6), QStringLiteral("Central")); // y = 7.74 m
    // One missing coordinate is enough to have no zone.
    EXPECT_EQ(zoneOfShotPosition(0.5, std::nullopt), std::nullopt);
}
