/*
 * Turns a match in memory into a JSON object and back, reads from an autosave just what is needed
 * to offer its recovery, and formats local timestamps. Writing uses the current keys only, while
 * reading also accepts older keys for scores, rosters and goalies. Restoring a match and
 * summarising an autosave read scores through the same helper, so the score offered to the user is
 * the one a restore brings back. Values that would overflow or make no sense later are bounded on
 * the way in, not where they are used.
 */
#include "library/match_snapshot.h"

#include <algorithm>
#include <limits>

#include "match/read_bounds.h"

#include "match/event_rules.h"

namespace kelvoran {

namespace {

namespace bj = json::bj;

// The range is checked on the 64-bit number, before the cast: 3000000000 throws here, where a bare
// cast would turn it into -1294967296.
int toInt(const bj::value& value, std::string_view key)
{
    const std::int64_t number = json::toInteger(value, key);
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        throw json::JsonError("integer out of range for \"" + std::string(key) + '"');
    return static_cast<int>(number);
}

// A key whose null value counts as missing, so that an older key can stand in for it.
const bj::value* present(const bj::object& obj, std::string_view key)
{
    const bj::value* value = obj.if_contains(key);
    return value && !value->is_null() ? value : nullptr;
}

// Missing and null both give nullopt, but a number that does not fit an int still throws: a
// damaged value is not taken for an absent one.
std::optional<int> optionalInt32(const bj::object& obj, std::string_view key)
{
    const bj::value* value = present(obj, key);
    if (!value)
        return std::nullopt;
    return toInt(*value, key);
}

// The older key is looked at only when the current one is missing or null. An empty array under
// the current key counts as present and gives an empty list, even if the older key holds numbers.
QList<int> requireNumbers(const bj::object& obj, std::string_view key, std::string_view olderKey)
{
    const bj::value* value = present(obj, key);
    std::string_view used = key;
    if (!value) {
        value = present(obj, olderKey);
        // Errors about the array or its items must name the key really found in the file.
        used = olderKey;
    }
    if (!value)
        throw json::JsonError("missing key \"" + std::string(key) + '"');
    const bj::array& array = json::asArray(*value, used);
    QList<int> numbers;
    numbers.reserve(static_cast<qsizetype>(array.size()));
    for (const bj::value& item : array)
        numbers.append(toInt(item, used));
    return numbers;
}

// Order and duplicates are kept, so requireNumbers reads back the same list.
bj::array numbersToJson(const QList<int>& numbers)
{
    bj::array array;
    array.reserve(static_cast<std::size_t>(numbers.size()));
    for (int n : numbers)
        array.emplace_back(static_cast<std::int64_t>(n));
    return array;
}

// No number is written as an explicit null, so the key is in every file; optionalInt32 reads that
// null back as nullopt.
bj::value optionalIntToJson(const std::optional<int>& value)
{
    return value ? bj::value(static_cast<std::int64_t>(*value)) : bj::value(nullptr);
}

QString textOr(const bj::object& obj, std::string_view key, const QString& fallback)
{
    return json::optionalString(obj, key).value_or(fallback);
}

} // namespace

// Scores are read into what recording can reach, so that the next goal cannot overflow.
constexpr int kMaxScore = 1'000'000;

// A stored 0 is a present score and hides the older key; only a missing or null one lets it
// through. With "homeScore" null and "mervauxScore" 3 the result is 3. Clamping comes after toInt:
// -4 gives 0 and 2000000 gives 1000000, but a number beyond int throws.
int scoreWithFallback(const bj::object& obj, std::string_view key, std::string_view olderKey)
{
    if (const bj::value* value = present(obj, key))
        return std::clamp(toInt(*value, key), 0, kMaxScore);
    if (const bj::value* value = present(obj, olderKey))
        return std::clamp(toInt(*value, olderKey), 0, kMaxScore);
    return 0;
}

// The time written is savedAtText, not the savedAt member, so a restored match saved again does
// not carry its old date. "savedMatchId", "label" and "createdAt" are not set here:
// MatchLibrary::save adds them.
bj::object MatchSnapshot::toJson(const QString& savedAtText) const
{
    bj::object obj;
    // One slot for each of the 26 keys below; raise it when a key is added.
    obj.reserve(26);
    obj.emplace("version", static_cast<std::int64_t>(kVersion));
    obj.emplace("savedAt", json::toJsonString(savedAtText));
    obj.emplace("isMatchStarted", isMatchStarted);
    obj.emplace("homeScore", static_cast<std::int64_t>(homeScore));
    obj.emplace("awayScore", static_cast<std::int64_t>(awayScore));
    obj.emplace("matchDurationMs", static_cast<std::int64_t>(matchDuration.count()));
    obj.emplace("matchStartWallClockMs",
                json::orNull(matchStartWallClockMs ? std::optional<std::int64_t>(*matchStartWallClockMs) : std::nullopt));
    obj.emplace("videoOffsetSeconds", static_cast<std::int64_t>(videoOffsetSeconds));
    obj.emplace("opponentName", json::toJsonString(opponentName));
    obj.emplace("homeName", json::toJsonString(homeName));
    obj.emplace("halfDuration", json::toJsonString(halfDuration));
    obj.emplace("periodsCount", static_cast<std::int64_t>(periodsCount));
    obj.emplace("homeRoster", numbersToJson(homeRoster));
    obj.emplace("homeGoalies", numbersToJson(homeGoalies));
    obj.emplace("homeGoalieOnNet", optionalIntToJson(homeGoalieOnNet));
    obj.emplace("awayRoster", numbersToJson(awayRoster));
    obj.emplace("awayGoalies", numbersToJson(awayGoalies));
    obj.emplace("awayGoalieOnNet", optionalIntToJson(awayGoalieOnNet));
    bj::array events;
    events.reserve(static_cast<std::size_t>(database.size()));
    for (const MatchEvent& event : database)
        events.emplace_back(event.toJson());
    obj.emplace("database", std::move(events));
    bj::array sequenceArray;
    sequenceArray.reserve(static_cast<std::size_t>(sequences.size()));
    for (const VideoSequence& sequence : sequences)
        sequenceArray.emplace_back(sequence.toJson());
    obj.emplace("sequences", std::move(sequenceArray));
    bj::array annotationArray;
    annotationArray.reserve(static_cast<std::size_t>(annotations.size()));
    for (const VideoAnnotation& annotation : annotations)
        annotationArray.emplace_back(annotation.toJson());
    obj.emplace("annotations", std::move(annotationArray));
    obj.emplace("isLiveMode", isLiveMode);
    obj.emplace("streamUrl", json::toJsonString(streamUrl));
    obj.emplace("isYoutubeMode", isYoutubeMode);
    obj.emplace("youtubeUrl", json::toJsonString(youtubeUrl));
    obj.emplace("lastLocalVideoPath", json::orNull(lastLocalVideoPath));
    return obj;
}

// The result is built in a local object, so an exception leaves the caller's match untouched. Both
// rosters, both goalie lists and "database" are required; the other fields fall back to a default
// or stay empty. "version" is not consulted: older files are recognised by their keys.
MatchSnapshot MatchSnapshot::fromJson(const bj::value& value)
{
    const bj::object& obj = json::asObject(value, "snapshot");
    MatchSnapshot s;
    // "savedAt" and "isMatchStarted" only describe the file; restoring never depends on them.
    if (const bj::value* savedAt = obj.if_contains("savedAt"); savedAt && savedAt->is_string())
        s.savedAt = json::toQString(savedAt->get_string());
    const bj::value* started = obj.if_contains("isMatchStarted");
    s.isMatchStarted = started && started->is_bool() && started->get_bool();
    s.homeScore = scoreWithFallback(obj, "homeScore", "mervauxScore");
    s.awayScore = scoreWithFallback(obj, "awayScore", "opponentScore");
    // A missing duration reads as 0, and so does a negative one.
    s.matchDuration = std::chrono::milliseconds(std::clamp<std::int64_t>(json::optionalInt(obj, "matchDurationMs").value_or(0), 0, kMaxClockMs));
    s.matchStartWallClockMs = clampedRead(json::optionalInt(obj, "matchStartWallClockMs"), -kMaxEpochMs, kMaxEpochMs);
    // The bound is in milliseconds, hence the division. Zero lies inside the range, so clamping
    // only moves a value towards it and the cast back to int cannot overflow.
    s.videoOffsetSeconds = static_cast<int>(std::clamp<std::int64_t>(optionalInt32(obj, "videoOffsetSeconds").value_or(0),
                                                                     -kMaxClockMs / 1000, kMaxClockMs / 1000));
    s.opponentName = textOr(obj, "opponentName", QString());
    s.homeName = textOr(obj, "homeName", QString());
    s.halfDuration = textOr(obj, "halfDuration", QStringLiteral("30"));
    // Two halves or three thirds are all the setup offers.
    s.periodsCount = std::clamp(optionalInt32(obj, "periodsCount").value_or(2), 2, 3);
    s.homeRoster = requireNumbers(obj, "homeRoster", "mervauxRoster");
    s.homeGoalies = requireNumbers(obj, "homeGoalies", "mervauxGoalies");
    s.homeGoalieOnNet = optionalInt32(obj, "homeGoalieOnNet");
    s.awayRoster = requireNumbers(obj, "awayRoster", "opponentRoster");
    s.awayGoalies = requireNumbers(obj, "awayGoalies", "opponentGoalies");
    s.awayGoalieOnNet = optionalInt32(obj, "awayGoalieOnNet");
    const bj::array& events = json::requireArray(obj, "database");
    s.database.reserve(static_cast<qsizetype>(events.size()));
    for (const bj::value& item : events)
        s.database.append(MatchEvent::fromJson(item));
    // A file without sequences or annotations still loads, with those lists empty.
    if (const bj::array* array = json::optionalArray(obj, "sequences")) {
        for (const bj::value& item : *array)
            s.sequences.append(VideoSequence::fromJson(item));
    }
    if (const bj::array* array = json::optionalArray(obj, "annotations")) {
        for (const bj::value& item : *array)
            s.annotations.append(VideoAnnotation::fromJson(item));
    }
    s.isLiveMode = json::optionalBool(obj, "isLiveMode").value_or(false);
    s.streamUrl = textOr(obj, "streamUrl", QString());
    s.isYoutubeMode = json::optionalBool(obj, "isYoutubeMode").value_or(false);
    s.youtubeUrl = textOr(obj, "youtubeUrl", QString());
    s.lastLocalVideoPath = json::optionalString(obj, "lastLocalVideoPath");
    return s;
}

// Events are counted without being decoded and the rosters are not looked at, so a summary can
// succeed on an autosave that MatchSnapshot::fromJson then rejects.
RecoverySummary RecoverySummary::fromJson(const bj::value& value)
{
    const bj::object& obj = json::asObject(value, "autosave");
    RecoverySummary summary;
    summary.eventCount = static_cast<int>(json::requireArray(obj, "database").size());
    const bj::value* started = obj.if_contains("isMatchStarted");
    summary.isMatchStarted = started && started->is_bool() && started->get_bool();
    summary.homeScore = scoreWithFallback(obj, "homeScore", "mervauxScore");
    summary.awayScore = scoreWithFallback(obj, "awayScore", "opponentScore");
    summary.homeName = textOr(obj, "homeName", QString());
    summary.opponentName = textOr(obj, "opponentName", QString());
    return summary;
}

// A started match at 0-0 with no event is not offered; at 1-0 it is, even without events. One
// never started is not, whatever it holds.
bool RecoverySummary::worthOffering() const
{
    return isMatchStarted && (eventCount > 0 || homeScore != 0 || awayScore != 0);
}

QString RecoverySummary::offerText() const
{
    // Upper-cased as typed: the spaces around a name stay.
    const QString home = homeName.trimmed().isEmpty() ? QStringLiteral("MON \u00c9QUIPE") : homeName.toUpper();
    // Trimming only decides whether the name is blank. "Bleus" against "  " at 3-1 with 12 events
    // reads "BLEUS 3 - 1 ADVERSAIRE, 12 action(s)".
    const QString away = opponentName.trimmed().isEmpty() ? QStringLiteral("ADVERSAIRE") : opponentName.toUpper();
    return QStringLiteral("Une sauvegarde automatique a \u00e9t\u00e9 trouv\u00e9e :\n") + home + u' '
        + QString::number(homeScore) + QStringLiteral(" - ") + QString::number(awayScore) + u' ' + away
        + QStringLiteral(", ") + QString::number(eventCount)
        + QStringLiteral(" action(s) enregistr\u00e9e(s).\n\nVeux-tu reprendre ce match ?");
}

// The text carries no zone, which formatSavedDate takes as local time. Its fields have a fixed
// width from year to milliseconds, so comparing texts as MatchLibrary::list does compares local
// times.
QString isoLocalTimestamp(const QDateTime& time, int microseconds)
{
    const QDateTime local = time.toLocalTime();
    QString text = local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // The milliseconds already come from the time, so only the last three digits are added: 123456
    // appends "456" and 7 appends "007". With 0 the text stops at milliseconds.
    if (microseconds > 0)
        text += QStringLiteral("%1").arg(microseconds % 1000, 3, 10, QChar(u'0'));
    return text;
}

} // namespace kelvoran
