#pragma once

#include <QList>

#include <optional>

#include "kelvoran_app_export.h"
#include "match/match_event.h"

// Placing events on the match video. An anchor pins a key (a wall-clock or a match-clock time,
// never both in one computation) to a video position; every other event takes an offset
// interpolated between the anchors around it. Plain rules: the state and the analysis screen
// both call them.
namespace kelvoran {

struct VideoAnchor {
    qint64 key = 0;
    qint64 positionMs = 0;
    bool operator==(const VideoAnchor&) const = default;
};

// The anchors of a match, sorted by key (stable: equal keys keep their order in the list).
// Wall-clock mode (matchStartWallClockMs set): the match start at the video offset, then every
// confirmed event with a capture time and a position. Match-clock mode: every confirmed event
// with a position, keyed by its match time.
KELVORAN_APP_EXPORT QList<VideoAnchor> videoSyncAnchors(const QList<MatchEvent>& events, int videoOffsetSeconds,
                                                        std::optional<qint64> matchStartWallClockMs);

// The video position of a key over sorted anchors (at least one). The offset moves linearly
// between two anchors and stays flat before the first and after the last; never negative.
KELVORAN_APP_EXPORT qint64 interpolateVideoPosition(qint64 key, const QList<VideoAnchor>& sortedAnchors);

// The key of an event in the mode of the match: its capture time (wall-clock mode, may be
// none) or its match time.
KELVORAN_APP_EXPORT std::optional<qint64> videoSyncKey(const MatchEvent& event, std::optional<qint64> matchStartWallClockMs);

// The video position of one event that is not a confirmed anchor, given the match's anchors.
KELVORAN_APP_EXPORT qint64 syncedVideoPosition(const MatchEvent& event, const QList<VideoAnchor>& sortedAnchors,
                                               int videoOffsetSeconds, std::optional<qint64> matchStartWallClockMs);

// Recomputes the position of every event that is not a confirmed anchor, in place.
KELVORAN_APP_EXPORT void recalibrateEventPositions(QList<MatchEvent>& events, int videoOffsetSeconds,
                                                   std::optional<qint64> matchStartWallClockMs);

} // namespace kelvoran
