#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

#include "kelvoran_app_export.h"
#include "match/match_event.h"
#include "video/video_records.h"

// What the analysis screen's actions tab shows: the filter over the event list, the custom
// action chips, the player chips and the time-correction dialog's working values. Plain rules
// over the live list, worked out again at every redraw.
namespace kelvoran {

// The selections of the actions tab.
struct ActionFilter {
    QString teamFilter = QStringLiteral("all"); // "all", "HOME" or "AWAY"
    std::optional<int> player;
    QString action = QStringLiteral("all");     // "all", a built-in key or a whole custom title
    QString phase = QStringLiteral("all");      // "all", "Contre-attaque" or "Attaque placée"
};

// Indexes into events of the events that pass the filter, in stored order.
KELVORAN_APP_EXPORT QList<int> filteredActionIndexes(const QList<MatchEvent>& events, const ActionFilter& filter);
// The same events, as a new list.
KELVORAN_APP_EXPORT QList<MatchEvent> filteredActions(const QList<MatchEvent>& events, const ActionFilter& filter);

// The distinct custom action titles of the match, in order of first appearance.
KELVORAN_APP_EXPORT QStringList customActionTitlesInMatch(const QList<MatchEvent>& events);

// The distinct shirt numbers other than 0 of one team's events, ascending.
KELVORAN_APP_EXPORT QList<int> playersFor(const QList<MatchEvent>& events, const QString& teamKey);
// The player chips for a team filter: that team's numbers, or for "all" the home numbers
// followed by the away numbers not yet listed.
KELVORAN_APP_EXPORT QList<int> playerChoices(const QList<MatchEvent>& events, const QString& teamFilter);

// Whether any event carries a phase tag (the "Phase" row is shown).
KELVORAN_APP_EXPORT bool matchHasPhaseTags(const QList<MatchEvent>& events);

// The distinct labels of the sequences, in ascending order of character codes: labels that
// differ only in case or spacing stay apart.
KELVORAN_APP_EXPORT QStringList sequenceLabels(const QList<VideoSequence>& sequences);
// The sequences carrying exactly that label ("all": every sequence), as a new list by start.
KELVORAN_APP_EXPORT QList<VideoSequence> filteredSequences(const QList<VideoSequence>& sequences, const QString& label);
// How many sequences carry exactly that label.
KELVORAN_APP_EXPORT qsizetype countWithLabel(const QList<VideoSequence>& sequences, const QString& label);
// A copy of the annotations, by position in the video.
KELVORAN_APP_EXPORT QList<VideoAnnotation> annotationsByPosition(const QList<VideoAnnotation>& annotations);

// The working values of the time-correction dialog.
struct AdjustTimeWork {
    // Far beyond any video length; keeps a nudged position finite.
    static constexpr qint64 maxVideoPositionMs = qint64(1) << 40;
    static constexpr int steps[6] = {-10, -5, -1, 1, 5, 10};

    std::chrono::milliseconds matchTime{0};
    std::optional<qint64> videoPositionMs;

    // One press of a step of seconds: both values move, each kept within its bounds.
    void nudge(int seconds);
    // "-10s", "+1s", ...
    [[nodiscard]] static QString stepLabel(int seconds);
};

} // namespace kelvoran
