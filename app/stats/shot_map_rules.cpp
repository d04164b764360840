/*
 * Turns the match events into the figures, grids and colours of the shot map, without painting
 * anything. computeShotMap filters the events in one pass and yields counts by zone and the points
 * to plot; densityGrid turns such points into cell values that densityTint colours, while
 * efficiencyCellZone and efficiencyTint serve the view by zone. Zones travel as indexes into
 * courtZones(), so the arrays, the grid and the filter must all keep that one order. Between calls
 * only constant strings and the fixed cell table are kept.
 */
#include "stats/shot_map_rules.h"

#include <algorithm>
#include <cmath>

#include "match/action_keys.h"
#include "match/court_geometry.h"
#include "stats/stats_rules.h"

namespace kelvoran {

namespace {

// Gives -1 when the zone found is not listed in courtZones(), so a caller must test the result
// before using it as an index.
int zoneIndexAt(double metresX, double metresY)
{
    return int(courtZones().indexOf(zoneFromMeters(metresX, metresY)));
}

} // namespace

ShotMapFigures computeShotMap(const QList<MatchEvent>& events, const QList<int>& homeRoster, const QList<int>& awayRoster,
                              const ShotMapFilter& filter)
{
    ShotMapFigures figures;
    figures.players = filter.team == keys::home ? homeRoster : awayRoster;
    std::sort(figures.players.begin(), figures.players.end());

    static const QString counterAttackTag = QStringLiteral("\u00b7 Contre-attaque");
    static const QString placedAttackTag = QStringLiteral("\u00b7 Attaque plac\u00e9e");
    const QString phaseTag = QStringLiteral("\u00b7 ") + filter.phase;
    const bool allZones = filter.zone == QStringLiteral("all");
    const int zoneFilter = allZones ? -1 : int(courtZones().indexOf(filter.zone));
    int shownGoals = 0;

    for (const MatchEvent& e : events) {
        const QString& title = e.actionTitle;
        // Tested before the team filter: one tagged event of either team is enough, so the answer
        // does not change with the selections.
        if (!figures.hasPhase && (title.contains(counterAttackTag) || title.contains(placedAttackTag)))
            figures.hasPhase = true;
        if (e.team != filter.team)
            continue;
        const bool isGoal = title.startsWith(keys::goal);
        if (!isGoal && !title.startsWith(keys::missedShot))
            continue;
        if (filter.player && e.playerNumber != *filter.player)
            continue;
        if (filter.phase != QStringLiteral("all") && !title.contains(phaseTag))
            continue;
        // The shot has passed the team, player and phase filters and counts even if it cannot be
        // plotted. With all zones shown, 10 such shots of which 2 have no position give total 10,
        // 8 points and hidden 2.
        ++figures.total;
        if (isGoal)
            ++figures.goals;
        if (!e.shotX || !e.shotY)
            continue;
        const QPointF metres = metresFromNormalised(*e.shotX, *e.shotY);
        const int zone = zoneIndexAt(metres.x(), metres.y());
        // Cast to size_t, -1 would index far outside the zone arrays.
        if (zone < 0)
            continue;
        ++figures.zoneShots[std::size_t(zone)];
        if (isGoal)
            ++figures.zoneGoals[std::size_t(zone)];
        // The zone filter comes only after the counts by zone, so choosing a zone narrows the map
        // but leaves the other zones' figures intact.
        if (allZones || zone == zoneFilter) {
            figures.points.append(ShotPoint{*e.shotX, *e.shotY, isGoal});
            if (isGoal)
                ++shownGoals;
        }
    }
    // A zone without shots keeps an empty value, which differs from 0.0, the value of a zone where
    // every shot missed. The cast to double avoids integer division: 3 goals from 4 shots give
    // 0.75, not 0.
    for (std::size_t z = 0; z < figures.zoneShots.size(); ++z) {
        if (figures.zoneShots[z] > 0)
            figures.zoneEfficiency[z] = double(figures.zoneGoals[z]) / figures.zoneShots[z];
    }
    // With a zone chosen, the card speaks of that zone only: the plotted shots.
    if (!allZones) {
        figures.total = int(figures.points.size());
        figures.goals = shownGoals;
    }
    // With a zone chosen, total was just set to the number of points, so this gives 0.
    figures.hidden = figures.total - int(figures.points.size());
    return figures;
}

int efficiencyCellZone(int column, int row)
{
    // The grid never changes: its zones are worked out once.
    static const std::array<int, efficiencyColumns * efficiencyRows> zones = [] {
        std::array<int, efficiencyColumns * efficiencyRows> table{};
        for (int i = 0; i < efficiencyRows; ++i) {
            for (int j = 0; j < efficiencyColumns; ++j) {
                // Takes the cell centre in metres, with x measured from the middle of the 20 m
                // width and y from the top edge. Column 0 gives x = -9.77 and column 43 gives
                // 9.77; row 0 gives y = 0.22 and row 29 gives 12.69.
                const double x = ((j + 0.5) / efficiencyColumns - 0.5) * 20;
                const double y = ((i + 0.5) / efficiencyRows) * 20 / 1.55;
                table[std::size_t(i * efficiencyColumns + j)] = zoneIndexAt(x, y);
            }
        }
        return table;
    }();
    if (column < 0 || column >= efficiencyColumns || row < 0 || row >= efficiencyRows)
        return -1;
    return zones[std::size_t(row * efficiencyColumns + column)];
}

HsvTint efficiencyTint(double efficiency)
{
    return {std::clamp(efficiency, 0.0, 1.0) * 120, 0.62, 0.58, 0.42};
}

QList<double> densityGrid(const QList<ShotPoint>& points)
{
    QList<double> values;
    if (points.isEmpty())
        return values;
    // The new cells start at 0, which the additions below rely on.
    values.resize(densityColumns * densityRows);
    // exp(-(dx² + dy²)/s) = exp(-dx²/s) · exp(-dy²/s): one row of factors per point and axis
    // keeps the work at 100 exponentials per point instead of 2400.
    QList<double> across(densityColumns);
    QList<double> down(densityRows);
    for (const ShotPoint& p : points) {
        for (int j = 0; j < densityColumns; ++j) {
            const double dx = p.nx - (j + 0.5) / densityColumns;
            across[j] = std::exp(-dx * dx / densitySpread);
        }
        for (int i = 0; i < densityRows; ++i) {
            const double dy = p.ny - (i + 0.5) / densityRows;
            down[i] = std::exp(-dy * dy / densitySpread);
        }
        double* cell = values.data();
        for (int i = 0; i < densityRows; ++i) {
            const double factor = down[i];
            for (int j = 0; j < densityColumns; ++j)
                *cell++ += factor * across[j];
        }
    }
    const double peak = *std::max_element(values.cbegin(), values.cend());
    // Avoids dividing by 0 when each bump has underflowed to nothing; written as a negation, it
    // also stops a NaN peak.
    if (!(peak > 0))
        return {};
    for (double& v : values)
        v /= peak;
    return values;
}

std::optional<HsvTint> densityTint(double v)
{
    // The negated comparison turns NaN away as well.
    if (!(v >= 0.03))
        return std::nullopt;
    v = std::clamp(v, 0.0, 1.0);
    // Stronger cells move from blue to red and grow more opaque: v = 0.5 gives hue 110 and opacity
    // 0.425, v = 1 gives hue 0 and opacity 0.7.
    return HsvTint{(1 - v) * 220, 0.85, 0.95, 0.15 + 0.55 * v};
}

QString shotTotalsText(int goals, int total)
{
    if (total == 0)
        return QStringLiteral("Aucun tir");
    return QStringLiteral("%1 / %2 tirs \u00b7 %3%").arg(goals).arg(total).arg(roundedPercent(goals, total));
}


} // namespace kelvoran
