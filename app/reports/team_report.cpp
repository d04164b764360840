/*
 * Writes a short French paragraph about one team by joining up to five sentences with spaces.
 * generateTeamReport counts the team's events and stops at one sentence when there are no shots;
 * otherwise each helper adds its sentence, or nothing when it has too little to compare. The order
 * of the calls is the order of the text. Ratios are compared exactly and rounded only for display.
 */
#include "reports/team_report.h"

#include <QStringList>

#include <optional>

#include "match/action_keys.h"
#include "match/event_rules.h"
#include "match/court_geometry.h"
#include "stats/stats_rules.h"

namespace kelvoran {

namespace {

QString plural(int n)
{
    // French keeps the singular for 0 and 1, so it is 0 but and 2 buts.
    return n >= 2 ? QStringLiteral("s") : QString();
}

// A ratio kept as its two integers so comparisons are exact.
struct Ratio {
    int part = 0;
    int whole = 0;
    [[nodiscard]] bool greaterThan(const Ratio& other) const
    {
        // Cross-multiplies instead of dividing, with 64-bit products so they cannot overflow.
        // 67/100 against 2/3 compares 201 with 200 and is greater, though both show as 67%. Both
        // wholes must be positive.
        return qint64(part) * other.whole > qint64(other.part) * whole;
    }
    [[nodiscard]] bool lessThan(const Ratio& other) const { return other.greaterThan(*this); }
    [[nodiscard]] int percent() const { return roundedPercent(part, whole); }
};

std::optional<QString> periodSentence(const QList<MatchEvent>& events, const QString& team)
{
    const QList<QList<MatchEvent>> periods = splitIntoPeriods(events);
    if (periods.size() < 2)
        return std::nullopt;
    const QStringList names = periodLongLabels(int(periods.size()));
    struct Rated {
        int index;
        Ratio ratio;
    };
    QList<Rated> rated;
    for (qsizetype i = 0; i < periods.size(); ++i) {
        const OrderedCounts counts = teamCounts(team, periods.at(i), {});
        const int shots = counts.value(QStringLiteral("tirs"));
        // Periods without shots have no ratio and are left out; the stored index still points to
        // the right entry in names.
        if (shots > 0)
            rated.append(Rated{int(i), Ratio{counts.value(QStringLiteral("buts")), shots}});
    }
    if (rated.size() < 2)
        return std::nullopt;
    Rated best = rated.first();
    Rated worst = rated.first();
    for (const Rated& r : rated) {
        // Strict comparisons keep the earlier period on a tie. When all ratios are equal, best and
        // worst both stay on the first one, and the check below drops the sentence.
        if (r.ratio.greaterThan(best.ratio))
            best = r;
        if (r.ratio.lessThan(worst.ratio))
            worst = r;
    }
    if (best.index == worst.index)
        return std::nullopt;
    return QStringLiteral("La p\u00e9riode la plus efficace a \u00e9t\u00e9 \u00ab %1 \u00bb (%2% contre %3% pour \u00ab %4 \u00bb).")
        .arg(names.at(best.index))
        .arg(best.ratio.percent())
        .arg(worst.ratio.percent())
        .arg(names.at(worst.index));
}

std::optional<QString> bestShooterSentence(const QList<MatchEvent>& events, const QString& team, const QList<int>& roster)
{
    std::optional<std::pair<int, Ratio>> best;
    for (int number : roster) {
        const int goals = countPlayerTitles(events, team, number, keys::goal);
        const int shots = goals + countPlayerTitles(events, team, number, keys::missedShot);
        // One shot is too few to judge: without this, 1/1 would beat 5/6.
        if (shots < 2)
            continue;
        const Ratio ratio{goals, shots};
        // On equal ratios the player earlier in the roster stays, so 3/4 is not replaced by 6/8.
        if (!best || ratio.greaterThan(best->second))
            best = std::make_pair(number, ratio);
    }
    if (!best)
        return std::nullopt;
    const Ratio& r = best->second;
    return QStringLiteral("Le joueur #%1 s'est illustr\u00e9 avec %2 but%3 sur %4 tirs (%5%).")
        .arg(best->first)
        .arg(r.part)
        .arg(plural(r.part))
        .arg(r.whole)
        .arg(r.percent());
}

std::optional<QString> weakestZoneSentence(const QList<MatchEvent>& events, const QString& team)
{
    struct ZoneShots {
        QString zone;
        Ratio ratio;
    };
    QList<ZoneShots> zones; // in order of first appearance
    for (const MatchEvent& e : events) {
        if (e.team != team || !isShotTitle(e.actionTitle))
            continue;
        const auto zone = zoneOfShotPosition(e.shotX, e.shotY);
        if (!zone)
            continue;
        auto it = std::find_if(zones.begin(), zones.end(), [&](const ZoneShots& z) { return z.zone == *zone; });
        if (it == zones.end()) {
            zones.append({*zone, {}});
            // append may move the list's storage, so the iterator is taken again before it is
            // used.
            it = zones.end() - 1;
        }
        ++it->ratio.whole;
        if (e.actionTitle.startsWith(keys::goal))
            ++it->ratio.part;
    }
    // Starts above any real ratio so the first zone with enough shots is taken.
    Ratio current{11, 10};
    std::optional<ZoneShots> weakest;
    for (const ZoneShots& z : zones) {
        if (z.ratio.whole < 2)
            continue;
        // Equal ratios keep the zone seen first: after 1/3, a zone at 2/6 changes nothing.
        if (z.ratio.lessThan(current)) {
            weakest = z;
            current = z.ratio;
        }
    }
    if (!weakest)
        return std::nullopt;
    return QStringLiteral("Point \u00e0 travailler : %1, seulement %2% d'efficacit\u00e9 sur %3 tirs.")
        .arg(weakest->zone)
        .arg(weakest->ratio.percent())
        .arg(weakest->ratio.whole);
}

} // namespace

QString generateTeamReport(const QList<MatchEvent>& events, const QString& team, const QString& name,
                           const QList<int>& roster)
{
    const OrderedCounts counts = teamCounts(team, events, {});
    const int goals = counts.value(QStringLiteral("buts"));
    const int shots = counts.value(QStringLiteral("tirs"));
    if (shots == 0)
        return name + QStringLiteral(" n'a pas encore tent\u00e9 de tir sur ce match.");

    // In the first sentence, arg() binds tighter than +, so it fills the literal alone. It
    // replaces the lowest marker each time, here starting at %2: 3 goals from 4 shots give 3 buts
    // sur 4 tirs (75% d'efficacité).
    QStringList sentences;
    // The name is typed by the user: it is concatenated, never passed through arg().
    sentences.append(name + QStringLiteral(" a inscrit %2 but%3 sur %4 tir%5 (%6% d'efficacit\u00e9).")
                                .arg(goals)
                                .arg(plural(goals))
                                .arg(shots)
                                .arg(plural(shots))
                                .arg(roundedPercent(goals, shots)));
    if (auto s = periodSentence(events, team))
        sentences.append(*s);
    if (auto s = bestShooterSentence(events, team, roster))
        sentences.append(*s);
    if (auto s = weakestZoneSentence(events, team))
        sentences.append(*s);

    const int turnovers = counts.value(QStringLiteral("pertes"));
    const int fouls = counts.value(QStringLiteral("fautes"));
    if (turnovers > 0 || fouls > 0) {
        QStringList parts;
        if (turnovers > 0)
            parts.append(QStringLiteral("%1 perte%2 de balle").arg(turnovers).arg(plural(turnovers)));
        if (fouls > 0)
            parts.append(QStringLiteral("%1 faute%2").arg(fouls).arg(plural(fouls)));
        // The word et appears only when both parts exist: 1 turnover and 3 fouls give 1 perte de
        // balle et 3 fautes before the fixed ending.
        sentences.append(parts.join(QStringLiteral(" et ")) + QStringLiteral(" \u00e0 noter c\u00f4t\u00e9 discipline."));
    }
    return sentences.join(u' ');
}

} // namespace kelvoran
