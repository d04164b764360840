#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "match/court_geometry.h"

using namespace kelvoran;

TEST(CourtGeometry, ThreeHundredSixtyPixelCanvas)
{
    const CourtGeometry g = CourtGeometry::forWidth(360);
    EXPECT_NEAR(g.height, 232.26, 0.005);
    EXPECT_DOUBLE_EQ(g.b, 18);
    EXPECT_DOUBLE_EQ(g.goalCentreX, 180);
    EXPECT_DOUBLE_EQ(g.goalCentreX - g.leftPostX, 27);
    EXPECT_DOUBLE_EQ(g.rightPostX - g.goalCentreX, 27);
    EXPECT_DOUBLE_EQ(g.goalAreaStraight().y1(), 108);
    EXPECT_DOUBLE_EQ(g.goalAreaStraight().y2(), 108);
    EXPECT_DOUBLE_EQ(g.freeThrowStraight().y1(), 162);
    EXPECT_DOUBLE_EQ(g.goalAreaRadius, 108);
    EXPECT_DOUBLE_EQ(g.freeThrowRadius, 162);
    // 7 m mark 2 m long at 126 px, goalkeeper mark 0.8 m long at 72 px.
    EXPECT_EQ(g.sevenMetreMark(), QLineF(162, 126, 198, 126));
    EXPECT_NEAR(g.goalkeeperMark().length(), 14.4, 1e-9);
    EXPECT_DOUBLE_EQ(g.goalkeeperMark().y1(), 72);
    // Goal line centred 2.5 px down, posts half a metre long.
    EXPECT_EQ(g.goalLine(), QLineF(153, 2.5, 207, 2.5));
    EXPECT_EQ(g.leftPostLine(), QLineF(153, 2.5, 153, 11.5));
    EXPECT_EQ(g.rightPostLine(), QLineF(207, 2.5, 207, 11.5));
}

TEST(CourtGeometry, PixelsToMetresAndBack)
{
    const CourtGeometry g = CourtGeometry::forWidth(360);
    EXPECT_EQ(g.metresAt(QPointF(180, 0)), QPointF(0, 0));
    EXPECT_EQ(g.metresAt(QPointF(270, 117)), QPointF(5, 6.5));
    // Taps off the canvas keep their metres but the stored position is clamped.
    EXPECT_EQ(g.metresAt(QPointF(-18, 250)), QPointF(-11, 250.0 / 18));
    EXPECT_EQ(g.normalisedAt(QPointF(-18, 250)), QPointF(0, 1));
    EXPECT_EQ(g.normalisedAt(QPointF(90, 0)), QPointF(0.25, 0));

    const QPointF back = metresFromNormalised(0.75, 0.5);
    EXPECT_DOUBLE_EQ(back.x(), 5);
    EXPECT_DOUBLE_EQ(back.y(), 0.5 * 400 / 31);
    // A tap and the stored position name the same metres (same frame both ways).
    const QPointF tap(300, 150);
    const QPointF n = g.normalisedAt(tap);
    const QPointF viaStored = metresFromNormalised(n.x(), n.y());
    EXPECT_NEAR(viaStored.x(), g.metresAt(tap).x(), 1e-9);
    EXPECT_NEAR(viaStored.y(), g.metresAt(tap).y(), 1e-9);
}

