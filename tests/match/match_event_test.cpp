/*
 * Covers how one match event is stored and exported: written to JSON, read back, copied with
 * changes, and turned into a CSV row. Writing is checked byte for byte, while reading is strict
 * about the required values and their types and lenient about absent optional ones. goal()
 * supplies a well-filled event for the round trip, copy and CSV tests, and read() parses raw text
 * so that malformed input can be tried.
 */
#include <gtest/gtest.h>

#include "core/json.h"
#include "match/action_keys.h"
#include "match/match_event.h"

using namespace kelvoran;
using namespace std::chrono_literals;

namespace {

MatchEvent goal()
{
    MatchEvent e;
    e.timestamp = 754321ms;
    e.team = keys::home;
    e.playerNumber = 7;
    e.actionTitle = keys::goal + QStringLiteral(" (Aile D) \u00b7 Contre-attaque \u00b7 Cage: Haut G \u00b7 GB 12");
    e.videoPositionMs = 81000;
    // 0.5 and 0.25 are exact in binary, so the round trip can be compared with plain equality.
    e.shotX = 0.5;
    e.shotY = 0.25;
    e.capturedAt = 1700000000123;
    return e;
}

MatchEvent read(const char* text)
{
    return MatchEvent::fromJson(json::parse(QByteArray(text)));
}

} // namespace

TEST(MatchEvent, WritesAllTenKeysInOrderWithNulls)
{
    MatchEvent e;
    e.timestamp = 1500ms;
    e.team = keys::referee;
    e.actionTitle = keys::periodBreak;
    // The whole text is compared, which fixes the key order too. Optional values that are not set
    // are written as null instead of being left out.
    EXPECT_EQ(json::serialize(e.toJson()),
              QStringLiteral("{\"timestampMs\":1500,\"team\":\"ARBITRAGE\",\"playerNumber\":0,\"actionTitle\":\"\u23F8\uFE0F MI-TEMPS\","
                             "\"videoPositionMs\":null,\"shotX\":null,\"shotY\":null,\"audioNotePath\":null,"
                             "\"capturedAt\":null,\"videoSyncAnchor\":false}")
                  .toUtf8());
}

TEST(MatchEvent, RoundTripsThroughJson)
{
    const MatchEvent e = goal();
    EXPECT_EQ(MatchEvent::fromJson(json::parse(json::serialize(e.toJson()))), e);
}

TEST(MatchEvent, ReaderDefaultsAndNumberRules)
{
    // shotX is given as the integer 1 on purpose: coordinates accept whole numbers, although
    // integer fields refuse 1.0.
    const MatchEvent e = read("{\"timestampMs\":1000,\"team\":\"QJX MERVAUX\",\"playerNumber\":4,\"actionTitle\":\"x\",\"shotX\":1,\"shotY\":0.5}");
    EXPECT_FALSE(e.videoSyncAnchor);
    EXPECT_EQ(e.team, keys::legacyHome); // no mapping on read
    ASSERT_TRUE(e.shotX.has_value());
    EXPECT_DOUBLE_EQ(*e.shotX, 1.0);
    EXPECT_FALSE(e.videoPositionMs.has_value());
    // An explicit null for the anchor counts as false, the same as leaving the key out.
    EXPECT_FALSE(read("{\"timestampMs\":1,\"team\":\"HOME\",\"playerNumber\":1,\"actionTitle\":\"x\",\"videoSyncAnchor\":null}").videoSyncAnchor);
}

