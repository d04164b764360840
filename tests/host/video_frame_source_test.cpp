/*
 * Tests how YUV video frames become images, and that a finished image is reused. twoColourFrame
 * builds a tiny frame, red on the left and blue on the right, in one of four memory layouts.
 * Swapped chroma, a wrong stride or a mirrored picture then shows up as a wrong colour in a corner
 * pixel, which near compares with some tolerance for rounding.
 */
#include <gtest/gtest.h>

#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <cstring>

#include "services/video_frame_source.h"

using namespace kelvoran;

namespace {

struct Yuv {
    uchar y, u, v;
};

// A 4 x 2 frame whose left half is `left` and right half `right` (studio-range BT.601), in the
// layout of the given format.
QVideoFrame twoColourFrame(QVideoFrameFormat::PixelFormat format, Yuv left, Yuv right)
{
    QVideoFrameFormat frameFormat(QSize(4, 2), format);
    frameFormat.setColorSpace(QVideoFrameFormat::ColorSpace_BT601);
    frameFormat.setColorRange(QVideoFrameFormat::ColorRange_Video);
    QVideoFrame frame(frameFormat);
    EXPECT_TRUE(frame.map(QVideoFrame::WriteOnly));
    for (int row = 0; row < 2; ++row) {
        // Rows may be padded beyond four bytes, so the row start comes from the frame's stride and
        // not from its width.
        uchar* luma = frame.bits(0) + row * frame.bytesPerLine(0);
        luma[0] = luma[1] = left.y;
        luma[2] = luma[3] = right.y;
    }
    const Yuv halves[] = {left, right};
    // Chroma has half the resolution in both directions, so a 4 x 2 frame has a single chroma row
    // with two samples, one for each half.
    for (int half = 0; half < 2; ++half) {
        const Yuv c = halves[half];
        switch (format) {
        case QVideoFrameFormat::Format_YUV420P:
            frame.bits(1)[half] = c.u;
            frame.bits(2)[half] = c.v;
            break;
        case QVideoFrameFormat::Format_YV12:
            frame.bits(1)[half] = c.v;
            frame.bits(2)[half] = c.u;
            break;
        case QVideoFrameFormat::Format_NV12:
            // U and V alternate in one plane: the right half (half = 1) writes U at byte 2 and V
            // at byte 3.
            frame.bits(1)[2 * half] = c.u;
            frame.bits(1)[2 * half + 1] = c.v;
            break;
        // Reached by NV21 in these tests, which interleaves like NV12 but with V first.
        default:
            frame.bits(1)[2 * half] = c.v;
            frame.bits(1)[2 * half + 1] = c.u;
            break;
        }
    }
    frame.unmap();
    return frame;
}

bool near(const QColor& a, const QColor& b)
{
    // Each channel may differ by up to 6: a red of 249 still matches 255, and 248 does not.
    return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 && std::abs(a.blue() - b.blue()) <= 6;
}

} // namespace

TEST(VideoFrameSource, ConvertsEachYuvLayoutToTheRightColoursAtTheSizeShown)
{
    // In studio-range BT.601 these are full red and full blue, up to rounding.
    const Yuv red{81, 90, 240};
    const Yuv blue{41, 240, 110};
    const QVideoFrameFormat::PixelFormat formats[] = {QVideoFrameFormat::Format_YUV420P, QVideoFrameFormat::Format_YV12,
                                                      QVideoFrameFormat::Format_NV12, QVideoFrameFormat::Format_NV21};
    for (const auto format : formats) {
        const QVideoFrame frame = twoColourFrame(format, red, blue);
        // Covers shrinking, the frame's own size, and enlarging to a shape that does not keep the
        // aspect ratio.
        for (const QSize size : {QSize(2, 1), QSize(4, 2), QSize(8, 3)}) {
            QImage image;
            ASSERT_TRUE(host::VideoFrameSource::convertYuv(frame, size, image)) << int(format);
            ASSERT_EQ(image.size(), size);
            EXPECT_TRUE(near(image.pixelColor(0, 0), QColor(255, 0, 0))) << int(format) << " " << size.width();
            EXPECT_TRUE(near(image.pixelColor(size.width() - 1, size.height() - 1), QColor(0, 0, 255)))
                << int(format) << " " << size.width();
        }
    }
}

TEST(VideoFrameSource, ConvertsOnlyOncePerFrameAndSize)
{
    host::VideoFrameSource source;
    EXPECT_TRUE(source.image(QSize(4, 2)).isNull());
    source.setFrame(twoColourFrame(QVideoFrameFormat::Format_YUV420P, {81, 90, 240}, {41, 240, 110}));
    const QImage first = source.image(QSize(4, 2));
    // Equal data pointers mean that both calls returned the same pixels, not merely an equal
    // image.
    EXPECT_EQ(first.constBits(), source.image(QSize(4, 2)).constBits());
    EXPECT_EQ(source.image(QSize(2, 1)).size(), QSize(2, 1));
    source.clear();
    EXPECT_TRUE(source.image(QSize(4, 2)).isNull());
    EXPECT_FALSE(source.frameSize().isValid());
}