TEST(CourtGeometry, ZoneRuleBorders)
{
    struct Case {
        double x;
        double y;
        const char16_t* zone;
    };
    const Case cases[] = {
        {5.0, 6.5, u"Pivot"},          // |x| = 5 is the middle band
        {5.1, 6.0, u"Aile D"},         // y = 6 still a wing
        {5.1, 6.5, u"Arrière D"},      // past the wing's depth
        {-5.1, 6.0, u"Aile G"},
        {-5.1, 0.0, u"Aile G"},
        {-5.1, 6.01, u"Arrière G"},
        {0.0, 6.99, u"Pivot"},
        {0.0, 7.0, u"Central"},        // y = 7 is no longer pivot
        {-3.5, 8.0, u"Central"},       // x = -3.5 is central
        {-3.6, 8.0, u"Arrière G"},
        {3.5, 8.0, u"Central"},
        {3.6, 8.0, u"Arrière D"},
        {-5.0, 7.0, u"Arrière G"},
        {5.0, 12.9, u"Arrière D"},
        {9.9, 12.0, u"Arrière D"},
        {0.0, 0.0, u"Pivot"},
        {-10.0, 6.0, u"Aile G"},
        {4.0, 2.0, u"Pivot"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zoneFromMeters(c.x, c.y), QString::fromUtf16(c.zone)) << c.x << " m, " << c.y << " m";
}

TEST(CourtGeometry, ZonesListedInTheirFixedOrder)
{
    EXPECT_EQ(courtZones(), (QStringList{u"Aile G"_qs, u"Pivot"_qs, u"Aile D"_qs, u"Arrière G"_qs, u"Central"_qs, u"Arrière D"_qs}));
}

TEST(CourtGeometry, DashedLineRule)
{
    // The 9 m line's straight part, 54 px long: dashes start at 0, 11, 22, 33 and 44.
    const QList<QLineF> dashes = dashLine(QPointF(153, 162), QPointF(207, 162));
    ASSERT_EQ(dashes.size(), 5);
    EXPECT_EQ(dashes.first(), QLineF(153, 162, 159, 162));
    EXPECT_EQ(dashes.at(4), QLineF(197, 162, 203, 162));

    // 25 px: the third dash would end at 28 and is cut at the end.
    const QList<QLineF> cut = dashLine(QPointF(0, 0), QPointF(0, 25));
    ASSERT_EQ(cut.size(), 3);
    EXPECT_EQ(cut.at(2), QLineF(0, 22, 0, 25));

    EXPECT_TRUE(dashLine(QPointF(4, 4), QPointF(4, 4)).isEmpty());
    // Diagonal: dashes are 6 px long along the line.
    const QList<QLineF> diagonal = dashLine(QPointF(0, 0), QPointF(30, 40));
    ASSERT_EQ(diagonal.size(), 5);
    EXPECT_NEAR(diagonal.first().length(), 6, 1e-9);
    EXPECT_NEAR(diagonal.last().p2().x(), 30, 1e-9);
    EXPECT_NEAR(diagonal.last().length(), 6, 1e-9); // 44..50 ends exactly at the end
}

TEST(CourtGeometry, DashedArcRule)
{
    const QPointF post(153, 0);
    const QList<QLineF> chords = dashArc(post, 162, leftArcStart, areaArcSweep);
    ASSERT_EQ(chords.size(), 12);
    // Starts at the left (angle pi) and the even steps only: the last chord ends one step
    // before the end of the sweep, which lies straight below the post.
    EXPECT_NEAR(chords.first().p1().x(), 153 - 162, 1e-9);
    EXPECT_NEAR(chords.first().p1().y(), 0, 1e-9);
    const double step = -std::numbers::pi / 2 / 24;
    const QPointF lastEnd = pointOnCircle(post, 162, std::numbers::pi + 23 * step);
    EXPECT_NEAR(chords.last().p2().x(), lastEnd.x(), 1e-9);
    EXPECT_NEAR(chords.last().p2().y(), lastEnd.y(), 1e-9);
    for (const QLineF& chord : chords) {
        EXPECT_NEAR(QLineF(post, chord.p1()).length(), 162, 1e-9);
        EXPECT_NEAR(QLineF(post, chord.p2()).length(), 162, 1e-9);
        EXPECT_GE(chord.p1().y(), -1e-9); // the lower-left quarter: never above the goal line
        EXPECT_LE(chord.p1().x(), 153 + 1e-9);
    }
    // The right arc runs from straight below its post to the right.
    const QList<QLineF> right = dashArc(QPointF(207, 0), 162, rightArcStart, areaArcSweep);
    EXPECT_NEAR(right.first().p1().x(), 207, 1e-9);
    EXPECT_NEAR(right.first().p1().y(), 162, 1e-9);
    EXPECT_GT(right.last().p2().x(), 207 + 150);
}

TEST(CourtGeometry, GoalZoneKeys)
{
    EXPECT_EQ(goalZoneKey(0, 0), u"Haut G"_qs);
    EXPECT_EQ(goalZoneKey(1, 1), u"Milieu C"_qs);
    EXPECT_EQ(goalZoneKey(2, 2), u"Bas D"_qs);
}
