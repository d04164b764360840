#include "video/annotation_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>

namespace kelvoran {

bool AnnotationPainter::isVisible(const DrawStroke& stroke) const
{
    if (!elapsedInClipMs)
        return true;
    const qint64 elapsed = *elapsedInClipMs;
    if (stroke.revealAtMs && elapsed < *stroke.revealAtMs)
        return false;
    if (stroke.visibleForMs && stroke.revealAtMs.value_or(0) + *stroke.visibleForMs < elapsed)
        return false;
    return true;
}

void AnnotationPainter::paint(QPainter& painter, const QSizeF& size) const
{
    for (const DrawStroke& stroke : strokes) {
        if (isVisible(stroke))
            paintStroke(painter, size, stroke.type, stroke.points, stroke.colorValue);
    }
    paintStroke(painter, size, tool, currentPoints, color);
}

void AnnotationPainter::paintStroke(QPainter& painter, const QSizeF& size, const QString& type,
                                    const QList<QPointF>& points, quint32 color)
{
    if (points.size() < 2)
        return;
    QPen pen(QColor::fromRgba(color), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const auto scaled = [&](const QPointF& p) { return QPointF(p.x() * size.width(), p.y() * size.height()); };
    if (type == QLatin1String("arrow")) {
        const QPointF first = scaled(points.first());
        const QPointF last = scaled(points.last());
        painter.drawLine(first, last);
        const double theta = std::atan2(last.y() - first.y(), last.x() - first.x());
        constexpr double headLength = 20;
        constexpr double spread = 0.5;
        painter.drawLine(last, last - headLength * QPointF(std::cos(theta - spread), std::sin(theta - spread)));
        painter.drawLine(last, last - headLength * QPointF(std::cos(theta + spread), std::sin(theta + spread)));
    } else {
        QPolygonF line;
        line.reserve(points.size());
        for (const QPointF& p : points)
            line.append(scaled(p));
        painter.drawPolyline(line);
    }
    painter.restore();
}

} // namespace kelvoran