TEST(MatchEvent, ReaderRefusesMissingOrMistypedRequiredValues)
{
    // The first four each lack one required key. The rest have a wrong type or range: 1.0 is
    // refused for an integer field even though it is whole, 99999999999 does not fit a 32-bit
    // player number, and optional keys are still checked when present. The last is valid JSON but
    // not an object.
    const char* cases[] = {
        "{\"team\":\"HOME\",\"playerNumber\":1,\"actionTitle\":\"x\"}",
        "{\"timestampMs\":1,\"playerNumber\":1,\"actionTitle\":\"x\"}",
        "{\"timestampMs\":1,\"team\":\"HOME\",\"actionTitle\":\"x\"}",
        "{\"timestampMs\":1,\"team\":\"HOME\",\"playerNumber\":1}",
        "{\"timestampMs\":1.0,\"team\":\"HOME\",\"playerNumber\":1,\"actionTitle\":\"x\"}",
        "{\"timestampMs\":1,\"team\":\"HOME\",\"playerNumber\":\"7\",\"actionTitle\":\"x\"}",
        "{\"timestampMs\":1,\"team\":\"HOME\",\"playerNumber\":7.5,\"actionTitle\":\"x\"}",
        "{\"timestampMs\":1,\"team\":3,\"playerNumber\":7,\"actionTitle\":\"x\"}",
        "{\"timestampMs\":1,\"team\":\"HOME\",\"playerNumber\":7,\"actionTitle\":\"x\",\"videoPositionMs\":2.5}",
        "{\"timestampMs\":1,\"team\":\"HOME\",\"playerNumber\":7,\"actionTitle\":\"x\",\"videoSyncAnchor\":1}",
        "{\"timestampMs\":1,\"team\":\"HOME\",\"playerNumber\":99999999999,\"actionTitle\":\"x\"}",
        "[1]",
    };
    for (const char* text : cases)
        EXPECT_THROW(read(text), json::JsonError) << text;
}

TEST(MatchEvent, CopyWithKeepsClearsAndForces)
{
    MatchEvent e = goal();
    e.audioNotePath = QStringLiteral("/a.m4a");
    e.videoSyncAnchor = true;

    const MatchEvent same = e.copyWith({});
    EXPECT_EQ(same, e);

    // The null flag wins over a path given in the same call.
    const MatchEvent cleared = e.copyWith({.clearVideoSyncAnchor = true, .audioNotePath = QStringLiteral("/b.m4a"), .setAudioNotePathToNull = true});
    EXPECT_FALSE(cleared.audioNotePath.has_value());
    EXPECT_FALSE(cleared.videoSyncAnchor);

    // Clearing likewise wins over setting the anchor to true.
    const MatchEvent forced = goal().copyWith({.videoSyncAnchor = true, .clearVideoSyncAnchor = true});
    EXPECT_FALSE(forced.videoSyncAnchor);

    const MatchEvent moved = e.copyWith({.timestamp = 5000ms, .videoPositionMs = 1234});
    EXPECT_EQ(moved.timestamp, 5000ms);
    EXPECT_EQ(moved.videoPositionMs, 1234);
    EXPECT_EQ(moved.actionTitle, e.actionTitle);
    EXPECT_EQ(moved.shotX, e.shotX);
    EXPECT_EQ(moved.capturedAt, e.capturedAt);
}

TEST(MatchEvent, CsvRowOfABenchEventAt75Minutes)
{
    MatchEvent e;
    e.timestamp = 75min + 3s;
    e.team = keys::home;
    e.playerNumber = 0;
    e.actionTitle = keys::turnover + QStringLiteral(" (Jeu passif)");
    // Player 0 is written as "Banc", and the clock wraps at the hour, so 75 min 3 s becomes 15:03.
    EXPECT_EQ(e.toCsvRow(QStringLiteral("MON \u00c9QUIPE")), QStringLiteral("15:03,MON \u00c9QUIPE,Banc,Perte de Balle (Jeu passif)"));
    // 754321 ms is 754 whole seconds, that is 12 min 34 s. The title goes through the same
    // cleaning as cleanActionName, which explains the double spaces.
    EXPECT_EQ(goal().toCsvRow(QStringLiteral("A")),
              QStringLiteral("12:34,A,7,But (Aile D)  Contre-attaque  Cage Haut G  GB 12"));
}
