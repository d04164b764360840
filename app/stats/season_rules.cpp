#include "stats/season_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "match/action_keys.h"
#include "stats/stats_rules.h"

namespace kelvoran {

namespace {

namespace bj = json::bj;

// A stored number as a whole number, decimals truncated; none for anything else or a value
// no shirt number or score can hold.
std::optional<int> wholeNumber(const bj::value& value)
{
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
        if (title.starts_with(key))
            return category;
    }
    return std::nullopt;
}

// The keys an event counts by, read straight from the decoded file: "team" the text "HOME",
// "playerNumber" an integer that fits, "actionTitle" a text that begins with a key. Nothing
// else of the event is read, so no text is converted: opening a season of a thousand matches
// spends its time reading the files, not here.
std::optional<SeasonEvent> seasonEventOf(const bj::value& element)
{
    const bj::object* event = element.if_object();
    if (!event)
        return std::nullopt;
    const bj::value* team = event->if_contains("team");
    if (!team || !team->is_string() || team->get_string() != "HOME")
        return std::nullopt;
    const bj::value* title = event->if_contains("actionTitle");
    if (!title || !title->is_string())
        return std::nullopt;
    const std::optional<SeasonCategory> category = categoryOfBytes(title->get_string());
    const bj::value* number = event->if_contains("playerNumber");
    if (!category || !number || !json::isInteger(*number))
        return std::nullopt;
    const std::int64_t value = json::toInteger(*number, "playerNumber");
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return SeasonEvent{int(value), *category};
}

} // namespace
QString seasonOpponentName(const std::optional<QString>& stored)
{
    if (!stored || stored->trimmed().isEmpty())
        return QStringLiteral("ADVERSAIRE");
    return stored->toUpper();
}

SeasonMatch decodeSeasonMatch(const SavedMatchRecord& record, const SavedDateFormatter& formatDate)
{
    const bj::object& object = record.object();
    SeasonMatch match;
    if (const bj::value* roster = object.if_contains("homeRoster"); roster && roster->is_array()) {
        for (const bj::value& element : roster->get_array()) {
            if (const std::optional<int> number = wholeNumber(element))
                match.homeRoster.append(*number);
        }
    }
    const bj::value* opponent = object.if_contains("opponentName");
    match.opponent = seasonOpponentName(opponent && opponent->is_string() ? std::optional(json::toQString(opponent->get_string()))
                                                                          : std::nullopt);
    match.date = formatDate ? formatDate(record.savedOrCreatedAt()) : QString();
    for (auto [key, score] : {std::pair{"homeScore", &match.homeScore}, std::pair{"awayScore", &match.awayScore}}) {
        if (const bj::value* value = object.if_contains(key))
            *score = wholeNumber(*value).value_or(0);
    }
    if (const bj::value* database = object.if_contains("database"); database && database->is_array()) {
        for (const bj::value& element : database->get_array()) {
            if (const std::optional<SeasonEvent> event = seasonEventOf(element))
                match.homeEvents.append(*event);
        }
    }
    return match;
}

QList<SeasonMatch> decodeSeason(QList<SavedMatchRecord> records, const SavedDateFormatter& formatDate)
{
    QList<SeasonMatch> matches;
    matches.reserve(records.size());
    for (SavedMatchRecord& record : records) {
        matches.append(decodeSeasonMatch(record, formatDate));
        record = SavedMatchRecord();
    }
    return matches;
}

QList<int> seasonPlayers(const QList<SeasonMatch>& matches)
{
    std::set<int> numbers;
    for (const SeasonMatch& match : matches)
        numbers.insert(match.homeRoster.cbegin(), match.homeRoster.cend());
    return QList<int>(numbers.begin(), numbers.end());
}

QList<SeasonMatchLine> seasonLinesFor(const QList<SeasonMatch>& matches, int number)
{
    QList<SeasonMatchLine> lines;
    for (const SeasonMatch& match : matches) {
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
    std::set<QString> names; // QString's operator< compares UTF-16 code units
    for (const TeamMatchLine& line : lines)
        names.insert(line.opponent);
    return QStringList(names.begin(), names.end());
}

QList<TeamMatchLine> linesAgainst(const QList<TeamMatchLine>& lines, const std::optional<QString>& opponent)
{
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
    if (shots == 0)
        return QStringLiteral("0");
    return QStringLiteral("%1 (%2%)").arg(shots).arg(roundedPercent(goals, shots));
}

QString differenceText(qint64 difference)
{
    return difference >= 1 ? QStringLiteral("+%1").arg(difference) : QString::number(difference);
}

QString matchCountText(int count)
{
    return QString::number(count) + (count > 1 ? QStringLiteral(" matchs") : QStringLiteral(" match"));
}

QString playerLineFigures(const SeasonMatchLine& line)
{
    return QStringLiteral("%1 buts \u00b7 %2 tirs").arg(line.goals).arg(line.goals + line.misses);
}

} // namespace kelvoran
