#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

#include "kelvoran_app_export.h"
#include "match/match_event.h"

// Figures of the shot map and of the goalkeeper map, and the cell grids their painters fill.
// Every figure is worked out again from the event list at each redraw; colours are given as
// HSV tints so that this layer needs no painting module.
namespace kelvoran {

// One plotted shot: its stored position (fractions of the court canvas) and whether it scored.
struct ShotPoint {
    double nx = 0;
    double ny = 0;
    bool isGoal = false;
    bool operator==(const ShotPoint&) const = default;
};

// The selections of the shot map; "all" stands for no phase or zone filter.
struct ShotMapFilter {
    QString team = QStringLiteral("HOME");
    std::optional<int> player;
    QString phase = QStringLiteral("all");
    QString zone = QStringLiteral("all");
};

inline constexpr int courtZoneCount = 6;

struct ShotMapFigures {
    QList<int> players;  // the selected team's roster, ascending
    bool hasPhase = false;
    QList<ShotPoint> points;
    // Per court zone, in the order of courtZones(); counts ignore the zone filter.
    std::array<int, courtZoneCount> zoneShots{};
    std::array<int, courtZoneCount> zoneGoals{};
    // Goals over shots of each zone, none for a zone without a shot.
    std::array<std::optional<double>, courtZoneCount> zoneEfficiency{};
    int total = 0;
    int goals = 0;
    int hidden = 0; // counted shots that have no position to plot
};

KELVORAN_APP_EXPORT ShotMapFigures computeShotMap(const QList<MatchEvent>& events, const QList<int>& homeRoster,
                                                  const QList<int>& awayRoster, const ShotMapFilter& filter);

// A fill colour in the HSV model: hue in degrees, the other three 0..1.
struct HsvTint {
    double hue = 0;
    double saturation = 0;
    double value = 0;
    double opacity = 0;
};

// Efficiency view: 44 columns by 30 rows; each cell takes its zone from its centre.
inline constexpr int efficiencyColumns = 44;
inline constexpr int efficiencyRows = 30;
// The zone index (in courtZones() order) of the cell in column j and row i.
KELVORAN_APP_EXPORT int efficiencyCellZone(int column, int row);
// Red at 0, yellow at 0.5, green at 1.
KELVORAN_APP_EXPORT HsvTint efficiencyTint(double efficiency);

// Density view: 60 columns by 40 rows, one Gaussian bump per point, spread in canvas units.
inline constexpr int densityColumns = 60;
inline constexpr int densityRows = 40;
inline constexpr double densitySpread = 0.00605;
// Cell values (row-major, row i then column j) divided by the largest; empty when nothing is
// to be drawn (no point, or no cell above 0).
KELVORAN_APP_EXPORT QList<double> densityGrid(const QList<ShotPoint>& points);
// The tint of a cell of relative value v; none below 3 % of the peak.
KELVORAN_APP_EXPORT std::optional<HsvTint> densityTint(double v);

// "Aucun tir", else "g / t tirs · p%".
KELVORAN_APP_EXPORT QString shotTotalsText(int goals, int total);

} // namespace kelvoran
