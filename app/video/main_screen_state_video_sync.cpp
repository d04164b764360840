#include "recording/main_screen_state.h"

#include "video/video_sync.h"

namespace kelvoran {

namespace {

// The index of this very event object in the list (not of an equal one), or -1.
qsizetype indexByIdentity(const QList<MatchEvent>& events, const MatchEvent& event)
{
    for (qsizetype i = 0; i < events.size(); ++i) {
        if (&events.at(i) == &event)
            return i;
    }
    return -1;
}

} // namespace

void MainScreenState::recalibrateVideoPositions()
{
    database.edit([this](QList<MatchEvent>& events) {
        recalibrateEventPositions(events, videoOffsetSeconds, matchStartWallClockMs);
    });
}

void MainScreenState::setVideoSyncAnchor(const MatchEvent& event, std::optional<qint64> positionMs)
{
    if (deferWhileBusy([this, event, positionMs] { setVideoSyncAnchor(event, positionMs); }))
        return;
    const qsizetype index = indexByIdentity(database, event);
    if (index < 0)
        return;
    database.replace(index, database.at(index).copyWith({.videoPositionMs = positionMs, .videoSyncAnchor = true}));
    recalibrateVideoPositions();
    rebuild();
    persistState();
}

void MainScreenState::clearVideoSyncAnchor(const MatchEvent& event)
{
    if (deferWhileBusy([this, event] { clearVideoSyncAnchor(event); }))
        return;
    const qsizetype index = indexByIdentity(database, event);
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
    const qsizetype index = indexByIdentity(database, event);
    if (index < 0)
        return;
    database.replace(index, database.at(index).copyWith({.timestamp = matchTime, .videoPositionMs = videoPositionMs}));
    rebuild();
    persistState();
}

} // namespace kelvoran
