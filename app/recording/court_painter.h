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
    // Colour and widths of the lines; the goal line and posts are amber whatever the style.
    struct LineStyle {
        quint32 color = 0xFF8FB3E0;
        double goalAreaWidth = 2.2;   // 6 m line
        double freeThrowWidth = 1.6;  // dashed 9 m line
        double sevenMetreWidth = 2.2;
        double goalkeeperMarkWidth = 1.6;
    };

    // The recording dialogs' court: background, filled 6 m area, then the lines.
    static void paint(QPainter& painter, const QSizeF& size);
    // Only the lines, over whatever the caller painted beneath them.
    static void paintLines(QPainter& painter, const QSizeF& size, const LineStyle& style);
};

} // namespace kelvoran
