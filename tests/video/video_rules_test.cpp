/*
 * Pins down the video rules that need no player or match state: finding a YouTube id in a text,
 * the step for a key, the bounds of a seek, the lead before an event, refused stream schemes, and
 * the parsing of offsets and player times. Most tests run a table of inputs through one function
 * and name the failing input in the message. An empty optional stands for no id or no step, while
 * the offset parser answers 0 for text it can't read.
 */
#include <gtest/gtest.h>

#include <limits>

#include "support/qt_printers.h"
#include "video/video_rules.h"

using namespace kelvoran;

namespace {

struct LinkCase {
    const char* text;
    std::optional<const char*> id;
};

TEST(ExtractYoutubeId, ReadsTheFormsOfALink)
{
    // An id has 11 characters. After a link prefix the rest is cut off, so abcDEF_-123XYZ gives
    // abcDEF_-123, but a bare text must have exactly that length: 10 or 12 characters give
    // nothing. Outer spaces are dropped, and the host is matched in lower case.
    const LinkCase cases[] = {
        {"https://www.youtube.com/watch?v=dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"  https://youtu.be/dQw4w9WgXcQ?t=42  ", "dQw4w9WgXcQ"},
        {"https://m.youtube.com/watch?feature=share&v=abcDEF_-123XYZ", "abcDEF_-123"},
        {"https://www.youtube.com/shorts/A1b2C3d4E5f", "A1b2C3d4E5f"},
        {"https://www.youtube.com/embed/A1b2C3d4E5f?autoplay=1", "A1b2C3d4E5f"},
        // The short host is searched first, whatever stands before it.
        {"see youtube.com/embed/AAAAAAAAAAA and youtu.be/BBBBBBBBBBB", "BBBBBBBBBBB"},
        {"dQw4w9WgXcQ", "dQw4w9WgXcQ"},
        {"dQw4w9WgXc", std::nullopt},
        {"dQw4w9WgXcQQ", std::nullopt},
        {"https://youtu.be/short", std::nullopt},
        {"https://vimeo.com/123456789", std::nullopt},
        {"HTTPS://YOUTU.BE/dQw4w9WgXcQ", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const LinkCase& c : cases) {
        const auto id = extractYoutubeId(QString::fromUtf8(c.text));
        if (c.id)
            EXPECT_EQ(id, std::optional<QString>(QString::fromUtf8(*c.id))) << c.text;
        else
            EXPECT_EQ(id, std::nullopt) << c.text;
    }
}

TEST(VideoKeyStep, AltOverShiftOverPlain)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<qint64> step;
    };
    // Alt decides before Shift, and Control held along with them changes nothing, so the last Left
    // row gives -100. Keys other than the arrows tested give no step, which differs from a step of
    // 0.
    const Case cases[] = {
        {Qt::Key_Right, Qt::NoModifier, 1000},
        {Qt::Key_Left, Qt::NoModifier, -1000},
        {Qt::Key_Right, Qt::ShiftModifier, 5000},
        {Qt::Key_Left, Qt::ShiftModifier, -5000},
        {Qt::Key_Right, Qt::AltModifier, 100},
        {Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier, 100},
        {Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier | Qt::ControlModifier, -100},
        {Qt::Key_Up, Qt::NoModifier, std::nullopt},
        {Qt::Key_Space, Qt::NoModifier, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(videoKeyStepMs(c.key, c.modifiers), c.step) << c.key << " " << c.modifiers.toInt();
}

TEST(ClampedSeekTarget, StaysWithinTheVideo)
{
    EXPECT_EQ(clampedSeekTarget(400, -1000, 60'000), 0);
    EXPECT_EQ(clampedSeekTarget(59'500, 1000, 60'000), 60'000);
    EXPECT_EQ(clampedSeekTarget(30'000, 5000, 60'000), 35'000);
    // A live stream has no duration to stop at.
    EXPECT_EQ(clampedSeekTarget(30'000, 5000, 0), 35'000);
}

TEST(EventSeekTarget, FiveSecondsBeforeTheEvent)
{
    MatchEvent event;
    event.timestamp = std::chrono::milliseconds(3000);
    EXPECT_EQ(eventSeekTarget(event), 0);
    event.timestamp = std::chrono::milliseconds(90'000);
    EXPECT_EQ(eventSeekTarget(event), 85'000);
    // Once a video position is set the match time of 90'000 no longer counts: 12'345 - 5'000 is
    // 7'345.
    event.videoPositionMs = 12'345;
    EXPECT_EQ(eventSeekTarget(event), 7'345);
}

TEST(StreamScheme, RefusesRtmpAndRtspAsTyped)
{
    EXPECT_TRUE(isRefusedStreamScheme(QStringLiteral("rtsp://192.168.1.5:8554/cam")));
    EXPECT_TRUE(isRefusedStreamScheme(QStringLiteral("rtmp://live/stream")));
    EXPECT_FALSE(isRefusedStreamScheme(QStringLiteral("RTSP://192.168.1.5/cam")));
    EXPECT_FALSE(isRefusedStreamScheme(QStringLiteral("http://127.0.0.1:8888/cam/index.m3u8")));
}

TEST(OffsetField, WholeNumbersOnly)
{
    // Outer spaces and a sign are accepted, but the whole remaining text must be a number that
    // fits an int. A fraction, a word, a gap after the sign or 99999999999 gives 0, the same
    // answer as a typed 0.
    const std::pair<const char*, int> cases[] = {{" -15 ", -15}, {"30", 30}, {"+7", 7}, {"1.5", 0}, {"trente", 0},
                                                 {"", 0}, {"99999999999", 0}, {"- 3", 0}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(parseOffsetSeconds(QString::fromUtf8(text)), value) << text;
}

TEST(YoutubeTimes, SecondsBecomeRoundedMilliseconds)
{
    // 12.3456 s is 12'345.6 ms and rounds up, where truncation would give 12'345. NaN is mapped to
    // 0 because converting it to an integer is undefined in C++.
    EXPECT_EQ(secondsToMs(12.3456), 12'346);
    EXPECT_EQ(secondsToMs(std::numeric_limits<double>::quiet_NaN()), 0);
}

} // namespace
