/*
 * Converts between canvas pixels, metres and stored fractions, and names the court zone or goal
 * cell of a position. `forWidth` derives the whole layout from the canvas width, and the line
 * methods only read the resulting fields. A pixel gets its zone through `metresAt` and
 * `zoneFromMeters`; a stored position gets there through `metresFromNormalised`, without needing a
 * canvas. The dash helpers return line segments and leave the drawing to the caller.
 */
#include "match/court_geometry.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace kelvoran {

CourtGeometry CourtGeometry::forWidth(double width)
{
    CourtGeometry g;
    g.width = width;
    g.height = heightForWidth(width);
    // One scale serves both axes. At width 400 it is 20 px per metre, which puts the posts at x =
    // 170 and 230 and the 6 m line at y = 120.
    g.b = width / court::widthMetres;
    g.goalCentreX = width / 2;
    g.leftPostX = g.goalCentreX - court::halfGoalMetres * g.b;
    g.rightPostX = g.goalCentreX + court::halfGoalMetres * g.b;
    g.goalAreaRadius = court::goalAreaMetres * g.b;
    g.freeThrowRadius = court::freeThrowMetres * g.b;
    g.goalAreaLineY = court::goalAreaMetres * g.b;
    g.freeThrowLineY = court::freeThrowMetres * g.b;
    g.sevenMetreY = court::sevenMetreMetres * g.b;
    g.goalkeeperMarkY = court::goalkeeperMarkMetres * g.b;
    g.postLength = 0.5 * g.b;
    return g;
}

QLineF CourtGeometry::goalLine() const
{
    // The y offset is in pixels, not metres, so it stays the same at every canvas width.
    return {leftPostX, court::goalLineY, rightPostX, court::goalLineY};
}

QLineF CourtGeometry::leftPostLine() const
{
    return {leftPostX, court::goalLineY, leftPostX, court::goalLineY + postLength};
}

QLineF CourtGeometry::rightPostLine() const
{
    return {rightPostX, court::goalLineY, rightPostX, court::goalLineY + postLength};
}

QLineF CourtGeometry::goalAreaStraight() const
{
    return {leftPostX, goalAreaLineY, rightPostX, goalAreaLineY};
}

QLineF CourtGeometry::freeThrowStraight() const
{
    return {leftPostX, freeThrowLineY, rightPostX, freeThrowLineY};
}

QLineF CourtGeometry::sevenMetreMark() const
{
    return {goalCentreX - b, sevenMetreY, goalCentreX + b, sevenMetreY};
}

QLineF CourtGeometry::goalkeeperMark() const
{
    return {goalCentreX - 0.4 * b, goalkeeperMarkY, goalCentreX + 0.4 * b, goalkeeperMarkY};
}

QPointF CourtGeometry::metresAt(QPointF pixel) const
{
    // A default-constructed geometry has a zero scale; it yields the origin instead of dividing by
    // zero.
    if (b <= 0)
        return {};
    return {(pixel.x() - width / 2) / b, pixel.y() / b};
}

QPointF CourtGeometry::normalisedAt(QPointF pixel) const
{
    if (width <= 0 || height <= 0)
        return {};
    // A point off the canvas is stored on its edge, so its zone read back later can differ from
    // the one `metresAt` gives for the raw pixel.
    return {std::clamp(pixel.x() / width, 0.0, 1.0), std::clamp(pixel.y() / height, 0.0, 1.0)};
}

QPointF metresFromNormalised(double nx, double ny)
{
    // The canvas is 20 / 1.55, about 12.9 m, deep, so (0.5, 0.5) becomes (0, 6.45), which is
    // "Pivot".
    return {(nx - 0.5) * court::widthMetres, ny * court::widthMetres / court::aspectRatio};
}

QString zoneFromMeters(double x, double y)
{
    // The order of the tests matters: the wings and the pivot claim the points near the goal, and
    // the rest is split by x alone. Thus (6, 6.5) is too deep for the wing and falls to "Arrière
    // D", x = 5 exactly still counts as pivot, and x = 3.5 from 7 m out is "Central".
    if (std::abs(x) > 5 && y <= 6)
        return x > 0 ? QStringLiteral("Aile D") : QStringLiteral("Aile G");
    if (std::abs(x) <= 5 && y < 7)
        return QStringLiteral("Pivot");
    if (x < -3.5)
        return QStringLiteral("Arri\u00e8re G");
    if (x > 3.5)
        return QStringLiteral("Arri\u00e8re D");
    return QStringLiteral("Central");
}

const QStringList& courtZones()
{
    static const QStringList zones{
        QStringLiteral("Aile G"),         QStringLiteral("Pivot"),   QStringLiteral("Aile D"),
        QStringLiteral("Arri\u00e8re G"), QStringLiteral("Central"), QStringLiteral("Arri\u00e8re D"),
    };
    return zones;
}

std::optional<QString> zoneOfShotPosition(std::optional<double> shotX, std::optional<double> shotY)
{
    if (!shotX || !shotY)
        return std::nullopt;
    const QPointF metres = metresFromNormalised(*shotX, *shotY);
    return zoneFromMeters(metres.x(), metres.y());
}

QPointF pointOnCircle(QPointF centre, double radius, double angle)
{
    return {centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle)};
}

QList<QLineF> dashLine(QPointF from, QPointF to)
{
    QList<QLineF> dashes;
    const QPointF delta = to - from;
    const double length = std::hypot(delta.x(), delta.y());
    // Coinciding ends give no dashes, and the division below needs a non-zero length.
    if (length <= 0)
        return dashes;
    const QPointF unit = delta / length;
    constexpr double dash = 6;
    constexpr double period = 11;
    // A 25 px line gives dashes at 0–6, 11–17 and 22–25.
    for (double s = 0; s < length; s += period)
        dashes.append(QLineF(from + unit * s, from + unit * std::min(s + dash, length)));
    return dashes;
}

QList<QLineF> dashArc(QPointF centre, double radius, double startAngle, double sweep)
{
    constexpr int steps = 24;
    QList<QLineF> chords;
    // The sign of `sweep` sets the direction. For a quarter circle each step is 3.75 degrees, and
    // the last chord stops one step short of the end, since odd steps are gaps.
    for (int i = 0; i < steps; i += 2) {
        const double a0 = startAngle + sweep * i / steps;
        const double a1 = startAngle + sweep * (i + 1) / steps;
        chords.append(QLineF(pointOnCircle(centre, radius, a0), pointOnCircle(centre, radius, a1)));
    }
    return chords;
}

const QStringList& goalZoneRows()
{
    static const QStringList rows{QStringLiteral("Haut"), QStringLiteral("Milieu"), QStringLiteral("Bas")};
    return rows;
}

const QStringList& goalZoneColumns()
{
    static const QStringList columns{QStringLiteral("G"), QStringLiteral("C"), QStringLiteral("D")};
    return columns;
}

QString goalZoneKey(int row, int column)
{
    // Row 0 with column 2 gives "Haut D"; an index out of range contributes an empty string
    // instead of failing.
    return goalZoneRows().value(row) + QLatin1Char(' ') + goalZoneColumns().value(column);
}

} // namespace kelvoran
