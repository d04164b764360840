/*
 * Turns one team's events into the finished texts and figures of the team summary.
 * computeTeamSummary splits the events into periods, counts them per period and over the whole
 * match, and builds the table rows from those counts, then adds the goalkeeper and player cards
 * from the unsplit event list. The row keys such as "buts" and "tirs" must match the ones
 * teamCounts puts in its result.
 */
#include "stats/team_summary.h"

#include <algorithm>

#include "match/action_keys.h"
#include "match/event_rules.h"
#include "reports/team_report.h"
#include "stats/stats_rules.h"

namespace kelvoran {

namespace {

QString efficiencyText(const OrderedCounts& counts)
{
    return QString::number(roundedPercent(counts.value(QStringLiteral("buts")), counts.value(QStringLiteral("tirs"))))
        + u'%';
}

// The total comes from the whole-match counts and is not the sum of the cells, so callers must
// pass counts taken from the same events. The cells follow the order of periods.
StatsTableRowData countRow(const QString& label, const QString& key, const QList<OrderedCounts>& periods,
                           const OrderedCounts& match)
{
    StatsTableRowData row{label, {}, QString::number(match.value(key))};
    for (const OrderedCounts& counts : periods)
        row.cells.append(QString::number(counts.value(key)));
    return row;
}

} // namespace

// Shots faced are the saves plus the conceded goals attributed to this number: 6 saves and 2 goals
// read as 6 / 8, with the percentage of 6 in 8.
GoalkeeperCardData goalkeeperCard(const QList<MatchEvent>& events, const QString& team, const QString& opponent,
                                  int number)
{
    GoalkeeperCardData card;
    card.number = number;
    card.saves = countPlayerTitles(events, team, number, keys::save);
    const QList<MatchEvent> conceded = goalsConcededBy(events, opponent, number);
    card.conceded = int(conceded.size());
    const int faced = card.saves + card.conceded;
    if (faced == 0)
        card.titleLine = QStringLiteral("Arr\u00eats : %1 (aucun but encaiss\u00e9 attribu\u00e9)").arg(card.saves);
    else
        card.titleLine = QStringLiteral("Arr\u00eats : %1 / %2 (%3%)")
                             .arg(card.saves)
                             .arg(faced)
                             .arg(roundedPercent(card.saves, faced));
    card.detailLine = QStringLiteral("Buts encaiss\u00e9s : ") + QString::number(card.conceded);
    if (const auto zone = mostFrequentCageZone(conceded)) {
        card.detailLine += QStringLiteral(" \u00b7 Zone \u00e0 travailler : ") + zone->zone + QStringLiteral(" (")
            + QString::number(zone->count) + u')';
    }
    return card;
}

PlayerCardData playerCard(const QList<MatchEvent>& events, const QString& team, int number)
{
    PlayerCardData card;
    card.number = number;
    // Collected first because the list is kept as the player's playlist; the counts below then
    // scan this shorter list.
    for (const MatchEvent& e : events) {
        if (e.team == team && e.playerNumber == number)
            card.events.append(e);
    }
    const int goals = countPlayerTitles(card.events, team, number, keys::goal);
    const int shots = goals + countPlayerTitles(card.events, team, number, keys::missedShot);
    card.titleLine = QStringLiteral("Buts : %1 / %2 (%3%)").arg(goals).arg(shots).arg(roundedPercent(goals, shots));
    card.detailLine = QStringLiteral("Pertes de balle: %1 | Arr\u00eats: %2")
                          .arg(countPlayerTitles(card.events, team, number, keys::turnover))
                          .arg(countPlayerTitles(card.events, team, number, keys::savePrefix));
    return card;
}

TeamSummary computeTeamSummary(const TeamSummaryInput& input)
{
    TeamSummary summary;
    summary.teamKey = input.isHome ? keys::home : keys::away;
    const QString opponent = input.isHome ? keys::away : keys::home;
    summary.displayName = input.displayName;
    summary.reportText = generateTeamReport(input.events, summary.teamKey, input.displayName, input.roster);

    const QList<QList<MatchEvent>> periods = splitIntoPeriods(input.events);
    QList<OrderedCounts> periodCounts;
    for (const QList<MatchEvent>& period : periods)
        periodCounts.append(teamCounts(summary.teamKey, period, input.customActions));
    const OrderedCounts match = teamCounts(summary.teamKey, input.events, input.customActions);

    // The header label is left empty, which the table drawing takes as the sign not to highlight
    // the total.
    summary.header = {QString(), periodShortLabels(int(periods.size())), QStringLiteral("Total"), true};
    summary.rows.append(countRow(QStringLiteral("Buts"), QStringLiteral("buts"), periodCounts, match));
    summary.rows.append(countRow(QStringLiteral("Tirs"), QStringLiteral("tirs"), periodCounts, match));
    // A percentage is worked out from its own counts, not averaged: 1 of 2 and 2 of 8 give 50% and
    // 25%, but 3 of 10, 30%, for the match.
    StatsTableRowData efficiency{QStringLiteral("Efficacit\u00e9"), {}, efficiencyText(match), true};
    for (const OrderedCounts& counts : periodCounts)
        efficiency.cells.append(efficiencyText(counts));
    summary.rows.append(efficiency);
    summary.rows.append(countRow(QStringLiteral("Pertes de balle"), QStringLiteral("pertes"), periodCounts, match));
    summary.rows.append(countRow(QStringLiteral("Interceptions"), QStringLiteral("interceptions"), periodCounts, match));
    summary.rows.append(countRow(QStringLiteral("Arr\u00eats gardien"), QStringLiteral("arrets"), periodCounts, match));
    summary.rows.append(countRow(QStringLiteral("Fautes"), QStringLiteral("fautes"), periodCounts, match));
    // Custom actions without a count in the match get no row, while the built-in rows above stay
    // even at zero.
    for (const CustomActionMeta& action : input.customActions) {
        if (match.value(action.id) > 0)
            summary.rows.append(countRow(action.label, action.id, periodCounts, match));
    }

    // Fewer than two periods means no break has split the events yet, so a note accounts for the
    // single column; more than two planned periods select the wording for thirds.
    if (periods.size() < 2) {
        summary.note = input.periodsCount > 2
            ? QStringLiteral("(Aucun tiers-temps d\u00e9clar\u00e9 pour l'instant : tout est compt\u00e9 en TT1)")
            : QStringLiteral("(Mi-temps pas encore d\u00e9clar\u00e9e : tout est compt\u00e9 en MT1)");
    }

    // A copy is sorted, as input is const; the players keep the roster order.
    QList<int> goalkeepers = input.goalkeepers;
    std::sort(goalkeepers.begin(), goalkeepers.end());
    for (int number : goalkeepers)
        summary.goalkeepers.append(goalkeeperCard(input.events, summary.teamKey, opponent, number));
    for (int number : input.roster)
        summary.players.append(playerCard(input.events, summary.teamKey, number));
    return summary;
}

} // namespace kelvoran
