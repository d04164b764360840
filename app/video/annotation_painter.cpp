/*
 * Draws timed strokes over a picture of a given size. Finished strokes go into a transparent image
 * that is kept between paints and drawn again only when its key changes: the stroke data, which
 * strokes are visible, the size or the pixel ratio. Each paint then lays down the rectangles found
 * by paintedTiles, and draws the stroke in progress straight on top, so its new points leave the
 * kept image alone.
 */
#include "video/annotation_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kelvoran {

namespace {

// Rows of 64-pixel tiles of the layer that hold any painted pixel, each row's neighbouring
// tiles joined into one rectangle. Strokes cover a small part of the picture; laying down
// only these parts spares blending a whole transparent frame at every paint.
QList<QRect> paintedTiles(const QImage& layer)
{
    constexpr int tile = 64;
    QList<QRect> tiles;
    const int width = layer.width();
    const int height = layer.height();
    for (int top = 0; top < height; top += tile) {
        const int rows = std::min(tile, height - top);
        int runStart = -1;
        for (int left = 0; left <= width; left += tile) {
            bool painted = false;
            if (left < width) {
                const int columns = std::min(tile, width - left);
                for (int y = top; y < top + rows && !painted; ++y) {
                    const auto* line = reinterpret_cast<const quint32*>(layer.constScanLine(y)) + left;
                    for (int x = 0; x < columns; ++x) {
                        // In a premultiplied format a fully transparent pixel is zero as a whole,
                        // so one test covers colour and alpha.
                        if (line[x] != 0) {
                            painted = true;
                            break;
                        }
                    }
                }
            }
            if (painted && runStart < 0)
                runStart = left;
            if (!painted && runStart >= 0) {
                tiles.append(QRect(runStart, top, std::min(left, width) - runStart, rows));
                runStart = -1;
            }
        }
    }
    return tiles;
}

} // namespace

bool AnnotationPainter::isVisible(const DrawStroke& stroke) const
{
    // Without a clip time, timing is ignored and every stroke shows.
    if (!elapsedInClipMs)
        return true;
    const qint64 elapsed = *elapsedInClipMs;
    if (stroke.revealAtMs && elapsed < *stroke.revealAtMs)
        return false;
    // Both ends are inclusive: revealed at 2000 for 3000 ms, a stroke shows from 2000 to 5000 and
    // is gone at 5001. Without a reveal time the duration counts from 0.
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
            // The image is in device pixels, 800x450 at ratio 1.5 giving 1200x675, while the ratio
            // set on it lets strokes be drawn in logical units.
            layer_ = QImage(key.size * key.devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
            layer_.setDevicePixelRatio(key.devicePixelRatio);
            layer_.fill(Qt::transparent);
            QPainter layerPainter(&layer_);
            for (qsizetype i = 0; i < shown.size(); ++i) {
                if (key.visible[i])
                    paintStroke(layerPainter, size, shown[i].type, shown[i].points, shown[i].colorValue);
            }
            layerPainter.end();
            layerTiles_ = paintedTiles(layer_);
            // Sharing the list also keeps its old block allocated, so a later list can't land at
            // the same address and pass for this one.
            layerStrokes_ = strokes;
            layerKey_ = std::move(key);
        }
        const qreal ratio = layer_.devicePixelRatio();
        // Tiles are in image pixels, the target in logical units: at ratio 2, a tile at x 128 and
        // 64 wide lands at 64, 32 wide.
        for (const QRect& tile : std::as_const(layerTiles_))
            painter.drawImage(QRectF(tile.x() / ratio, tile.y() / ratio, tile.width() / ratio, tile.height() / ratio), layer_, tile);
    }
    paintStroke(painter, size, tool, currentPoints, color);
}

void AnnotationPainter::paintStroke(QPainter& painter, const QSizeF& size, const QString& type,
                                    const QList<QPointF>& points, quint32 color)
{
    // This also covers an empty stroke in progress.
    if (points.size() < 2)
        return;
    QPen pen(QColor::fromRgba(color), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Points are fractions of the size, so strokes follow the picture when it is resized.
    const auto scaled = [&](const QPointF& p) { return QPointF(p.x() * size.width(), p.y() * size.height()); };
    if (type == QLatin1String("arrow")) {
        const QPointF first = scaled(points.first());
        const QPointF last = scaled(points.last());
        painter.drawLine(first, last);
        // An arrow uses only its first and last points. Each barb runs back from the tip, 0.5
        // radian to either side of the shaft: pointing right with its tip at (100, 50), they end
        // near (82.4, 59.6) and (82.4, 40.4). The head keeps its length at any picture size.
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
