/*
 * Derives clip ranges from video positions and picks the events for playlists and for a recap of
 * the last period but one, working on copies so that the caller's lists stay unchanged.
 */
#include "video/playlist_rules.h"

#include <algorithm>

#include "match/action_keys.h"
#include "match/event_rules.h"

namespace kelvoran {

ClipRange highlightClip(qint64 videoPositionMs)
{
    // Near the start of the video the clip gets shorter rather than starting below zero.
    return ClipRange{.startMs = std::max<qint64>(0, videoPositionMs - highlightMarginMs),
                     .endMs = videoPositionMs + highlightMarginMs};
}

ClipRange clampedToDuration(ClipRange clip, qint64 durationMs)
{
    // A duration of zero or less sets no limit.
    if (durationMs > 0)
        clip.endMs = std::min(clip.endMs, durationMs);
    return clip;
}

QList<MatchEvent> eventsWithVideoPosition(const QList<MatchEvent>& events)
{
    QList<MatchEvent> kept;
    for (const MatchEvent& event : events) {
        if (event.videoPositionMs)
            kept.append(event);
    }
    return kept;
}

std::optional<QList<MatchEvent>> periodRecapEvents(const QList<MatchEvent>& events)
{
    const QList<QList<MatchEvent>> periods = splitIntoPeriods(events);
    // No value means there are fewer than two periods; an empty list means the period had no
    // matching events.
    if (periods.size() < 2)
        return std::nullopt;
    QList<MatchEvent> kept;
    for (const MatchEvent& event : periods.at(periods.size() - 2)) {
        const bool goalConceded = event.team == keys::away && event.actionTitle.startsWith(keys::goal);
        const bool ownTurnover = event.team == keys::home && event.actionTitle.startsWith(keys::turnover);
        if (goalConceded || ownTurnover)
            kept.append(event);
    }
    // Drops the earliest entries in list order.
    if (kept.size() > recapMaxEvents)
        kept = kept.mid(kept.size() - recapMaxEvents);
    return kept;
}

} // namespace kelvoran
