/*
 * Runs the match clock and records the breaks that stop it. A one-second timer feeds matchDuration
 * while the clock runs, and each start or stop also resumes or pauses the recording when the
 * camera is the source. Half-time and time-out stop a running clock, then append an event stamped
 * with matchDuration. The user-facing calls ask deferWhileBusy() first and change nothing when it
 * returns true; switchClock() does its work without that check.
 */
#include "recording/main_screen_state.h"

#include <QDateTime>

#include "core/capabilities.h"
#include "match/action_keys.h"
#include "recording/clock_rules.h"

namespace kelvoran {

namespace {

// The controller test matters to switchClock(), which dereferences cameraController on the
// strength of this answer alone.
bool cameraIsSource(const MainScreenState& state)
{
    return capabilities::cameraRecordingEnabled() && state.isCameraMode && state.cameraController != nullptr;
}

} // namespace

void MainScreenState::toggleTimer()
{
    if (deferWhileBusy([this] { toggleTimer(); }))
        return;
    switchClock();
}

void MainScreenState::switchClock()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (!isClockRunning) {
        // Set at the first start only, so a restart after a break keeps the original start time;
        // resetMatch() clears it.
        if (!matchStartWallClockMs)
            matchStartWallClockMs = now;
        // Ticks are counted, not measured: each adds one second, and the part of a second
        // run since the last tick is dropped at the stop.
        clockTimer = std::make_unique<QTimer>();
        // A coarse timer may fire up to 5 % early, and every early tick is a second the
        // match clock gains on the real one.
        clockTimer->setTimerType(Qt::PreciseTimer);
        clockTimer->setInterval(1000);
        connect(clockTimer.get(), &QTimer::timeout, this, &MainScreenState::clockTick);
        clockTimer->start();
        if (cameraIsSource(*this) && isCameraRecording && isCameraPaused) {
            try {
                cameraController->resumeVideoRecording();
            } catch (const std::exception&) {
                // The clock starts whatever the camera says.
            }
            // Adds the length of the pause just ended: paused at 60000 and resumed at 75000 on
            // recordingClockMs(), it adds 15000 ms.
            if (recordingPausedAt)
                recordingPausedTotal += std::chrono::milliseconds(recordingClockMs() - *recordingPausedAt);
            isCameraPaused = false;
        }
        isClockRunning = true;
        rebuild();
        persistState();
        return;
    }

    if (clockTimer)
        clockTimer->stop();
    clockTimer.reset();
    if (cameraIsSource(*this) && isCameraRecording && !isCameraPaused) {
        isCameraPaused = true;
        recordingPausedAt = recordingClockMs();
        try {
            cameraController->pauseVideoRecording();
        } catch (const std::exception&) {
            // The clock stops whatever the camera says.
        }
    }
    isClockRunning = false;
    rebuild();
    persistState();
}

void MainScreenState::clockTick()
{
    matchDuration += std::chrono::seconds(1);
    rebuild();
}

void MainScreenState::triggerHalfTime()
{
    if (deferWhileBusy([this] { triggerHalfTime(); }))
        return;
    // switchClock() is a toggle, so a clock that already stands must be left alone or this call
    // would start it.
    if (isClockRunning)
        switchClock();
    const int lengthMinutes = periodLengthMinutes(halfDurationField.text());
    // Read before the append, so the title and clockAfterBreak() both work from the number of
    // breaks before this one.
    const int breaksBefore = periodBreaksSoFar();

    MatchEvent event;
    event.timestamp = matchDuration;
    event.team = keys::referee;
    event.playerNumber = 0;
    event.actionTitle = periodBreakTitle(breaksBefore);
    event.videoPositionMs = currentVideoPositionMs();
    event.capturedAt = QDateTime::currentMSecsSinceEpoch();
    database.append(event);
    matchDuration = clockAfterBreak(breaksBefore, lengthMinutes);
    rebuild();
    persistState();
}

// Unlike half-time, this leaves matchDuration as it is: a time-out taken at 12:30 resumes at
// 12:30.
void MainScreenState::triggerTimeOut(bool isHome)
{
    if (deferWhileBusy([this, isHome] { triggerTimeOut(isHome); }))
        return;
    if (isClockRunning)
        switchClock();
    MatchEvent event;
    event.timestamp = matchDuration;
    event.team = isHome ? keys::home : keys::away;
    event.playerNumber = 0;
    event.actionTitle = keys::timeOut;
    event.videoPositionMs = currentVideoPositionMs();
    event.capturedAt = QDateTime::currentMSecsSinceEpoch();
    database.append(event);
    rebuild();
    persistState();
}

int MainScreenState::periodBreaksSoFar() const
{
    return database.periodBreakCount();
}

QString MainScreenState::periodBreakButtonLabel() const
{
    return periodBreakLabel(periodsCount, periodBreaksSoFar());
}

bool MainScreenState::periodBreakAvailable() const
{
    // The namespace is required: inside the class the bare name finds this member, which takes no
    // arguments.
    return kelvoran::periodBreakAvailable(periodsCount, periodBreaksSoFar());
}

} // namespace kelvoran
