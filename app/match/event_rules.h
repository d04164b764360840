#pragma once

#include <QList>
#include <QString>

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "kelvoran_app_export.h"
#include "match/custom_action_meta.h"
#include "match/match_event.h"

// Plain functions over events and titles: classification, counting, splitting and the
// display rules. They hold no state; the main screen state calls them with its own fields.
namespace kelvoran {

// "mm:ss" with minutes within the hour: whole hours are dropped (61:05 shows 01:05).
KELVORAN_APP_EXPORT QString formatMatchClock(std::chrono::milliseconds duration);

KELVORAN_APP_EXPORT QString cleanActionName(const QString& title);

KELVORAN_APP_EXPORT QList<QList<MatchEvent>> splitIntoPeriods(const QList<MatchEvent>& events);

KELVORAN_APP_EXPORT bool concededByGoalie(const QString& title, int number);

KELVORAN_APP_EXPORT bool isPeriodBreak(const QString& title);

// Whether a built-in action, a period break or a time-out claims this title (by the same tests
// that count and display them): such a title is never a custom action's.
KELVORAN_APP_EXPORT bool isReservedTitle(const QString& title);

// Whether the title is of the custom action with this id: the whole title, or the id followed
// by a detail (" (") or a part (" · "). A longer id that also matches is more specific.
KELVORAN_APP_EXPORT bool titleHasCustomId(const QString& title, const QString& id);

// The custom action an event belongs to: the one whose id matches its title most specifically
// (the longest), never several; -1 for none and for every reserved title.
KELVORAN_APP_EXPORT qsizetype customActionIndexForTitle(const QString& title, const QList<CustomActionMeta>& customActions);

// Why an id can't be a custom action's (empty, or claimed by a built-in action, a period break
// or a time-out), in words that follow "identifiant " or "nom "; none when it can.
KELVORAN_APP_EXPORT std::optional<QString> customIdRefusal(const QString& id);

// Counts in a fixed order: "buts", "tirs", "pertes", "arrets", "interceptions", "fautes",
// then one entry per custom action keyed by its id.
class KELVORAN_APP_EXPORT OrderedCounts {
public:
    void append(const QString& key, int value) { entries_.emplace_back(key, value); }
    [[nodiscard]] int value(const QString& key) const;
    [[nodiscard]] bool contains(const QString& key) const;
    [[nodiscard]] const std::vector<std::pair<QString, int>>& entries() const { return entries_; }

private:
    std::vector<std::pair<QString, int>> entries_;
};

KELVORAN_APP_EXPORT OrderedCounts teamCounts(const QString& team, const QList<MatchEvent>& events,
                                             const QList<CustomActionMeta>& customActions);

// Display of an event; the three use the same order of rules.
KELVORAN_APP_EXPORT QString eventLabel(const MatchEvent& event, int periodsCount,
                                       const QList<CustomActionMeta>& customActions);
KELVORAN_APP_EXPORT QString eventIcon(const MatchEvent& event, const QList<CustomActionMeta>& customActions);
KELVORAN_APP_EXPORT quint32 eventColor(const MatchEvent& event, const QList<CustomActionMeta>& customActions);

// Trimmed, upper-cased team names with their defaults.
KELVORAN_APP_EXPORT QString homeDisplayName(const QString& typedName);
KELVORAN_APP_EXPORT QString awayDisplayName(const QString& typedName);

} // namespace kelvoran
