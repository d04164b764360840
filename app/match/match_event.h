#pragma once

#include <QString>

#include <chrono>
#include <optional>

#include "core/json.h"
#include "kelvoran_app_export.h"

namespace kelvoran {

// Which event of the running match an event is. Views and flows hand operations copies of
// events (models answer by value, flows capture what they were given), so an operation finds
// the stored event by this, never by the address of what it received. The event list gives it
// when the event enters the list and keeps it through every copy and edit of the event; it is
// never written to a file, and it takes no part in comparing events: a match read back from
// its file equals the one written.
struct EventIdentity {
    // 0: not (yet) an event of a running match's list.
    quint64 serial = 0;
    bool operator==(const EventIdentity&) const { return true; }
};

// One recorded event of a match. Immutable: changes go through copyWith.
// The longest match clock or video position the app handles (a year). Files are read into this
// range, so that no sum of times made later can overflow.
inline constexpr qint64 kMaxClockMs = 366LL * 24 * 3600 * 1000;

struct KELVORAN_APP_EXPORT MatchEvent {
    std::chrono::milliseconds timestamp{0};
    QString team;
    int playerNumber = 0;
    QString actionTitle;
    std::optional<qint64> videoPositionMs;
    std::optional<double> shotX;
    std::optional<double> shotY;
    std::optional<QString> audioNotePath;
    std::optional<qint64> capturedAt;
    bool videoSyncAnchor = false;
    EventIdentity identity;

    struct CopyWith {
        std::optional<std::chrono::milliseconds> timestamp;
        std::optional<qint64> videoPositionMs;
        std::optional<bool> videoSyncAnchor;
        bool clearVideoSyncAnchor = false;
        std::optional<QString> audioNotePath;
        bool setAudioNotePathToNull = false;
    };

    [[nodiscard]] MatchEvent copyWith(const CopyWith& changes) const;

    [[nodiscard]] json::bj::object toJson() const;
    // Throws json::JsonError on a missing required key or a wrongly typed value.
    static MatchEvent fromJson(const json::bj::value& value);

    // One CSV line without line end; nothing is quoted.
    [[nodiscard]] QString toCsvRow(const QString& teamText) const;

    bool operator==(const MatchEvent&) const = default;
};

} // namespace kelvoran
