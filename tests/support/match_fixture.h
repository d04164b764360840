/*
 * Builds matches in memory out of small helpers: the title helpers join an action's text from the
 * shared keys, goal and miss add a court position, and event packs the result into a MatchEvent.
 * One builder returns a hand-written match, another generates a match of a given length from a
 * seeded number sequence, and a loader copies the hand-written one into a screen state. Zone, cage
 * and goalkeeper travel inside the title text, so the order of its parts matters.
 */
#pragma once

// Matches for report and statistics tests (and the benchmarks): events are built with the
// same title grammar as the recording flow writes.

#include <QDateTime>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>
#include <utility>

#include "match/action_keys.h"
#include "match/custom_action_meta.h"
#include "match/match_event.h"
#include "recording/main_screen_state.h"
#include "reports/report_tables.h"
#include "qt_printers.h"

namespace kelvoran::testing {

inline MatchEvent event(int minutes, int seconds, const QString& team, int number, const QString& title,
                        std::optional<double> shotX = std::nullopt, std::optional<double> shotY = std::nullopt)
{
    MatchEvent e;
    e.timestamp = std::chrono::minutes(minutes) + std::chrono::seconds(seconds);
    e.team = team;
    e.playerNumber = number;
    e.actionTitle = title;
    e.shotX = shotX;
    e.shotY = shotY;
    return e;
}

// Normalised canvas positions that fall in each court zone.
struct CourtSpot {
    double x;
    double y;
};
inline CourtSpot spotIn(const QString& zone)
{
    if (zone == QStringLiteral("Aile G"))
        return {0.1, 0.2};
    if (zone == QStringLiteral("Aile D"))
        return {0.9, 0.2};
    if (zone == QStringLiteral("Pivot"))
        return {0.5, 0.3};
    if (zone == QStringLiteral("Arri\u00e8re G"))
        return {0.2, 0.7};
    if (zone == QStringLiteral("Arri\u00e8re D"))
        return {0.8, 0.7};
    return {0.5, 0.7}; // Central
}

// Parts come in a fixed order: goal, zone in brackets, kind of attack, cage, goalkeeper. An empty
// cage or missing goalkeeper leaves its part out, so one can appear without the other.
inline QString goalTitle(const QString& zone, bool counterAttack, const QString& cage = {}, std::optional<int> goalie = {})
{
    QString t = keys::goal + QStringLiteral(" (") + zone + u')'
        + (counterAttack ? keys::counterAttack : keys::placedAttack);
    if (!cage.isEmpty())
        t += keys::cagePart + cage;
    if (goalie)
        t += keys::goaliePart + QString::number(*goalie);
    return t;
}

inline QString missTitle(const QString& zone, bool counterAttack)
{
    return keys::missedShot + QStringLiteral(" (") + zone + u')' + (counterAttack ? keys::counterAttack : keys::placedAttack);
}

inline MatchEvent goal(int m, int s, const QString& team, int number, const QString& zone, bool ca, const QString& cage,
                       std::optional<int> goalie)
{
    const CourtSpot spot = spotIn(zone);
    // A 7m goal is stored without a position; spotIn doesn't know that name and would place it in
    // the centre.
    if (zone == QStringLiteral("7m"))
        return event(m, s, team, number, goalTitle(zone, ca, cage, goalie));
    return event(m, s, team, number, goalTitle(zone, ca, cage, goalie), spot.x, spot.y);
}

inline MatchEvent miss(int m, int s, const QString& team, int number, const QString& zone, bool ca)
{
    const CourtSpot spot = spotIn(zone);
    return event(m, s, team, number, missTitle(zone, ca), spot.x, spot.y);
}

inline CustomActionMeta customAction(const QString& label, quint32 color)
{
    // The id, prefix plus label, is also what the match builders below store as the title of a
    // custom event, which ties the event to this definition.
    return {keys::customPrefix + label, label, color};
}

// A whole two-half match with every kind of event, two goalkeepers per side and a custom
// action used only by the away team.
inline MatchReportInput fullFixtureMatch()
{
    const QString H = keys::home;
    const QString A = keys::away;
    MatchReportInput m;
    m.homeName = QStringLiteral("HANDBALL CLUB \u00c9PINAL");
    m.awayName = QStringLiteral("ASSOCIATION SPORTIVE CR\u00c9TEIL");
    m.homeRoster = {1, 4, 7, 9, 11, 16};
    m.awayRoster = {2, 5, 8, 12, 14};
    m.homeGoalies = {16, 1};
    m.awayGoalies = {12};
    m.customActions = {customAction(QStringLiteral("Passe d\u00e9cisive"), 0xFF00BCD4),
                       customAction(QStringLiteral("Exclusion banc"), 0xFF795548)};
    m.exportedAt = QDateTime(QDate(2025, 3, 8), QTime(17, 5, 42));
    QList<MatchEvent>& e = m.events;
    // The list is in time order, and the clock runs on after the 30:00 break instead of
    // restarting. The last number of goal() is the other side's goalkeeper: home goals name 12,
    // away goals name 16 before the break and 1 after it, in step with the home saves at 3:05 and
    // 35:00. Number 0 marks an event of no single player, such as a time-out. Custom events take
    // their title from m.customActions, so that list has to be filled first. The 44:30 goal uses
    // the legacy team key and has no position, cage or goalkeeper.
    e << goal(1, 12, H, 7, QStringLiteral("Aile D"), true, QStringLiteral("Haut G"), 12)
      << miss(2, 40, A, 5, QStringLiteral("Central"), false)
      << event(3, 5, H, 16, keys::save + QStringLiteral(" (Tir 6m) \u00b7 Cage: Bas D"))
      << goal(4, 30, A, 8, QStringLiteral("Arri\u00e8re G"), false, QStringLiteral("Bas D"), 16)
      << event(5, 2, H, 9, keys::turnover + QStringLiteral(" (Mauvaise passe)"))
      << goal(6, 45, H, 9, QStringLiteral("Pivot"), false, QStringLiteral("Milieu C"), 12)
      << event(7, 10, A, 14, keys::foul + QStringLiteral(" (Carton Jaune)"))
      << event(8, 0, A, 2, keys::interception + QStringLiteral(" (Passe intercept\u00e9e)"))
      << goal(9, 20, A, 5, QStringLiteral("7m"), false, QStringLiteral("Haut G"), 16)
      << miss(10, 33, H, 7, QStringLiteral("Aile G"), false)
      << event(11, 0, H, 0, keys::timeOut)
      << goal(12, 15, H, 11, QStringLiteral("Arri\u00e8re D"), true, QString(), 12)
      << event(13, 50, A, 12, keys::save + QStringLiteral(" (Tir lointain)"))
      << event(14, 22, A, 0, keys::turnover + QStringLiteral(" (Jeu passif)"))
      << event(15, 5, H, 4, keys::foul + QStringLiteral(" (2 min)"))
      << event(16, 40, A, 8, m.customActions.at(0).id)
      << event(30, 0, keys::referee, 0, keys::periodBreak)
      << goal(31, 10, A, 8, QStringLiteral("Aile G"), true, QStringLiteral("Bas D"), 1)
      << goal(32, 30, H, 7, QStringLiteral("Central"), false, QStringLiteral("Haut D"), 12)
      << miss(33, 45, H, 9, QStringLiteral("Pivot"), false)
      << miss(34, 10, H, 9, QStringLiteral("Pivot"), true)
      << event(35, 0, H, 1, keys::save + QStringLiteral(" (Tir aile) \u00b7 Cage: Haut G"))
      << event(36, 20, H, 11, keys::interception + QStringLiteral(" (Dribble contr\u00e9)"))
      << goal(37, 35, H, 7, QStringLiteral("Aile D"), true, QStringLiteral("Bas G"), 12)
      << event(38, 50, A, 5, keys::foul + QStringLiteral(" (Simple)"))
      << event(40, 5, A, 2, keys::foul + QStringLiteral(" (Carton Rouge)"))
      << goal(42, 0, A, 14, QStringLiteral("Central"), false, QStringLiteral("Bas D"), 1)
      << event(44, 30, keys::legacyHome, 7, goalTitle(QStringLiteral("Pivot"), false))
      << event(47, 12, A, 8, m.customActions.at(0).id)
      << goal(55, 59, H, 4, QStringLiteral("Arri\u00e8re G"), false, QStringLiteral("Milieu G"), 12);
    m.homeScore = 6;
    m.awayScore = 5;
    return m;
}

// A long match for the benchmarks: count events over two halves, rosters of rosterSize.
inline MatchReportInput heavyMatch(int count = 1500, int rosterSize = 16)
{
    MatchReportInput m;
    m.homeName = QStringLiteral("HANDBALL CLUB \u00c9PINAL");
    m.awayName = QStringLiteral("ASSOCIATION SPORTIVE CR\u00c9TEIL");
    // Away numbers start at 21, so the sides share none while rosterSize is at most 20; it has to
    // be at least 2 for the goalkeepers below to be in the rosters.
    for (int n = 1; n <= rosterSize; ++n) {
        m.homeRoster.append(n);
        m.awayRoster.append(n + 20);
    }
    m.homeGoalies = {1, 2};
    m.awayGoalies = {21, 22};
    m.customActions = {customAction(QStringLiteral("Passe d\u00e9cisive"), 0xFF00BCD4)};
    m.exportedAt = QDateTime(QDate(2025, 3, 8), QTime(17, 5, 42));
    static const QStringList zones{QStringLiteral("Aile G"),          QStringLiteral("Pivot"),   QStringLiteral("Aile D"),
                                   QStringLiteral("Arri\u00e8re G"), QStringLiteral("Central"), QStringLiteral("Arri\u00e8re D")};
    static const QStringList cages{QStringLiteral("Haut G"), QStringLiteral("Milieu C"), QStringLiteral("Bas D")};
    // A fixed seed gives a repeatable match. The events share one sequence, so adding or removing
    // a draw changes what follows it.
    quint32 seed = 12345;
    auto next = [&seed](int bound) {
        // Unsigned arithmetic wraps by definition. The low bits of such a generator repeat after a
        // short cycle, so the draw uses the upper 16; the result runs from 0 to bound - 1.
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(bound));
    };
    for (int i = 0; i < count; ++i) {
        // Spreads the events evenly over 60 minutes. With 1500 events the step is 2400 ms: event
        // 750 falls at 1,800,000 ms, exactly 30:00, and the last at 3,597,600 ms, stored as 59:57.
        // The product reaches about 5.4 billion, too large for a 32-bit int, hence qint64.
        const qint64 ms = qint64(i) * 3600000 / count;
        const int m_ = int(ms / 60000);
        const int s_ = int(ms / 1000 % 60);
        if (i == count / 2) {
            m.events.append(event(m_, s_, keys::referee, 0, keys::periodBreak));
            continue;
        }
        const bool home = next(2) == 0;
        const QString team = home ? keys::home : keys::away;
        const int player = (home ? 0 : 20) + 1 + next(rosterSize);
        // The goalkeeper belongs to the other side: 21 or 22 against a home player, 1 or 2 against
        // an away player.
        const int goalie = (home ? 21 : 1) + next(2);
        const QString zone = zones.at(next(zones.size()));
        // Two of the eight values give a goal, so about a quarter of the events are goals; the
        // other six kinds get about an eighth each.
        switch (next(8)) {
        case 0:
        case 1:
            // The side's score goes up along with the event, which keeps the totals equal to the
            // goals in the list.
            m.events.append(goal(m_, s_, team, player, zone, next(3) == 0, cages.at(next(cages.size())), goalie));
            (home ? m.homeScore : m.awayScore)++;
            break;
        case 2:
            m.events.append(miss(m_, s_, team, player, zone, next(3) == 0));
            break;
        case 3:
            m.events.append(event(m_, s_, team, player, keys::save + QStringLiteral(" (Tir 6m) \u00b7 Cage: Bas D")));
            break;
        case 4:
            m.events.append(event(m_, s_, team, player, keys::turnover + QStringLiteral(" (Mauvaise passe)")));
            break;
        case 5:
            m.events.append(event(m_, s_, team, player, keys::interception + QStringLiteral(" (Passe intercept\u00e9e)")));
            break;
        case 6:
            m.events.append(event(m_, s_, team, player,
                                  keys::foul + (next(4) == 0 ? QStringLiteral(" (2 min)") : QStringLiteral(" (Simple)"))));
            break;
        default:
            m.events.append(event(m_, s_, team, player, m.customActions.first().id));
            break;
        }
    }
    return m;
}

// Puts the full fixture match into a main screen state under the given typed team names.
inline void loadFixtureInto(MainScreenState& state, const QString& homeName, const QString& awayName)
{
    // The fixture's own team names and export time are left behind: the name fields get the
    // arguments instead.
    const MatchReportInput m = fullFixtureMatch();
    state.database = m.events;
    state.homeNameField.setText(homeName);
    state.awayNameField.setText(awayName);
    state.homeRoster = m.homeRoster;
    state.awayRoster = m.awayRoster;
    state.homeGoalies = m.homeGoalies;
    state.awayGoalies = m.awayGoalies;
    state.customActions = m.customActions;
    state.homeScore = m.homeScore;
    state.awayScore = m.awayScore;
}

} // namespace kelvoran::testing
