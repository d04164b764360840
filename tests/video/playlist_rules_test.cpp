#include <gtest/gtest.h>

#include "match/action_keys.h"
#include "recording/recording_test_support.h"
#include "video/playlist_rules.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

namespace {

TEST(PlaylistRules, HighlightClipsReachEightSecondsEachSideWithinTheVideo)
{
    struct Case {
        qint64 position;
        qint64 duration;
        ClipRange clip;
    };
    const Case cases[] = {
        {3000, 60000, {0, 11000}},       // never before the start
        {15000, 20000, {7000, 20000}},   // never beyond the duration
        {30000, 60000, {22000, 38000}},
        {8000, 0, {0, 16000}},           // a live stream bounds nothing
        {0, 60000, {0, 8000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clampedToDuration(highlightClip(c.position), c.duration), c.clip) << c.position << " / " << c.duration;
}

MatchEvent at(qint64 seconds, const QString& team, const QString& title, std::optional<qint64> video = std::nullopt)
{
    MatchEvent event = makeEvent(std::chrono::seconds(seconds), team, 7, title);
    event.videoPositionMs = video;
    return event;
}

QList<qint64> times(const QList<MatchEvent>& events)
{
    QList<qint64> out;
    for (const MatchEvent& event : events)
        out.append(std::chrono::duration_cast<std::chrono::seconds>(event.timestamp).count());
    return out;
}

TEST(PlaylistRules, RecapTakesTheLastFourConcededGoalsAndOwnTurnoversOfTheClosedPeriod)
{
    const QString goal = keys::goal + QStringLiteral(" \u00b7 Contre-attaque");
    const QList<MatchEvent> firstPeriod{
        at(1, keys::away, goal),  at(2, keys::home, keys::turnover), at(3, keys::home, keys::goal),
        at(4, keys::away, keys::turnover), at(5, keys::away, keys::missedShot), at(6, keys::home, keys::turnover),
        at(7, keys::away, keys::goal), at(8, keys::away, keys::goal), at(9, keys::legacyHome, keys::turnover),
    };
    QList<MatchEvent> events = firstPeriod;
    events.append(at(10, keys::referee, keys::periodBreak));
    events.append(at(11, keys::away, keys::goal));

    // One break: the first period; the home goal, the opponent's turnover and the old home key
    // are not part of it; five qualify, the last four are kept.
    EXPECT_EQ(times(*periodRecapEvents(events)), (QList<qint64>{2, 6, 7, 8}));

    // A second break: the period between the breaks.
    events.append(at(12, keys::referee, keys::laterPeriodBreak));
    EXPECT_EQ(times(*periodRecapEvents(events)), (QList<qint64>{11}));

    // No break yet: nothing to recap at all; a closed period without any: an empty list.
    EXPECT_FALSE(periodRecapEvents(firstPeriod).has_value());
    const QList<MatchEvent> quiet{at(1, keys::home, keys::goal), at(2, keys::referee, keys::periodBreak)};
    ASSERT_TRUE(periodRecapEvents(quiet).has_value());
    EXPECT_TRUE(periodRecapEvents(quiet)->isEmpty());
}

TEST(PlaylistRules, OnlyEventsWithAVideoPositionArePlayed)
{
    const QList<MatchEvent> events{at(1, keys::home, keys::goal, 1000), at(2, keys::home, keys::goal),
                                   at(3, keys::away, keys::goal, 0)};
    EXPECT_EQ(times(eventsWithVideoPosition(events)), (QList<qint64>{1, 3}));
}

} // namespace
