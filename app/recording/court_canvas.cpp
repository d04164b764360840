/*
 * Shows the half court and reports left clicks as pixels through a signal. A click does not move
 * the marker by itself: the receiver converts the pixel and calls setMarker() with fractions,
 * which paintEvent() scales back to the canvas.
 */
#include "recording/court_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "app_theme.h"
#include "match/court_geometry.h"
#include "recording/court_painter.h"

namespace kelvoran {

CourtCanvas::CourtCanvas(int width, QWidget* parent) : QWidget(parent)
{
    setFixedSize(width, static_cast<int>(std::lround(CourtGeometry::heightForWidth(width))));
    setCursor(Qt::CrossCursor);
    setAccessibleName(QStringLiteral("Demi-terrain"));
}

void CourtCanvas::setMarker(std::optional<QPointF> normalised)
{
    marker_ = normalised;
    update();
}

void CourtCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 12, 12);
    // Set before the court is drawn, so that its square background is cut to the rounded corners.
    painter.setClipPath(clip);
    CourtPainter::paint(painter, QSizeF(size()));
    if (marker_) {
        // On a canvas 360 px wide, x = 0.25 puts the centre at 90 px.
        const QPointF centre(marker_->x() * width(), marker_->y() * height());
        QColor fill = argb(colors::amber);
        fill.setAlpha(0x59);
        painter.setBrush(fill);
        painter.setPen(QPen(argb(colors::amber), 2));
        painter.drawEllipse(centre, 9, 9);
    }
}

void CourtCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT tapped(event->position());
    event->accept();
}

} // namespace kelvoran
