/*
 * Keeps the latest video frame and turns it into an RGB image on demand. Storing or clearing a
 * frame raises the serial and signals; image() converts at the asked size and remembers the serial
 * it converted, so repeated paints of one frame at one size reuse the picture. Common 4:2:0 YUV
 * frames are sampled and converted row by row in fixed point; other formats go through Qt's own
 * conversion and are then scaled.
 */
#include "video_frame_source.h"

#include <QVideoFrameFormat>

#include <algorithm>
#include <vector>

namespace kelvoran::host {

namespace {

// Fixed-point (x 32) coefficients of one YUV to RGB matrix. Every sum stays inside 16 bits,
// so the conversion runs eight or sixteen pixels per vector instruction; the error is at most
// a few levels out of 255.
struct YuvMatrix {
    // Factors are in 32nds: 37 means 37 / 32, about 1.16. yOffset is a plain luma level, and the
    // two G factors are stored positive because convertRow subtracts them.
    qint16 yScale;
    qint16 yOffset;
    qint16 vToR;
    qint16 uToG;
    qint16 vToG;
    qint16 uToB;
};

// A frame that names no colour space is judged by its height: 720 lines or more take BT.709, fewer
// BT.601. Limited-range white, luma 235, gives (219 * 37 + 16) >> 5 = 253.
YuvMatrix matrixFor(const QVideoFrameFormat& format)
{
    QVideoFrameFormat::ColorSpace space = format.colorSpace();
    if (space == QVideoFrameFormat::ColorSpace_Undefined)
        space = format.frameHeight() >= 720 ? QVideoFrameFormat::ColorSpace_BT709 : QVideoFrameFormat::ColorSpace_BT601;
    const bool full = format.colorRange() == QVideoFrameFormat::ColorRange_Full;
    if (space == QVideoFrameFormat::ColorSpace_BT709)
        return full ? YuvMatrix{32, 0, 50, 6, 15, 59} : YuvMatrix{37, 16, 57, 7, 17, 68};
    return full ? YuvMatrix{32, 0, 45, 11, 23, 57} : YuvMatrix{37, 16, 51, 13, 26, 65};
}

#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
// Builds an AVX2 and a plain version of the loop; the one the processor supports is picked at run
// time.
__attribute__((target_clones("avx2", "default")))
#endif
void convertRow(const qint16* lumas, const qint16* us, const qint16* vs, uint* out, size_t width, YuvMatrix m)
{
    for (size_t x = 0; x < width; ++x) {
        // The added 16 is half of 32, so the later shift by 5 rounds to the nearest level.
        const qint16 luma = qint16((lumas[x] - m.yOffset) * m.yScale + 16);
        const qint16 u = qint16(us[x] - 128);
        const qint16 v = qint16(vs[x] - 128);
        // Strong colours can leave 0 to 255; unclamped, a channel would spill into its neighbours'
        // bits when packed.
        const qint16 r = std::clamp<qint16>(qint16((luma + m.vToR * v) >> 5), 0, 255);
        const qint16 g = std::clamp<qint16>(qint16((luma - m.uToG * u - m.vToG * v) >> 5), 0, 255);
        const qint16 b = std::clamp<qint16>(qint16((luma + m.uToB * u) >> 5), 0, 255);
        out[x] = 0xff000000u | (uint(r) << 16) | (uint(g) << 8) | uint(b);
    }
}

} // namespace

void VideoFrameSource::setFrame(const QVideoFrame& frame)
{
    if (!frame.isValid()) {
        clear();
        return;
    }
    frame_ = frame;
    frameSize_ = frame.size();
    // The new serial alone makes the cached image stale; its memory stays for the next conversion
    // to reuse.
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

QImage VideoFrameSource::image(const QSize& size)
{
    if (size.isEmpty())
        return {};
    // Only one image is cached, so two surfaces of different sizes convert the same frame in turn.
    if (imageSerial_ == serial_ && image_.size() == size)
        return image_;
    if (!frame_.isValid())
        return {};
    if (!convertYuv(frame_, size, image_))
        image_ = frame_.toImage().scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    imageSerial_ = serial_;
    return image_;
}

bool VideoFrameSource::convertYuv(const QVideoFrame& source, const QSize& size, QImage& image)
{
    const QVideoFrameFormat::PixelFormat format = source.pixelFormat();
    const bool planar = format == QVideoFrameFormat::Format_YUV420P || format == QVideoFrameFormat::Format_YV12;
    const bool semiPlanar = format == QVideoFrameFormat::Format_NV12 || format == QVideoFrameFormat::Format_NV21;
    if ((!planar && !semiPlanar) || size.isEmpty())
        return false;
    // map() is not const, so it is called on a copy that shares the frame's buffer. The plane
    // pointers hold only until unmap().
    QVideoFrame frame = source;
    if (!frame.map(QVideoFrame::ReadOnly))
        return false;
    const int sourceWidth = frame.width();
    const int sourceHeight = frame.height();
    const YuvMatrix m = matrixFor(frame.surfaceFormat());
    const uchar* yPlane = frame.bits(0);
    const int yStride = frame.bytesPerLine(0);
    // Planar: U and V planes (swapped for YV12). Semi-planar: one interleaved plane, U first
    // for NV12, V first for NV21.
    const uchar* uPlane = frame.bits(format == QVideoFrameFormat::Format_YV12 ? 2 : 1);
    const uchar* vPlane = planar ? frame.bits(format == QVideoFrameFormat::Format_YV12 ? 1 : 2) : frame.bits(1);
    const int uStride = frame.bytesPerLine(1);
    const int vStride = planar ? frame.bytesPerLine(2) : uStride;
    const int chromaStep = semiPlanar ? 2 : 1;
    const int uOffset = format == QVideoFrameFormat::Format_NV21 ? 1 : 0;
    const int vOffset = format == QVideoFrameFormat::Format_NV12 ? 1 : 0;

    if (image.size() != size || image.format() != QImage::Format_RGB32)
        image = QImage(size, QImage::Format_RGB32);
    const size_t width = size_t(size.width());
    // Source columns advance by a fixed-point step (16 fractional bits) from the middle of
    // the first output pixel.
    const quint32 step = quint32((quint64(sourceWidth) << 16) / width);
    // Each row is first sampled into three plain arrays, then converted in a loop without
    // lookups, which the compiler turns into vector code.
    std::vector<qint16> rowBuffer(3 * width);
    qint16* __restrict lumas = rowBuffer.data();
    qint16* __restrict us = lumas + width;
    qint16* __restrict vs = us + width;
    for (int y = 0; y < size.height(); ++y) {
        // Rows are taken from the middle of each output row: 1080 lines shown at 540 give rows 1,
        // 3, 5 and so on.
        const int sy = std::min(int((qint64(y) * sourceHeight + sourceHeight / 2) / size.height()), sourceHeight - 1);
        const uchar* __restrict yRow = yPlane + qsizetype(sy) * yStride;
        // Chroma has half the resolution both ways: luma rows 6 and 7 both read chroma row 3.
        const uchar* __restrict uRow = uPlane + qsizetype(sy / 2) * uStride + uOffset;
        const uchar* __restrict vRow = vPlane + qsizetype(sy / 2) * vStride + vOffset;
        // With 1920 columns shown at 640, the step is 3 and the start 1.5, so columns 1, 4, 7 and
        // so on are read.
        quint32 position = step / 2;
        for (size_t x = 0; x < width; ++x, position += step) {
            const quint32 column = position >> 16;
            const quint32 chroma = (column >> 1) * quint32(chromaStep);
            lumas[x] = yRow[column];
            us[x] = uRow[chroma];
            vs[x] = vRow[chroma];
        }
        // scanLine() detaches an image that is still shared, so a picture handed out earlier is
        // not overwritten.
        convertRow(lumas, us, vs, reinterpret_cast<uint*>(image.scanLine(y)), width, m);
    }
    frame.unmap();
    return true;
}

} // namespace kelvoran::host
