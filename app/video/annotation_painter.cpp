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

void AnnotationPainter::paint(QPainter& painter, const QSizeF& size)
{
    LayerKey key{.strokesData = strokes.constData(), .strokeCount = strokes.size(), .visible = {}, .size = size.toSize(),
                 .devicePixelRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1};
    key.visible.reserve(strokes.size());
    bool any = false;
    // Read through a const view: a non-const access would detach the shared list and move
    // its data, which is what the layer's key watches.
    const QList<DrawStroke>& shown = strokes;
    for (const DrawStroke& stroke : shown) {
        key.visible.append(isVisible(stroke));
        any = any || key.visible.last();
    }
    if (any) {
        // The list is shared, not copied: a change to it detaches and moves its data.
        if (!(key == layerKey_) || layer_.isNull()) {
            layer_ = QImage(key.size * key.devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
            layer_.setDevicePixelRatio(key.devicePixelRatio);
            layer_.fill(Qt::transparent);
            QPainter layerPainter(&layer_);
            for (qsizetype i = 0; i < shown.size(); ++i) {
                if (key.visible[i])
                    paintStroke(layerPainter, size, shown[i].type, shown[i].points, shown[i].colorValue);
            }
            layerStrokes_ = strokes;
            layerKey_ = std::move(key);
        }
        painter.drawImage(QPointF(0, 0), layer_);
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
