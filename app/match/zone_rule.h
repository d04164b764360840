#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "kelvoran_app_export.h"

namespace kelvoran {

// Court zone of a point in metres on the attacked half court: x from the middle of the goal
// (negative to the left as drawn), y the distance from the goal line.
KELVORAN_APP_EXPORT QString zoneFromMeters(double x, double y);

// The six court zones in the order every list of zones shows them.
KELVORAN_APP_EXPORT const QStringList& courtZoneOrder();

// Zone of a stored shot position (fractions of the court canvas, aspect ratio 1.55); none when
// either coordinate is missing (seven-metre throws carry no position).
KELVORAN_APP_EXPORT std::optional<QString> zoneOfShotPosition(std::optional<double> shotX, std::optional<double> shotY);

} // namespace kelvoran
