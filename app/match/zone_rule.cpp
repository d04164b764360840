/*
 * Sorts a shot into one of six court zones. Stored canvas fractions are first turned into metres,
 * then tested against the zone limits.
 */
#include "match/zone_rule.h"

#include <cmath>

namespace kelvoran {

QString zoneFromMeters(double x, double y)
{
    // The order of tests matters: (6, 6) is a wing, (0, 6.5) is "Pivot", and (6, 6.5) passes both
    // and ends as right back.
    if (std::abs(x) > 5 && y <= 6)
        return x > 0 ? QStringLiteral("Aile D") : QStringLiteral("Aile G");
    if (std::abs(x) <= 5 && y < 7)
        return QStringLiteral("Pivot");
    if (x < -3.5)
        return QStringLiteral("Arri\u00e8re G");
    if (x > 3.5)
        return QStringLiteral("Arri\u00e8re D");
    return QStringLiteral("Central");
}

const QStringList& courtZoneOrder()
{
    static const QStringList zones{
        QStringLiteral("Aile G"),          QStringLiteral("Pivot"),   QStringLiteral("Aile D"),
        QStringLiteral("Arri\u00e8re G"), QStringLiteral("Central"), QStringLiteral("Arri\u00e8re D"),
    };
    return zones;
}

std::optional<QString> zoneOfShotPosition(std::optional<double> shotX, std::optional<double> shotY)
{
    if (!shotX || !shotY)
        return std::nullopt;
    // The canvas is 20 m wide, so (0.5, 0.31) becomes x = 0, y = 4: "Pivot".
    return zoneFromMeters((*shotX - 0.5) * 20, *shotY * 20 / 1.55);
}

} // namespace kelvoran
