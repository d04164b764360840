#pragma once

#include <QList>

#include <optional>

#include "kelvoran_app_export.h"
#include "match/match_event.h"
#include "video/video_records.h"

// Plain rules of the playlists: which events a playlist plays and the stretch of video each
// clip covers.
namespace kelvoran {

// A stretch of the video, in milliseconds.
struct ClipRange {
    qint64 startMs = 0;
    qint64 endMs = 0;
    bool operator==(const ClipRange&) const = default;
};

// How far a highlight clip reaches on each side of its event.
inline constexpr qint64 highlightMarginMs = 8000;

// The clip around an event's video position: 8 s before (not below 0) to 8 s after. The end
// is bounded by the player, which alone knows the duration.
KELVORAN_APP_EXPORT ClipRange highlightClip(qint64 videoPositionMs);
// The end bounded by the video's duration; a duration of 0 (a live stream) bounds nothing.
KELVORAN_APP_EXPORT ClipRange clampedToDuration(ClipRange clip, qint64 durationMs);

// The events that have a video position, in their order.
KELVORAN_APP_EXPORT QList<MatchEvent> eventsWithVideoPosition(const QList<MatchEvent>& events);

// What the period recap plays: the goals conceded and the home turnovers of the period the
// latest break closed, at most the last four. None when no break has been recorded (there is
// no such period); an empty list when that period has nothing to show.
inline constexpr int recapMaxEvents = 4;
KELVORAN_APP_EXPORT std::optional<QList<MatchEvent>> periodRecapEvents(const QList<MatchEvent>& events);

} // namespace kelvoran
