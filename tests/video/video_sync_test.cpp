/*
 * Checks how the events of a match are placed on its video. Table rows are turned into events,
 * recalibrated with an offset and an optional match start, then compared one by one with worked
 * positions. With a match start an event is placed by its capture time, or by its match time if it
 * has none. Anchored events keep their position and set the shift of their neighbours, which is
 * interpolated between anchors. Two further tests cover rounding with the floor at zero, and times
 * near the limits of 64 bits read from JSON.
 */
#include <gtest/gtest.h>

#include "core/json.h"
#include "library/match_snapshot.h"
#include "support/qt_printers.h"
#include "video/video_sync.h"

using namespace kelvoran;

namespace {

// First start of the match clock, as epoch milliseconds.
constexpr qint64 M = 1'765'000'000'000;

// The rows below fill the members by position, so their order matters: {0, M + 600'000, 660'000,
// true} is match time 0, captured 600 s after the start and pinned at 660 s of video.
struct EventSpec {
    qint64 matchTimeMs;
    std::optional<qint64> capturedAt;
    // For an anchor this is the pinned position. For another event it is a former position that
    // must be overwritten, as 4'000 becomes 155'000 in the first row.
    std::optional<qint64> positionMs;
    bool anchor = false;
};

MatchEvent eventOf(const EventSpec& spec)
{
    MatchEvent event;
    event.timestamp = std::chrono::milliseconds(spec.matchTimeMs);
    event.team = QStringLiteral("HOME");
    event.actionTitle = QStringLiteral("\U0001F7E2 But");
    event.capturedAt = spec.capturedAt;
    event.videoPositionMs = spec.positionMs;
    event.videoSyncAnchor = spec.anchor;
    return event;
}

// expected runs parallel to events. The name becomes part of the test name, so it must be unique
// and hold only letters, digits and underscores.
struct SyncCase {
    const char* name;
    int offsetSeconds;
    std::optional<qint64> matchStart;
    std::vector<EventSpec> events;
    std::vector<qint64> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SyncCase; without it a failing case is printed as raw bytes.
void PrintTo(const SyncCase& c, std::ostream* os)
{
    *os << c.name;
}

class Recalibration : public ::testing::TestWithParam<SyncCase> {};

TEST_P(Recalibration, PlacesEveryEventOnTheVideo)
{
    const SyncCase& c = GetParam();
    QList<MatchEvent> events;
    for (const EventSpec& spec : c.events)
        events.append(eventOf(spec));
    recalibrateEventPositions(events, c.offsetSeconds, c.matchStart);
    // Fatal, because the loop below indexes expected with the positions of events.
    ASSERT_EQ(events.size(), qsizetype(c.expected.size()));
    for (qsizetype i = 0; i < events.size(); ++i) {
        ASSERT_TRUE(events[i].videoPositionMs.has_value()) << "event " << i;
        EXPECT_EQ(*events[i].videoPositionMs, c.expected[size_t(i)]) << "event " << i;
        // Recalibrating may move an event but must not turn it into an anchor or take that mark
        // away.
        EXPECT_EQ(events[i].videoSyncAnchor, c.events[size_t(i)].anchor) << "event " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Recalibration,
    ::testing::Values(
        // The wall clock counts the time the match clock stood still; without a capture time
        // the match time is used.
        SyncCase{"WallClockWithoutAnchors", 30, M,
                 {{90'000, M + 125'000, 4'000}, {120'000, std::nullopt, std::nullopt}},
                 {155'000, 150'000}},
        SyncCase{"WallClockBetweenAndAfterAnAnchor", 30, M,
                 {{0, M + 300'000, std::nullopt}, {0, M + 600'000, 660'000, true}, {0, M + 900'000, std::nullopt}},
                 {345'000, 660'000, 960'000}},
        // An anchor without a capture time can't pin anything in wall-clock mode.
        SyncCase{"WallClockAnchorWithoutCaptureIsSkipped", 30, M,
                 {{0, std::nullopt, 999'000, true}, {0, M + 10'000, std::nullopt}},
                 {999'000, 40'000}},
        SyncCase{"MatchClockNegativeOffset", -20, std::nullopt,
                 {{15'000, std::nullopt, std::nullopt}, {60'000, std::nullopt, std::nullopt}},
                 {0, 40'000}},
        SyncCase{"MatchClockOneAnchorIgnoresTheOffset", 30, std::nullopt,
                 {{60'000, std::nullopt, 1'000}, {600'000, std::nullopt, 700'000, true}, {1'200'000, std::nullopt, std::nullopt}},
                 {160'000, 700'000, 1'300'000}},
        SyncCase{"MatchClockInterpolatesBetweenTwoAnchors", 0, std::nullopt,
                 {{100'000, std::nullopt, 110'000, true}, {150'000, std::nullopt, std::nullopt}, {200'000, std::nullopt, 230'000, true}},
                 {110'000, 170'000, 230'000}},
        // Equal keys: the first anchor in list order gives the offset.
        SyncCase{"TwoAnchorsWithTheSameKey", 0, std::nullopt,
                 {{0, std::nullopt, std::nullopt}, {0, std::nullopt, 5'000, true}, {0, std::nullopt, 9'000, true}, {0, std::nullopt, 1}},
                 {5'000, 5'000, 9'000, 5'000}}),
    [](const ::testing::TestParamInfo<SyncCase>& info) { return std::string(info.param.name); });

TEST(Interpolation, RoundsHalfAwayFromZeroAndNeverGoesNegative)
{
    // Offsets 0 and 1 over keys 0..2: key 1 gets 1 + 0.5.
    EXPECT_EQ(interpolateVideoPosition(1, {{0, 0}, {2, 3}}), 2);
    // A single anchor gives one shift, 0 - 10'000 = -10'000, so key 5'000 would land at -5'000 and
    // is held at 0.
    EXPECT_EQ(interpolateVideoPosition(5'000, {{10'000, 0}}), 0);
}

} // namespace

// Wall-clock times from a received file as far apart as 64 bits allow: read into their range,
// the re-timing of an event between two anchors is still the middle of them.
TEST(Recalibration, ExtremeTimesFromAFileStillPlaceEventsBetweenTheirAnchors)
{
    // The start and the first capture time are 2^64 - 2 ms apart, more than a qint64 can hold. The
    // second capture time, 0, lies exactly halfway.
    const QByteArray file =
        "{\"matchStartWallClockMs\":-9223372036854775807,\"homeRoster\":[],\"homeGoalies\":[],\"awayRoster\":[],"
        "\"awayGoalies\":[],\"database\":["
        "{\"timestampMs\":1000,\"team\":\"HOME\",\"playerNumber\":7,\"actionTitle\":\"x\",\"videoPositionMs\":60000,"
        "\"capturedAt\":9223372036854775807,\"videoSyncAnchor\":true},"
        "{\"timestampMs\":2000,\"team\":\"HOME\",\"playerNumber\":7,\"actionTitle\":\"x\",\"videoPositionMs\":null,"
        "\"capturedAt\":0,\"videoSyncAnchor\":false}]}";
    const MatchSnapshot snapshot = MatchSnapshot::fromJson(json::parse(file));
    QList<MatchEvent> events = snapshot.database;
    recalibrateEventPositions(events, 0, snapshot.matchStartWallClockMs);
    EXPECT_EQ(events[0].videoPositionMs, std::optional<qint64>(60000));
    // With offset 0 the start stands at video position 0 and the anchor at 60'000, so halfway
    // between them is 30'000.
    EXPECT_EQ(events[1].videoPositionMs, std::optional<qint64>(30000));
}
