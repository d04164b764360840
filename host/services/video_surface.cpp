#include "video_surface.h"

#include <QPainter>

#include "video_frame_source.h"

namespace kelvoran::host {

VideoSurface::VideoSurface(VideoFrameSource* source, QWidget* parent)
    : QWidget(parent)
    , source_(source)
{
    // Every pixel is painted here: Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAccessibleName(tr("Vidéo"));
    if (source)
        connect(source, &VideoFrameSource::frameChanged, this, qOverload<>(&QWidget::update));
}

QRect VideoSurface::pictureRect(const QSize& widgetSize, const QSize& pictureSize)
{
    if (pictureSize.isEmpty() || widgetSize.isEmpty())
        return {};
    const QSize fitted = pictureSize.scaled(widgetSize, Qt::KeepAspectRatio);
    return {QPoint((widgetSize.width() - fitted.width()) / 2, (widgetSize.height() - fitted.height()) / 2), fitted};
}

void VideoSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect picture = source_ ? pictureRect(size(), source_->frameSize()) : QRect();
    QImage image;
    if (!picture.isEmpty()) {
        // Converted at the device pixels shown, so painting is a plain copy.
        const qreal ratio = devicePixelRatioF();
        image = source_->image((QSizeF(picture.size()) * ratio).toSize());
        image.setDevicePixelRatio(ratio);
    }
    if (image.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // Only the bars are filled; the picture covers the rest.
    const QRegion bars = QRegion(rect()).subtracted(QRegion(picture));
    for (const QRect& bar : bars)
        painter.fillRect(bar, Qt::black);
    painter.drawImage(picture.topLeft(), image);
    paintedSerial_ = source_->frameSerial();
    Q_EMIT framePainted(paintedSerial_);
}

} // namespace kelvoran::host
