/*
 * Copies one match event, turns it into JSON and back, and writes it as a CSV line. toJson and
 * fromJson must agree on key names. The identity is not among them, so an event read back has
 * serial 0, while copyWith keeps the serial and the copy still leads to the stored event.
 */
#include "match/match_event.h"

#include "match/read_bounds.h"

#include <algorithm>

#include "match/event_rules.h"

#include <limits>

namespace kelvoran {

MatchEvent MatchEvent::copyWith(const CopyWith& changes) const
{
    MatchEvent copy = *this;
    // An unset optional means "leave as it is", so this route can change videoPositionMs but not
    // remove it.
    if (changes.timestamp)
        copy.timestamp = *changes.timestamp;
    if (changes.videoPositionMs)
        copy.videoPositionMs = changes.videoPositionMs;
    // The clear flag wins when both it and a new value are given.
    if (changes.clearVideoSyncAnchor)
        copy.videoSyncAnchor = false;
    else if (changes.videoSyncAnchor)
        copy.videoSyncAnchor = *changes.videoSyncAnchor;
    // An empty optional already means "no change", so removing the note needs its own flag, which
    // also beats a path given with it.
    if (changes.setAudioNotePathToNull)
        copy.audioNotePath.reset();
    else if (changes.audioNotePath)
        copy.audioNotePath = changes.audioNotePath;
    return copy;
}

json::bj::object MatchEvent::toJson() const
{
    json::bj::object obj;
    // Room for the ten keys below; keep it in step when adding one.
    obj.reserve(10);
    obj.emplace("timestampMs", static_cast<std::int64_t>(timestamp.count()));
    obj.emplace("team", json::toJsonString(team));
    obj.emplace("playerNumber", static_cast<std::int64_t>(playerNumber));
    obj.emplace("actionTitle", json::toJsonString(actionTitle));
    obj.emplace("videoPositionMs", json::orNull(videoPositionMs ? std::optional<std::int64_t>(*videoPositionMs) : std::nullopt));
    obj.emplace("shotX", json::orNull(shotX));
    obj.emplace("shotY", json::orNull(shotY));
    obj.emplace("audioNotePath", json::orNull(audioNotePath));
    obj.emplace("capturedAt", json::orNull(capturedAt ? std::optional<std::int64_t>(*capturedAt) : std::nullopt));
    obj.emplace("videoSyncAnchor", videoSyncAnchor);
    return obj;
}

MatchEvent MatchEvent::fromJson(const json::bj::value& value)
{
    const auto& obj = json::asObject(value, "event");
    MatchEvent e;
    // Out-of-range times are pulled in rather than refused: -500 becomes 0, and anything above
    // kMaxClockMs becomes 31622400000.
    e.timestamp = std::chrono::milliseconds(std::clamp<std::int64_t>(json::requireInt(obj, "timestampMs"), 0, kMaxClockMs));
    e.team = json::requireString(obj, "team");
    const std::int64_t number = json::requireInt(obj, "playerNumber");
    // Checked before the cast, which would otherwise silently change the number. Unlike a time, a
    // bad player number rejects the event.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        throw json::JsonError("playerNumber out of range");
    e.playerNumber = static_cast<int>(number);
    e.actionTitle = json::requireString(obj, "actionTitle");
    // Negative positions are kept, down to -kMaxClockMs.
    e.videoPositionMs = clampedRead(json::optionalInt(obj, "videoPositionMs"), -kMaxClockMs, kMaxClockMs);
    e.shotX = json::optionalNumber(obj, "shotX");
    e.shotY = json::optionalNumber(obj, "shotY");
    e.audioNotePath = json::optionalString(obj, "audioNotePath");
    e.capturedAt = clampedRead(json::optionalInt(obj, "capturedAt"), -kMaxEpochMs, kMaxEpochMs);
    e.videoSyncAnchor = json::optionalBool(obj, "videoSyncAnchor").value_or(false);
    return e;
}

QString MatchEvent::toCsvRow(const QString& teamText) const
{
    // Number 0 is written as "Banc", any other as its digits.
    const QString player = playerNumber == 0 ? QStringLiteral("Banc") : QString::number(playerNumber);
    return formatMatchClock(timestamp) + u',' + teamText + u',' + player + u',' + cleanActionName(actionTitle);
}

} // namespace kelvoran
