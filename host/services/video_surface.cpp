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
    QImage image;
    if (source_) {
        image = source_->image();
        paintedSerial_ = source_->frameSerial();
    }
    const QRect picture = pictureRect(size(), image.size());
    if (picture.isEmpty()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // Only the bars are filled; the picture covers the rest. Scaling happens here, once, at
    // the size shown, without smoothing: the decoder's picture is already clean.
    const QRegion bars = QRegion(rect()).subtracted(QRegion(picture));
    for (const QRect& bar : bars)
        painter.fillRect(bar, Qt::black);
    painter.drawImage(picture, image);
    Q_EMIT framePainted(paintedSerial_);
}

} // namespace kelvoran::host
