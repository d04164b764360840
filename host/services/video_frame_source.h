#pragma once

#include <QImage>
#include <QObject>
#include <QVideoFrame>

namespace kelvoran::host {

// The latest decoded picture of a player, shared by every surface that shows it. A frame is
// turned into an image only when a surface paints it, once, and directly at the size it is
// shown: a frame that arrives while nothing repaints is never converted, and no full-size
// picture is made only to be shrunk afterwards.
class VideoFrameSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void setFrame(const QVideoFrame& frame);
    void clear();

    // The current picture at exactly this size (null when there is none).
    [[nodiscard]] QImage image(const QSize& size);
    [[nodiscard]] QSize frameSize() const { return frameSize_; }
    // How many frames have arrived since the source was made; tells a new picture from the last.
    [[nodiscard]] quint64 frameSerial() const { return serial_; }

    // Converts a planar or semi-planar YUV frame to RGB at the given size, sampling the nearest
    // source pixel, into `image` (whose memory is reused when it has the size and is not
    // shared). False for frames of other formats.
    static bool convertYuv(const QVideoFrame& frame, const QSize& size, QImage& image);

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
