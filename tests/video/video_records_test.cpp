#include <gtest/gtest.h>

#include "core/json.h"
#include "video/video_records.h"

using namespace kelvoran;

TEST(VideoRecords, SequenceWritesEveryKeyInOrder)
{
    VideoSequence s;
    s.id = QStringLiteral("seq_1");
    s.label = QStringLiteral("D\u00e9fense");
    s.startMs = 1000;
    s.endMs = 4000;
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

    const char* bad[] = {
        "{\"points\":[],\"colorValue\":1}",
        "{\"type\":\"arrow\",\"points\":[{\"x\":\"1\",\"y\":0}],\"colorValue\":1}",
        "{\"type\":\"arrow\",\"points\":[],\"colorValue\":1.5}",
    };
    for (const char* text : bad)
        EXPECT_THROW(DrawStroke::fromJson(json::parse(QByteArray(text))), json::JsonError) << text;

    EXPECT_THROW(VideoAnnotation::fromJson(json::parse("{\"id\":\"anno_1\",\"videoPositionMs\":5}")), json::JsonError);
    const auto seq = VideoSequence::fromJson(json::parse("{\"id\":\"s\",\"label\":\"L\",\"startMs\":1,\"endMs\":2,\"strokes\":null}"));
    EXPECT_TRUE(seq.strokes.isEmpty());
    EXPECT_THROW(VideoSequence::fromJson(json::parse("{\"id\":\"s\",\"label\":\"L\",\"startMs\":1}")), json::JsonError);
}
