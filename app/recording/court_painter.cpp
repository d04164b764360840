/*
 * Draws the half court in two layers: paint() lays down the background and the tinted goal area,
 * then calls paintLines(), which can also be used alone over another background. Both take their
 * measures from CourtGeometry for the given width; the height only bounds the background. Each
 * saves and restores the painter, so the caller's pen and brush survive.
 */
#include "recording/court_painter.h"

#include <QPainter>
#include <QPainterPath>

#include <numbers>

#include "app_theme.h"
#include "match/court_geometry.h"

namespace kelvoran {

namespace {

constexpr quint32 courtFill = 0xFF0E2A52;
constexpr quint32 areaFill = 0x222E7DD7;

double degrees(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

// Qt measures arc angles counter-clockwise on screen; ours run clockwise (y down).
void arcTo(QPainterPath& path, QPointF centre, double radius, double start, double sweep)
{
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // Both signs flip: a quarter turn from 0 to pi/2 becomes 0 to -90 degrees, which Qt draws from
    // the right side down to the bottom.
    path.arcTo(box, -degrees(start), -degrees(sweep));
}

// Left arc, straight piece, right arc. Closed, it also gets the edge back to its start; the
// stroked line leaves that edge out.
QPainterPath areaOutline(const CourtGeometry& g, double radius, bool closed)
{
    QPainterPath path;
    path.moveTo(pointOnCircle(g.leftPost(), radius, leftArcStart));
    arcTo(path, g.leftPost(), radius, leftArcStart, areaArcSweep);
    path.lineTo(g.rightPostX, radius);
    arcTo(path, g.rightPost(), radius, rightArcStart, areaArcSweep);
    if (closed)
        path.closeSubpath();
    return path;
}

QPen pen(quint32 color, double width, Qt::PenCapStyle cap = Qt::SquareCap)
{
    QPen p(argb(color), width);
    p.setCapStyle(cap);
    return p;
}

} // namespace

void CourtPainter::paint(QPainter& painter, const QSizeF& size)
{
    const CourtGeometry g = CourtGeometry::forWidth(size.width());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), size), argb(courtFill));
    painter.setPen(Qt::NoPen);
    painter.setBrush(argb(areaFill));
    painter.drawPath(areaOutline(g, g.goalAreaRadius, true));
    painter.restore();
    paintLines(painter, size, LineStyle{});
}

void CourtPainter::paintLines(QPainter& painter, const QSizeF& size, const LineStyle& style)
{
    const CourtGeometry g = CourtGeometry::forWidth(size.width());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen(style.color, style.goalAreaWidth));
    painter.drawPath(areaOutline(g, g.goalAreaRadius, false));

    // The pen stays solid because dashArc() and dashLine() already return separate segments. Its
    // square caps lengthen each dash by half the pen width at both ends.
    painter.setPen(pen(style.color, style.freeThrowWidth));
    QList<QLineF> dashes = dashArc(g.leftPost(), g.freeThrowRadius, leftArcStart, areaArcSweep);
    dashes += dashArc(g.rightPost(), g.freeThrowRadius, rightArcStart, areaArcSweep);
    const QLineF straight = g.freeThrowStraight();
    dashes += dashLine(straight.p1(), straight.p2());
    painter.drawLines(dashes);

    // Flat caps end the goal line exactly at its end points; square ones would add 2.5 px on each
    // side.
    painter.setPen(pen(colors::amber, 5, Qt::FlatCap));
    painter.drawLine(g.goalLine());
    painter.setPen(pen(colors::amber, 3));
    painter.drawLine(g.leftPostLine());
    painter.drawLine(g.rightPostLine());

    painter.setPen(pen(style.color, style.sevenMetreWidth));
    painter.drawLine(g.sevenMetreMark());
    painter.setPen(pen(style.color, style.goalkeeperMarkWidth));
    painter.drawLine(g.goalkeeperMark());
    painter.restore();
}

} // namespace kelvoran
