/*
 * Gives events a video position by carrying over the offset known at a few anchors.
 * recalibrateEventPositions builds the sorted anchors once, then syncedVideoPosition turns each
 * remaining event into a key and interpolates, or adds the plain offset when there is no key or no
 * anchor. The same matchStartWallClockMs has to reach videoSyncAnchors and videoSyncKey, since it
 * decides which clock the keys are on.
 */
#include "video/video_sync.h"

#include <algorithm>
#include <cmath>

namespace kelvoran {

QList<VideoAnchor> videoSyncAnchors(const QList<MatchEvent>& events, int videoOffsetSeconds,
                                    std::optional<qint64> matchStartWallClockMs)
{
    const qint64 offsetMs = qint64(videoOffsetSeconds) * 1000;
    QList<VideoAnchor> anchors;
    if (matchStartWallClockMs)
        anchors.append({*matchStartWallClockMs, offsetMs});
    for (const MatchEvent& event : events) {
        if (!event.videoSyncAnchor || !event.videoPositionMs)
            continue;
        if (matchStartWallClockMs) {
            if (event.capturedAt)
                anchors.append({*event.capturedAt, *event.videoPositionMs});
        } else {
            anchors.append({qint64(event.timestamp.count()), *event.videoPositionMs});
        }
    }
    std::stable_sort(anchors.begin(), anchors.end(),
                     [](const VideoAnchor& a, const VideoAnchor& b) { return a.key < b.key; });
    return anchors;
}

qint64 interpolateVideoPosition(qint64 key, const QList<VideoAnchor>& anchors)
{
    Q_ASSERT(!anchors.isEmpty());
    VideoAnchor lo = anchors.first();
    VideoAnchor hi = anchors.last();
    for (qsizetype i = 0; i + 1 < anchors.size(); ++i) {
        if (anchors[i].key <= key && key <= anchors[i + 1].key) {
            lo = anchors[i];
            hi = anchors[i + 1];
            break;
        }
    }
    // Anchors {0, 5000} and {60000, 67000} have offsets 5000 and 7000: key 30000 gives t 0.5,
    // offset 6000 and position 36000. Key 90000 fits no pair, so lo and hi stay the first and last
    // anchor, t clamps to 1 and the position is 97000.
    const double dLo = double(lo.positionMs - lo.key);
    const double dHi = double(hi.positionMs - hi.key);
    double d = dLo;
    // Equal keys, as with a single anchor, would divide by zero.
    if (lo.key != hi.key) {
        const double t = std::clamp(double(key - lo.key) / double(hi.key - lo.key), 0.0, 1.0);
        d = dLo + t * (dHi - dLo);
    }
    // Keys and positions are read into bounded ranges; the result stays a position.
    return std::clamp<qint64>(std::llround(double(key) + d), 0, kMaxClockMs);
}

std::optional<qint64> videoSyncKey(const MatchEvent& event, std::optional<qint64> matchStartWallClockMs)
{
    if (matchStartWallClockMs)
        return event.capturedAt;
    return qint64(event.timestamp.count());
}

qint64 syncedVideoPosition(const MatchEvent& event, const QList<VideoAnchor>& anchors, int videoOffsetSeconds,
                           std::optional<qint64> matchStartWallClockMs)
{
    const std::optional<qint64> key = anchors.isEmpty() ? std::nullopt : videoSyncKey(event, matchStartWallClockMs);
    // Wall-clock mode has at least the match start as an anchor, so there this serves events
    // without a capture time.
    if (!key)
        return std::clamp<qint64>(qint64(videoOffsetSeconds) * 1000 + event.timestamp.count(), 0, kMaxClockMs);
    return interpolateVideoPosition(*key, anchors);
}

void recalibrateEventPositions(QList<MatchEvent>& events, int videoOffsetSeconds, std::optional<qint64> matchStartWallClockMs)
{
    const QList<VideoAnchor> anchors = videoSyncAnchors(events, videoOffsetSeconds, matchStartWallClockMs);
    for (MatchEvent& event : events) {
        // Left as it is even when it gave no anchor, for want of a capture time or a position.
        if (event.videoSyncAnchor)
            continue;
        event = event.copyWith({.videoPositionMs = syncedVideoPosition(event, anchors, videoOffsetSeconds, matchStartWallClockMs)});
    }
}

} // namespace kelvoran
