#include "video_frame_source.h"

namespace kelvoran::host {

void VideoFrameSource::setFrame(const QVideoFrame& frame)
{
    if (!frame.isValid()) {
        clear();
        return;
    }
    frame_ = frame;
    frameSize_ = frame.size();
    ++serial_;
    Q_EMIT frameChanged();
}

void VideoFrameSource::clear()
{
    frame_ = QVideoFrame();
    frameSize_ = QSize();
    image_ = QImage();
    ++serial_;
    imageSerial_ = serial_;
    Q_EMIT frameChanged();
}

QImage VideoFrameSource::image()
{
    if (imageSerial_ != serial_) {
        image_ = frame_.isValid() ? frame_.toImage() : QImage();
        imageSerial_ = serial_;
        // The decoder's buffer goes back to its pool as soon as the picture is ours.
        frame_ = QVideoFrame();
    }
    return image_;
}

} // namespace kelvoran::host
