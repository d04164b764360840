/*
 * Turns a match's event list into save figures for one team's goalkeepers by reading the action
 * titles. Saves come from the team's own events and conceded goals from the opponent's, so the
 * team is tested along with the title prefix. computeGoalkeeperMap first asks goaliesFor for the
 * shirt numbers, then counts; goalkeeperTotalsText words the result. No figures are kept between
 * calls.
 */
#include "stats/goalkeeper_map_rules.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <set>

#include "match/action_keys.h"
#include "match/court_geometry.h"
#include "match/event_rules.h"
#include "stats/stats_rules.h"

namespace kelvoran {

namespace {

QString opponentOf(const QString& team)
{
    return team == keys::home ? keys::away : keys::home;
}

// Position in the row-by-row zone arrays: "Haut C" is row 0, column 1 and gives 1. A key outside
// the grid gives -1.
int goalZoneIndex(const QString& zone)
{
    for (int i = 0; i < goalZoneCount; ++i) {
        if (goalZoneKey(i / 3, i % 3) == zone)
            return i;
    }
    return -1;
}

} // namespace

QList<int> goaliesFor(const QList<MatchEvent>& events, const QString& team)
{
    static const QRegularExpression named(QStringLiteral("\u00b7 GB ([0-9]+)"));
    const QString opponent = opponentOf(team);
    // The set drops repeated numbers and hands them out in ascending order.
    std::set<int> numbers;
    for (const MatchEvent& e : events) {
        if (e.team == team && e.actionTitle.startsWith(keys::save)) {
            numbers.insert(e.playerNumber);
        } else if (e.team == opponent && e.actionTitle.startsWith(keys::goal)) {
            const QRegularExpressionMatch match = named.match(e.actionTitle);
            if (!match.hasMatch())
                continue;
            bool ok = false;
            const qlonglong number = match.capturedView(1).toLongLong(&ok);
            // A run of digits too long for a shirt number can name no goalkeeper.
            if (ok && number <= std::numeric_limits<int>::max())
                numbers.insert(int(number));
        }
    }
    return QList<int>(numbers.begin(), numbers.end());
}

GoalkeeperFigures computeGoalkeeperMap(const QList<MatchEvent>& events, const QString& team, std::optional<int> goalkeeper)
{
    GoalkeeperFigures figures;
    // Taken before the goalkeeper filter, so the list stays complete when one goalkeeper is
    // chosen.
    figures.goalies = goaliesFor(events, team);
    const QString opponent = opponentOf(team);
    for (const MatchEvent& e : events) {
        bool save = false;
        if (e.team == team && e.actionTitle.startsWith(keys::save)) {
            if (goalkeeper && e.playerNumber != *goalkeeper)
                continue;
            save = true;
        } else if (e.team == opponent && e.actionTitle.startsWith(keys::goal)) {
            if (goalkeeper && !concededByGoalie(e.actionTitle, *goalkeeper))
                continue;
        } else {
            continue;
        }
        (save ? figures.saves : figures.conceded) += 1;
        const std::optional<QString> zone = extractCageZone(e.actionTitle);
        const int index = zone ? goalZoneIndex(*zone) : -1;
        // The shot is already in saves or conceded here, so the nine zones plus withoutZone add up
        // to faced(): 10 faced with 2 lacking a zone leave 8 in the grid.
        if (index < 0) {
            ++figures.withoutZone;
            continue;
        }
        (save ? figures.zoneSaves : figures.zoneGoals)[std::size_t(index)] += 1;
    }
    return figures;
}

QString goalkeeperTotalsText(int saves, int faced)
{
    // No percentage is asked for when there were no shots. Otherwise 7 saves out of 20 read "7 /
    // 20 arrêts · 35%".
    if (faced == 0)
        return QStringLiteral("Aucun tir affront\u00e9");
    return QStringLiteral("%1 / %2 arr\u00eats \u00b7 %3%").arg(saves).arg(faced).arg(roundedPercent(saves, faced));
}

} // namespace kelvoran
