#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QSizeF>
#include <QString>

#include <optional>

#include "kelvoran_app_export.h"
#include "video/video_records.h"

class QPainter;

namespace kelvoran {

// Paints strokes over the video picture: the saved ones, then the one being drawn. With a
// time into the clip, a stroke shows only from its reveal time and for its visible duration;
// without one every stroke shows.
class KELVORAN_APP_EXPORT AnnotationPainter {
public:
    QList<DrawStroke> strokes;
    QList<QPointF> currentPoints;
    QString tool = QStringLiteral("arrow");
    quint32 color = 0xFFFFFFFF;
    std::optional<qint64> elapsedInClipMs;

    // The strokes that show are drawn once into a layer kept until they, their visibility or
    // the size change; every later paint only lays that layer down, then the stroke in
    // progress. Keep one painter per view so the layer outlives a paint.
    void paint(QPainter& painter, const QSizeF& size);
    // Whether a stroke shows at elapsedInClipMs.
    [[nodiscard]] bool isVisible(const DrawStroke& stroke) const;

    static void paintStroke(QPainter& painter, const QSizeF& size, const QString& type, const QList<QPointF>& points,
                            quint32 color);

private:
    struct LayerKey {
        const DrawStroke* strokesData = nullptr;
        qsizetype strokeCount = 0;
        QList<bool> visible;
        QSize size;
        qreal devicePixelRatio = 1;
        bool operator==(const LayerKey&) const = default;
    };
    QImage layer_;
    // The parts of the layer that hold any stroke: only these are laid down.
    QList<QRect> layerTiles_;
    LayerKey layerKey_;
    QList<DrawStroke> layerStrokes_; // keeps the keyed data alive and unchanged
};

} // namespace kelvoran
