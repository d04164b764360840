/*
 * Checks how drawings, sequences and annotations are written to JSON and read back. Output is
 * compared as exact text, key order and number form included, and then parsed again to get an
 * equal record. Reading is tested from the other side, with hand-written JSON that lacks values,
 * has wrong types or carries extreme times. The painter is brought in to show that times, once
 * read, can be used to decide whether a stroke is visible.
 */
#include <gtest/gtest.h>

#include "core/json.h"
#include "match/match_event.h"
#include "video/annotation_painter.h"
#include "video/video_records.h"

using namespace kelvoran;

TEST(VideoRecords, SequenceWritesEveryKeyInOrder)
{
    VideoSequence s;
    s.id = QStringLiteral("seq_1");
    s.label = QStringLiteral("D\u00e9fense");
    s.startMs = 1000;
    s.endMs = 4000;
    // The values bring out the number forms: reals are written with an exponent, so 0.25 becomes
    // 2.5E-1, and the colour comes out as the unsigned 4294951175, which a signed 32-bit value
    // could not hold. Unset optionals are written as null and keep their key.
    s.strokes = {DrawStroke{QStringLiteral("arrow"), {QPointF(0.25, 0.5), QPointF(1, 0)}, 0xFFFFC107, 250, std::nullopt}};
    EXPECT_EQ(json::serialize(s.toJson()),
              QStringLiteral("{\"id\":\"seq_1\",\"label\":\"D\u00e9fense\",\"note\":null,\"startMs\":1000,\"endMs\":4000,"
                             "\"strokes\":[{\"type\":\"arrow\",\"points\":[{\"x\":2.5E-1,\"y\":5E-1},{\"x\":1E0,\"y\":0E0}],"
                             "\"colorValue\":4294951175,\"revealAtMs\":250,\"visibleForMs\":null}],\"audioNotePath\":null}")
                  .toUtf8());
    EXPECT_EQ(VideoSequence::fromJson(json::parse(json::serialize(s.toJson()))), s);
}

TEST(VideoRecords, ReadersAcceptIntegersAsRealsAndRefuseMissingValues)
{
    const auto stroke = DrawStroke::fromJson(json::parse("{\"type\":\"freehand\",\"points\":[{\"x\":1,\"y\":0}],\"colorValue\":1}"));
    EXPECT_EQ(stroke.points[0], QPointF(1, 0));
    EXPECT_FALSE(stroke.revealAtMs.has_value());

    // In order: the type is missing, a coordinate is a string, and the colour has a fraction.
    // Integers pass as reals, but the reverse is refused.
    const char* bad[] = {
        "{\"points\":[],\"colorValue\":1}",
        "{\"type\":\"arrow\",\"points\":[{\"x\":\"1\",\"y\":0}],\"colorValue\":1}",
        "{\"type\":\"arrow\",\"points\":[],\"colorValue\":1.5}",
    };
    for (const char* text : bad)
        EXPECT_THROW(DrawStroke::fromJson(json::parse(QByteArray(text))), json::JsonError) << text;

    // An annotation must have its strokes key, while a sequence reads null strokes as an empty
    // list. A sequence without its end time is refused.
    EXPECT_THROW(VideoAnnotation::fromJson(json::parse("{\"id\":\"anno_1\",\"videoPositionMs\":5}")), json::JsonError);
    const auto seq = VideoSequence::fromJson(json::parse("{\"id\":\"s\",\"label\":\"L\",\"startMs\":1,\"endMs\":2,\"strokes\":null}"));
    EXPECT_TRUE(seq.strokes.isEmpty());
    EXPECT_THROW(VideoSequence::fromJson(json::parse("{\"id\":\"s\",\"label\":\"L\",\"startMs\":1}")), json::JsonError);
}

// Times a file gives its drawings are read into the range a drawing gives them, so that no sum
// made from them overflows: a stroke revealed at 1 ms and visible for the longest time a file
// can write shows from then on.
TEST(VideoRecords, StrokeAndAnnotationTimesAreReadIntoTheirRange)
{
    // Taken as written, 1 + 9223372036854775807 would not fit in a qint64, and signed overflow is
    // undefined in C++.
    const DrawStroke forever = DrawStroke::fromJson(json::parse(
        "{\"type\":\"arrow\",\"points\":[],\"colorValue\":1,\"revealAtMs\":1,\"visibleForMs\":9223372036854775807}"));
    AnnotationPainter painter;
    for (const qint64 elapsed : {qint64(1), qint64(5000), qint64(3'600'000)}) {
        painter.elapsedInClipMs = elapsed;
        EXPECT_TRUE(painter.isVisible(forever)) << elapsed;
    }
    // One millisecond before the reveal time the stroke is still hidden, so the long duration has
    // not removed the lower limit.
    painter.elapsedInClipMs = 0;
    EXPECT_FALSE(painter.isVisible(forever));

    const struct {
        const char* reveal;
        const char* visible;
        std::optional<qint64> revealRead;
        std::optional<qint64> visibleRead;
    } strokes[] = {
        {"-9223372036854775808", "-1", 0, 0},
        {"9223372036854775807", "9223372036854775807", qint64(2147483648), kMaxClockMs},
        {"4500", "1000", 4500, 1000},
        {"null", "null", std::nullopt, std::nullopt},
    };
    // The numbers are spliced in as text so that the parser meets the extreme values exactly as a
    // file would hold them, and so that null can go through the same path.
    for (const auto& c : strokes) {
        const DrawStroke stroke = DrawStroke::fromJson(json::parse(QByteArray("{\"type\":\"arrow\",\"points\":[],\"colorValue\":1,\"revealAtMs\":")
                                                                   + c.reveal + ",\"visibleForMs\":" + c.visible + "}"));
        EXPECT_EQ(stroke.revealAtMs, c.revealRead) << c.reveal;
        EXPECT_EQ(stroke.visibleForMs, c.visibleRead) << c.visible;
    }
    // Unlike stroke times, which stop at 0, an annotation's position may be negative, so its range
    // is the same on both sides of zero.
    for (const auto& [written, read] : {std::pair{"-9223372036854775808", -kMaxClockMs}, std::pair{"9223372036854775807", kMaxClockMs},
                                        std::pair{"5000", qint64(5000)}}) {
        const VideoAnnotation annotation = VideoAnnotation::fromJson(
            json::parse(QByteArray("{\"id\":\"anno_1\",\"videoPositionMs\":") + written + ",\"strokes\":[]}"));
        EXPECT_EQ(annotation.videoPositionMs, read) << written;
    }
}
