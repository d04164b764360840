/*
 * Works out the season statistics in two stages. First the bytes of a saved match are skimmed into
 * a SeasonMatch: the parser reports keys, values and the start and end of containers to
 * SeasonSink, which keeps what it needs by depth and current key. After that, plain functions with
 * no shared state derive lines, totals and display texts from those values. Player lines go from
 * seasonLinesFor into sumLines; team lines go from seasonTeamLines through linesAgainst into
 * teamTotals.
 */
#include "stats/season_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_io.h"
#include "core/json_skim.h"
#include "match/action_keys.h"
#include "stats/stats_rules.h"

namespace kelvoran {

namespace {

namespace bj = json::bj;

// A stored number as a whole number, decimals truncated; none for anything else or a value
// no shirt number or score can hold.
std::optional<int> wholeNumber(const bj::value& value)
{
    // A double holds any int exactly, so one range check serves the three number types. It must
    // come before the cast, as converting an out-of-range double to int is undefined. A stored
    // 28.9 gives 28.
    double number = 0;
    if (value.is_int64())
        number = double(value.get_int64());
    else if (value.is_uint64())
        number = double(value.get_uint64());
    else if (value.is_double())
        number = std::trunc(value.get_double());
    else
        return std::nullopt;
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(number);
}

// The category keys in the order they are tested, as UTF-8 bytes: titles are compared as the
// file holds them.
std::optional<SeasonCategory> categoryOfBytes(std::string_view title)
{
    // Built on the first call and kept, so the keys are converted to UTF-8 once and not for each
    // event.
    static const std::vector<std::pair<std::string, SeasonCategory>> order = [] {
        std::vector<std::pair<std::string, SeasonCategory>> keysInOrder;
        for (const auto& [key, category] : {std::pair{keys::goal, SeasonCategory::Goal}, std::pair{keys::missedShot, SeasonCategory::Miss},
                                            std::pair{keys::turnover, SeasonCategory::Turnover},
                                            std::pair{keys::interception, SeasonCategory::Interception},
                                            std::pair{keys::savePrefix, SeasonCategory::Save}, std::pair{keys::foul, SeasonCategory::Foul}})
            keysInOrder.emplace_back(key.toStdString(), category);
        return keysInOrder;
    }();
    for (const auto& [key, category] : order) {
        // The first key that fits wins, so the order above decides for a title that begins with
        // more than one. The comparison is byte for byte: case and accents count.
        if (title.starts_with(key))
            return category;
    }
    return std::nullopt;
}

// A player number as the event reader takes it: a JSON integer that fits an int.
std::optional<int> playerNumberOf(const bj::value& value)
{
    if (!json::isInteger(value))
        return std::nullopt;
    // Checked in 64 bits before narrowing, so a huge number is refused and cannot wrap round to
    // another player's. Unlike wholeNumber, this truncates no decimals.
    const std::int64_t number = json::toInteger(value, "playerNumber");
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(number);
}

// Picks the season's keys out of a saved match while its bytes are parsed, so a season of a
// thousand matches builds no tree and converts no text it does not show. A repeated key counts
// with its last value, as the full reader keeps it. Of an event only "team" (the text "HOME"),
// "playerNumber" (an integer) and "actionTitle" (a text that begins with a key) count.
struct SeasonSink {
    SeasonMatch match;
    // The latest key of the root object. It stays set while the value under it is read, which is
    // how the callbacks know where a value belongs.
    std::string topKey;
    std::optional<QString> opponent;
    std::optional<QString> savedAt;
    std::optional<QString> createdAt;
    // True only while the parser is inside the list of that name.
    bool inRoster = false;
    bool inDatabase = false;

    // The event being read (depth 3: a value of an object in the "database" list).
    std::string eventKey;
    // What the current event has shown so far; end() judges the three together.
    bool homeTeam = false;
    std::optional<int> playerNumber;
    std::optional<SeasonCategory> category;

