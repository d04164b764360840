#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

namespace kelvoran {

// The answer of the shot dialog: where the shot was taken and in which phase of play.
struct ShotLocation {
    QString zone;             // a court zone, or "7m" for a seven-metre throw
    std::optional<double> x;  // fraction of the court canvas, 0..1; none for "7m"
    std::optional<double> y;  // 0 at the goal line; none for "7m"
    QString phase;            // "CA" or "AP"

    bool operator==(const ShotLocation&) const = default;
};

namespace shot {
inline const QString sevenMetreZone = QStringLiteral("7m");
inline const QString counterAttack = QStringLiteral("CA");
inline const QString placedAttack = QStringLiteral("AP");
} // namespace shot

} // namespace kelvoran

Q_DECLARE_METATYPE(kelvoran::ShotLocation)
