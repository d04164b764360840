#pragma once

#include <QSizeF>

#include "kelvoran_app_export.h"

class QPainter;

namespace kelvoran {

// Draws the attacked half court (areas, dashed 9 m line, goal, posts, 7 m and 4 m marks) on a
// canvas of the given size. The drawing depends on the size only; the geometry comes from
// CourtGeometry so every reader of shot positions shares the same frame.
class KELVORAN_APP_EXPORT CourtPainter {
public:
    static void paint(QPainter& painter, const QSizeF& size);
};

} // namespace kelvoran
