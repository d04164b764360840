/*
 * Computes the numbers behind the visual statistics: shooting, bar lengths, scorers and timeline
 * periods. The functions keep no state and take what they need as arguments, so the same events
 * give the same drawing. timelinePeriods filters events with isRealTimelineEvent and sets the time
 * scale that timelineDotX later maps onto pixels.
 */
#include "stats/visual_stats_rules.h"

#include <algorithm>

#include "match/action_keys.h"
#include "match/action_meta.h"
#include "match/event_rules.h"
#include "stats/stats_rules.h"

namespace kelvoran {

TeamShooting teamShooting(const QList<MatchEvent>& events, const QString& team)
{
    TeamShooting s;
    s.goals = countTeamTitles(events, team, keys::goal);
    s.shots = s.goals + countTeamTitles(events, team, keys::missedShot);
    s.percent = roundedPercent(s.goals, s.shots);
    return s;
}

// 6 against 3 gives 1 and 0.5; 0 against 0 skips the division and gives 0.02 on both sides.
CompareFractions compareFractions(int home, int away)
{
    const int m = std::max(home, away);
    CompareFractions f;
    if (m > 0) {
        f.home = double(home) / m;
        f.away = double(away) / m;
    }
    if (f.home == 0)
        f.home = 0.02;
    if (f.away == 0)
        f.away = 0.02;
    return f;
}

QList<ScorerRow> topScorers(const QList<MatchEvent>& events, const QString& team, const QList<int>& roster)
{
    QList<ScorerRow> rows;
    for (int number : roster) {
        const int goals = countPlayerTitles(events, team, number, keys::goal);
        if (goals < 1)
            continue;
        ScorerRow row;
        row.number = number;
        row.goals = goals;
        for (const MatchEvent& e : events) {
            if (e.team == team && e.playerNumber == number && e.actionTitle.startsWith(keys::goal)
                && e.actionTitle.contains(QStringLiteral("\u00b7 Contre-attaque")))
                ++row.counterAttackGoals;
        }
        const int shots = goals + countPlayerTitles(events, team, number, keys::missedShot);
        row.percent = roundedPercent(goals, shots);
        rows.append(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const ScorerRow& a, const ScorerRow& b) { return a.goals > b.goals; });
    if (!rows.isEmpty()) {
        // Rows start from one goal, so top can't be zero. With 8 goals on top, a player with 2
        // gets 0.25.
        const int top = rows.first().goals;
        for (ScorerRow& row : rows)
            row.fraction = std::clamp(double(row.goals) / top, 0.05, 1.0);
    }
    return rows;
}

bool isRealTimelineEvent(const MatchEvent& event)
{
    return !event.actionTitle.contains(QStringLiteral("MI-TEMPS")) && !event.actionTitle.contains(QStringLiteral("Temps Mort"));
}

quint32 timelineDotColor(const QString& title)
{
    if (const ActionMeta* row = builtInActionForTitle(title))
        return row->color;
    return 0xFF9DB2CE;
}

QList<TimelinePeriod> timelinePeriods(const QList<MatchEvent>& events)
{
    const QList<QList<MatchEvent>> periods = splitIntoPeriods(events);
    const QStringList labels = periodLongLabels(int(periods.size()));
    QList<TimelinePeriod> drawn;
    for (qsizetype i = 0; i < periods.size(); ++i) {
        TimelinePeriod period;
        // Labels go by the position in the full split, before empty periods are dropped, so a
        // later period keeps its own name.
        period.label = labels.at(i).toUpper();
        bool any = false;
        for (const MatchEvent& e : periods.at(i)) {
            if (!isRealTimelineEvent(e))
                continue;
            any = true;
            // The scale is taken before the side is checked, so an event of neither team can
            // lengthen the track without getting a dot.
            period.maxMs = std::max<qint64>(period.maxMs, e.timestamp.count());
            if (e.team == keys::home)
                period.homeEvents.append(e);
            else if (e.team == keys::away)
                period.awayEvents.append(e);
        }
        if (any)
            drawn.append(period);
    }
    return drawn;
}

double timelineDotX(qint64 timeMs, qint64 maxMs, double usable)
{
    if (usable <= 0 || maxMs <= 0)
        return 0;
    // 30000 ms of 60000 on a usable width of 200 lands at 100; times outside the period are held
    // at the ends.
    return std::clamp(double(timeMs) / double(maxMs) * usable, 0.0, usable);
}

} // namespace kelvoran
