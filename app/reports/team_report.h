#pragma once

#include <QList>
#include <QString>

#include "kelvoran_app_export.h"
#include "match/match_event.h"

namespace kelvoran {

// The short French paragraph that sums up one team's match: efficiency, best and worst
// period, best shooter of the roster, weakest shooting zone and discipline.
// team: "HOME" or "AWAY", compared exactly; name: the display name; roster: the candidates
// for the best shooter, in roster order.
KELVORAN_APP_EXPORT QString generateTeamReport(const QList<MatchEvent>& events, const QString& team,
                                               const QString& name, const QList<int>& roster);

} // namespace kelvoran
