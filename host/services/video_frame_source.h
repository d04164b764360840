#pragma once

#include <QImage>
#include <QObject>
#include <QVideoFrame>

namespace kelvoran::host {

// The latest decoded picture of a player, shared by every surface that shows it. A frame is
// turned into an image only when a surface paints it, and at most once: a frame that arrives
// while nothing repaints (hidden surface, busy event loop) is never converted.
class VideoFrameSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void setFrame(const QVideoFrame& frame);
    void clear();

    // The current picture at its own size (null when there is none).
    [[nodiscard]] QImage image();
    [[nodiscard]] QSize frameSize() const { return frameSize_; }
    // How many frames have arrived since the source was made; tells a new picture from the last.
    [[nodiscard]] quint64 frameSerial() const { return serial_; }

Q_SIGNALS:
    void frameChanged();

private:
    QVideoFrame frame_;
    QSize frameSize_;
    quint64 serial_ = 0;
    QImage image_;
    quint64 imageSerial_ = 0;
};

} // namespace kelvoran::host
