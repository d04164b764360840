#include "recording/main_screen_state.h"

namespace kelvoran {

// The match video work fills these in; until then there is no video source, so nothing can
// be sought or positioned.

QCoro::Task<> MainScreenState::showVideoAttachHint()
{
    co_return;
}

std::optional<qint64> MainScreenState::currentVideoPositionMs() const
{
    return std::nullopt;
}

bool MainScreenState::videoSeekAvailable() const
{
    return false;
}

void MainScreenState::seekToEvent(const MatchEvent&) {}

void MainScreenState::toggleVideoPlayback() {}

void MainScreenState::rewindVideo10s() {}

void MainScreenState::stepVideo(qint64) {}

void MainScreenState::openFullscreenVideo() {}

void MainScreenState::recalibrateVideoPositions() {}

void MainScreenState::setVideoSyncAnchor(const MatchEvent&, std::optional<qint64>) {}

void MainScreenState::clearVideoSyncAnchor(const MatchEvent&) {}

void MainScreenState::adjustEventTime(const MatchEvent&, std::chrono::milliseconds, std::optional<qint64>) {}

QCoro::Task<> MainScreenState::initVideo(std::optional<QString>)
{
    co_return;
}

QCoro::Task<> MainScreenState::initYoutube()
{
    co_return;
}

QCoro::Task<> MainScreenState::showAssociateVideoDialog()
{
    co_return;
}

QCoro::Task<> MainScreenState::playHalfTimeRecap()
{
    co_return;
}

QCoro::Task<> MainScreenState::playHighlights(QList<MatchEvent>)
{
    co_return;
}

QCoro::Task<> MainScreenState::stopCameraRecordingAndHandoff()
{
    co_return;
}

bool MainScreenState::handleVideoSeekKey(int, Qt::KeyboardModifiers)
{
    return false;
}

} // namespace kelvoran
