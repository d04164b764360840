/*
 * Writes new video positions, anchors and times into stored events, then calls rebuild and
 * persistState. Setting or clearing an anchor also recalculates positions over the event list,
 * while adjusting one event's time leaves the others alone.
 */
#include "recording/main_screen_state.h"

#include "video/video_sync.h"

namespace kelvoran {

void MainScreenState::recalibrateVideoPositions()
{
    database.edit([this](QList<MatchEvent>& events) {
        recalibrateEventPositions(events, videoOffsetSeconds, matchStartWallClockMs);
    });
}

void MainScreenState::setVideoSyncAnchor(const MatchEvent& event, std::optional<qint64> positionMs)
{
    // The lambda copies its arguments, so the whole call can be repeated after the caller's event
    // is gone; true means this run must stop here.
    if (deferWhileBusy([this, event, positionMs] { setVideoSyncAnchor(event, positionMs); }))
        return;
    storeVideoSyncAnchor(event, positionMs);
}

// Does not defer by itself, unlike setVideoSyncAnchor. False means the event is not stored and
// nothing was changed.
bool MainScreenState::storeVideoSyncAnchor(const MatchEvent& event, std::optional<qint64> positionMs)
{
    const qsizetype index = database.indexOfStored(event);
    if (index < 0)
        return false;
    database.replace(index, database.at(index).copyWith({.videoPositionMs = positionMs, .videoSyncAnchor = true}));
    // The anchor has to be in the database first, because the recalculation works on the stored
    // events.
    recalibrateVideoPositions();
    rebuild();
    persistState();
    return true;
}

void MainScreenState::clearVideoSyncAnchor(const MatchEvent& event)
{
    if (deferWhileBusy([this, event] { clearVideoSyncAnchor(event); }))
        return;
    const qsizetype index = database.indexOfStored(event);
    if (index < 0)
        return;
    database.replace(index, database.at(index).copyWith({.clearVideoSyncAnchor = true}));
    recalibrateVideoPositions();
    rebuild();
    persistState();
}

void MainScreenState::adjustEventTime(const MatchEvent& event, std::chrono::milliseconds matchTime,
                                      std::optional<qint64> videoPositionMs)
{
    if (deferWhileBusy([this, event, matchTime, videoPositionMs] { adjustEventTime(event, matchTime, videoPositionMs); }))
        return;
    const qsizetype index = database.indexOfStored(event);
    if (index < 0)
        return;
    database.replace(index, database.at(index).copyWith({.timestamp = matchTime, .videoPositionMs = videoPositionMs}));
    rebuild();
    persistState();
}

} // namespace kelvoran
