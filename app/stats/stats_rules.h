#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "kelvoran_app_export.h"
#include "match/match_event.h"

// Small counting rules shared by the summary dialog, the visual statistics, the maps and the
// PDF report. Every count compares the event's team exactly with the key it is given, so
// breaks and events of the older club key count for no team.
namespace kelvoran {

// 100 × part / whole rounded to the nearest integer, halves away from zero; 0 when whole is 0.
// Integer arithmetic, so 12.5 always gives 13 whatever the floating-point representation.
KELVORAN_APP_EXPORT int roundedPercent(qint64 part, qint64 whole);

// "part/whole · p%" for a row of a table per zone; "—" when whole is 0.
KELVORAN_APP_EXPORT QString zoneRowText(int part, int whole);

// Rating colour of a rounded percentage: green from 60, amber from 40, red below.
KELVORAN_APP_EXPORT quint32 ratingColor(int roundedPercentage);

// The goal zone written after the first "· Cage: " of a title, up to the next " · ", trimmed;
// none when the title names no zone.
KELVORAN_APP_EXPORT std::optional<QString> extractCageZone(const QString& title);

// "MT1", "MT2" ... or "TT1" ... when more than two periods were found.
KELVORAN_APP_EXPORT QStringList periodShortLabels(int periodCount);
// "Mi-temps 1" ... or "Tiers-temps 1" ... when more than two periods were found.
KELVORAN_APP_EXPORT QStringList periodLongLabels(int periodCount);

// Events of that team whose title starts with the prefix.
KELVORAN_APP_EXPORT int countTeamTitles(const QList<MatchEvent>& events, const QString& team, const QString& prefix);
// The same for one shirt number.
KELVORAN_APP_EXPORT int countPlayerTitles(const QList<MatchEvent>& events, const QString& team, int number,
                                          const QString& prefix);

KELVORAN_APP_EXPORT bool isShotTitle(const QString& title);

struct ZoneCount {
    QString zone;
    int count = 0;
};

// The goal zone met most often among the titles of these events; on a tie the zone that
// appeared first wins. None when no title names a zone.
KELVORAN_APP_EXPORT std::optional<ZoneCount> mostFrequentCageZone(const QList<MatchEvent>& events);

// Goals of the opponent that name this goalkeeper as the one who conceded, in event order.
KELVORAN_APP_EXPORT QList<MatchEvent> goalsConcededBy(const QList<MatchEvent>& events, const QString& opponent,
                                                      int goalkeeper);

} // namespace kelvoran