    // Depth 1 is a member of the root object, depth 2 an element of its list, depth 3 a member of
    // an event. The old value is cleared as soon as its key comes again, so a later value of the
    // wrong type does not leave the earlier one standing: "homeScore" 28 followed by "homeScore"
    // "x" ends as 0.
    void key(int depth, std::string_view name)
    {
        if (depth == 1) {
            topKey.assign(name);
            if (topKey == "homeRoster")
                match.homeRoster.clear();
            else if (topKey == "database")
                match.homeEvents.clear();
            else if (topKey == "opponentName")
                opponent.reset();
            else if (topKey == "savedAt")
                savedAt.reset();
            else if (topKey == "createdAt")
                createdAt.reset();
            else if (topKey == "homeScore")
                match.homeScore = 0;
            else if (topKey == "awayScore")
                match.awayScore = 0;
        } else if (depth == 3 && inDatabase) {
            eventKey.assign(name);
            if (eventKey == "team")
                homeTeam = false;
            else if (eventKey == "playerNumber")
                playerNumber.reset();
            else if (eventKey == "actionTitle")
                category.reset();
        }
    }
    void text(int depth, std::string_view value)
    {
        // Only these three texts are converted to QString. A name or date stored as something
        // other than text stays absent.
        if (depth == 1) {
            if (topKey == "opponentName")
                opponent = json::toQString(value);
            else if (topKey == "savedAt")
                savedAt = json::toQString(value);
            else if (topKey == "createdAt")
                createdAt = json::toQString(value);
        } else if (depth == 3 && inDatabase) {
            if (eventKey == "team")
                homeTeam = value == "HOME";
            else if (eventKey == "actionTitle")
                category = categoryOfBytes(value);
        }
    }
    template <class T>
    void scalar(int depth, T number)
    {
        // Most numbers of a match (times, positions) are none of these: no value is made for them.
        const auto value = [number] { return bj::value(number); };
        // A score that wholeNumber refuses counts as 0. A score stored as text arrives in text(),
        // which ignores it, and so stays 0 as well.
        if (depth == 1) {
            if (topKey == "homeScore")
                match.homeScore = wholeNumber(value()).value_or(0);
            else if (topKey == "awayScore")
                match.awayScore = wholeNumber(value()).value_or(0);
        } else if (depth == 2 && inRoster) {
            // A refused element is skipped and the rest of the roster stays. Repeated numbers are
            // kept here; seasonPlayers and seasonLinesFor are not affected by them.
            if (const std::optional<int> element = wholeNumber(value()))
                match.homeRoster.append(*element);
        } else if (depth == 3 && inDatabase && eventKey == "playerNumber") {
            playerNumber = playerNumberOf(value());
        }
    }
    void begin(int depth, bool isArray)
    {
        if (depth == 1) {
            // An object under either name leaves the flag false, so its contents are not taken for
            // roster numbers or events.
            inRoster = isArray && topKey == "homeRoster";
            inDatabase = isArray && topKey == "database";
        } else if (depth == 2 && inDatabase && !isArray) {
            // An event that lacks a key must not inherit the value of the event before it; key()
            // clears only the keys that do appear.
            homeTeam = false;
            playerNumber.reset();
            category.reset();
        }
    }
    void end(int depth, bool isArray, std::size_t)
    {
        if (depth == 1) {
            inRoster = false;
            inDatabase = false;
        } else if (depth == 2 && inDatabase && !isArray && homeTeam && playerNumber && category) {
            // The keys may come in any order, so the event is judged when its object closes.
            // "HOME", 7 and a goal title append {7, Goal}; with one of the three absent, nothing
            // is appended.
            match.homeEvents.append(SeasonEvent{*playerNumber, *category});
        }
    }
};

} // namespace
// Upper-casing makes "Lima" and "LIMA" one opponent. Trimming serves the blank test alone, so "
// Lima" stays a separate one.
QString seasonOpponentName(const std::optional<QString>& stored)
{
    if (!stored || stored->trimmed().isEmpty())
        return QStringLiteral("ADVERSAIRE");
    return stored->toUpper();
}

std::optional<SeasonMatch> readSeasonMatch(QByteArrayView bytes, const SavedDateFormatter& formatDate)
{
    SeasonSink sink;
    // On failure the sink may already hold part of a match; it is dropped whole.
    if (!json::skimObject(bytes, sink))
        return std::nullopt;
    sink.match.opponent = seasonOpponentName(sink.opponent);
    // The creation date stands in only when no text was stored under "savedAt"; an empty text
    // still counts as stored. With neither, the formatter receives none, and without a formatter
    // the date is empty.
    sink.match.date = formatDate ? formatDate(sink.savedAt ? sink.savedAt : sink.createdAt) : QString();
    // A member of a local is not moved implicitly on return; without std::move the lists would be
    // copied.
    return std::move(sink.match);
}

std::optional<SeasonMatch> decodeSeasonMatch(const SavedMatchRecord& record, const SavedDateFormatter& formatDate)
{
    // A listed record keeps no bytes: its file is read once more, as it is now, and parsed once.
    if (!record.filePath().isEmpty()) {
        const std::optional<QByteArray> bytes = readWholeFile(record.filePath());
        return bytes ? readSeasonMatch(*bytes, formatDate) : std::nullopt;
    }
    // A record without a path is written out as JSON so that it passes through the same reader,
    // and the same rules, as a file.
    try {
        return readSeasonMatch(json::serialize(record.object()), formatDate);
    } catch (const json::JsonError&) {
        return std::nullopt;
    }
}

QList<SeasonMatch> decodeSeason(const QList<SavedMatchRecord>& records, const SavedDateFormatter& formatDate)
{
    QList<SeasonMatch> matches;
    matches.reserve(records.size());
    for (const SavedMatchRecord& record : records) {
        // The result can be shorter than the records, so an index into one is not an index into
        // the other.
        if (std::optional<SeasonMatch> match = decodeSeasonMatch(record, formatDate))
            matches.append(std::move(*match));
    }
    return matches;
}

QList<int> seasonPlayers(const QList<SeasonMatch>& matches)
{
    // The set both sorts and removes repeats: rosters 7, 3 and 3, 12 give 3, 7, 12.
    std::set<int> numbers;
    for (const SeasonMatch& match : matches)
        numbers.insert(match.homeRoster.cbegin(), match.homeRoster.cend());
    return QList<int>(numbers.begin(), numbers.end());
}

QList<SeasonMatchLine> seasonLinesFor(const QList<SeasonMatch>& matches, int number)
{
    QList<SeasonMatchLine> lines;
    for (const SeasonMatch& match : matches) {
        // The roster decides whether a match counts for the player. Events under a number that is
        // absent from the roster are ignored.
        if (!match.homeRoster.contains(number))
            continue;
        SeasonMatchLine line{.opponent = match.opponent, .date = match.date};
        for (const SeasonEvent& event : match.homeEvents) {
            if (event.playerNumber != number)
                continue;
            switch (event.category) {
            case SeasonCategory::Goal: ++line.goals; break;
            case SeasonCategory::Miss: ++line.misses; break;
            case SeasonCategory::Turnover: ++line.turnovers; break;
            case SeasonCategory::Interception: ++line.interceptions; break;
            case SeasonCategory::Save: ++line.saves; break;
            case SeasonCategory::Foul: ++line.fouls; break;
            }
        }
        lines.append(line);
    }
    return lines;
}

QList<TeamMatchLine> seasonTeamLines(const QList<SeasonMatch>& matches)
{
    QList<TeamMatchLine> lines;
    lines.reserve(matches.size());
    for (const SeasonMatch& match : matches)
        lines.append(TeamMatchLine{match.opponent, match.date, match.homeScore, match.awayScore});
    return lines;
}

QStringList seasonOpponents(const QList<TeamMatchLine>& lines)
{
    // By code units an accented capital follows "Z": "ÉTOILE" is listed after "ZEBRE".
    std::set<QString> names; // QString's operator< compares UTF-16 code units
    for (const TeamMatchLine& line : lines)
        names.insert(line.opponent);
    return QStringList(names.begin(), names.end());
}

QList<TeamMatchLine> linesAgainst(const QList<TeamMatchLine>& lines, const std::optional<QString>& opponent)
{
    // None means no filter, which is not the same as an empty text: that would be compared like
    // any name. The match is exact, so pass a name as seasonOpponents returns it.
    if (!opponent)
        return lines;
    QList<TeamMatchLine> kept;
    for (const TeamMatchLine& line : lines) {
        if (line.opponent == *opponent)
            kept.append(line);
    }
    return kept;
}

SeasonMatchLine sumLines(const QList<SeasonMatchLine>& lines)
{
    // The opponent and date of the sum stay empty, and an empty list gives zeros.
    SeasonMatchLine sum;
    for (const SeasonMatchLine& line : lines) {
        sum.goals += line.goals;
        sum.misses += line.misses;
        sum.turnovers += line.turnovers;
        sum.interceptions += line.interceptions;
        sum.saves += line.saves;
        sum.fouls += line.fouls;
    }
    return sum;
}

TeamTotals teamTotals(const QList<TeamMatchLine>& lines)
{
    TeamTotals totals;
    // 28-25, 22-22 and 20-24 give one win, one draw and one loss, 70 scored and 71 conceded. A
    // match whose scores could not be read is 0-0 and counts as a draw. These comparisons must
    // agree with matchResult, or the totals would contradict the badges.
    for (const TeamMatchLine& line : lines) {
        if (line.homeScore > line.awayScore)
            ++totals.wins;
        else if (line.homeScore == line.awayScore)
            ++totals.draws;
        else
            ++totals.losses;
        totals.scored += line.homeScore;
        totals.conceded += line.awayScore;
    }
    return totals;
}

QString matchResult(const TeamMatchLine& line)
{
    if (line.homeScore > line.awayScore)
        return QStringLiteral("V");
    if (line.homeScore == line.awayScore)
        return QStringLiteral("N");
    return QStringLiteral("D");
}

QString seasonShotsText(int goals, int misses)
{
    const int shots = goals + misses;
    // Handled first because there is no rate over zero shots.
    if (shots == 0)
        return QStringLiteral("0");
    // Goals are part of the shots: 5 goals and 7 misses make 12 shots, and 5 of 12 is 42%. The
    // last % has no digit after it, so arg() leaves it as it is.
    return QStringLiteral("%1 (%2%)").arg(shots).arg(roundedPercent(goals, shots));
}

QString differenceText(qint64 difference)
{
    // Zero gets no sign; a negative number brings its own.
    return difference >= 1 ? QStringLiteral("+%1").arg(difference) : QString::number(difference);
}

QString matchCountText(int count)
{
    // Zero takes the singular: "0 match".
    return QString::number(count) + (count > 1 ? QStringLiteral(" matchs") : QStringLiteral(" match"));
}

QString playerLineFigures(const SeasonMatchLine& line)
{
    // Shots are goals plus misses, as in seasonShotsText.
    return QStringLiteral("%1 buts \u00b7 %2 tirs").arg(line.goals).arg(line.goals + line.misses);
}

} // namespace kelvoran
