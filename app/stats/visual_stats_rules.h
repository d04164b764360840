#pragma once

#include <QList>
#include <QString>

#include "kelvoran_app_export.h"
#include "match/match_event.h"

// Figures of the visual statistics screen, worked out again from the event list at each
// redraw. Fractions are of the drawn length (0..1).
namespace kelvoran {

struct TeamShooting {
    int goals = 0;
    int shots = 0;
    int percent = 0;
};
KELVORAN_APP_EXPORT TeamShooting teamShooting(const QList<MatchEvent>& events, const QString& team);

// Bar lengths of a compare row: each value over the larger one; an empty side still shows a
// sliver of 0.02.
struct CompareFractions {
    double home = 0;
    double away = 0;
};
KELVORAN_APP_EXPORT CompareFractions compareFractions(int home, int away);

struct ScorerRow {
    int number = 0;
    int goals = 0;
    int counterAttackGoals = 0;
    int percent = 0;      // goals over the player's shots
    double fraction = 0;  // of the track, goals over the top scorer's, at least 0.05
};
// Roster numbers with at least one goal, most goals first (ties keep the roster order).
KELVORAN_APP_EXPORT QList<ScorerRow> topScorers(const QList<MatchEvent>& events, const QString& team,
                                                const QList<int>& roster);

// Breaks and time-outs are not drawn on the timeline.
KELVORAN_APP_EXPORT bool isRealTimelineEvent(const MatchEvent& event);
// Colour of the first built-in action whose key starts the title; grey for anything else.
KELVORAN_APP_EXPORT quint32 timelineDotColor(const QString& title);

struct TimelinePeriod {
    QString label; // upper-cased long label
    QList<MatchEvent> homeEvents;
    QList<MatchEvent> awayEvents;
    qint64 maxMs = 1;
};
// The periods that hold drawn events, in order; empty when there is nothing to draw.
KELVORAN_APP_EXPORT QList<TimelinePeriod> timelinePeriods(const QList<MatchEvent>& events);
// Left edge of a dot on a track whose usable width is usable.
KELVORAN_APP_EXPORT double timelineDotX(qint64 timeMs, qint64 maxMs, double usable);

} // namespace kelvoran
