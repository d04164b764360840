#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

#include "kelvoran_app_export.h"
#include "match/match_event.h"

// Figures of the goalkeeper map: saves of one team's goalkeepers and the opponent's goals
// against them, per zone of the 3 x 3 goal grid.
namespace kelvoran {

// Shirt numbers of the team's goalkeepers, ascending: every number that recorded a save, and
// every number the other team's goals name after "· GB ".
KELVORAN_APP_EXPORT QList<int> goaliesFor(const QList<MatchEvent>& events, const QString& team);

inline constexpr int goalZoneCount = 9;

struct GoalkeeperFigures {
    QList<int> goalies;
    // Per goal zone, row by row ("Haut G", "Haut C", ... "Bas D").
    std::array<int, goalZoneCount> zoneSaves{};
    std::array<int, goalZoneCount> zoneGoals{};
    int saves = 0;
    int conceded = 0;
    int withoutZone = 0;
    [[nodiscard]] int faced() const { return saves + conceded; }
};

// With no goalkeeper chosen, every save of the team and every goal of the opponent counts,
// also goals that name no goalkeeper.
KELVORAN_APP_EXPORT GoalkeeperFigures computeGoalkeeperMap(const QList<MatchEvent>& events, const QString& team,
                                                           std::optional<int> goalkeeper);

// "Aucun tir affronté", else "s / f arrêts · p%".
KELVORAN_APP_EXPORT QString goalkeeperTotalsText(int saves, int faced);

} // namespace kelvoran
