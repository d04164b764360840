#pragma once

#include <QList>
#include <QString>

#include <chrono>
#include <exception>
#include <optional>

#include "kelvoran_app_export.h"
#include "platform/media_services.h"

// The rules of the camera source: which camera is opened, what the user reads when it fails,
// where a recording is kept and where in it the match stands.
namespace kelvoran::camera {

// The first camera whose lens faces back, else the first camera; none for an empty list.
KELVORAN_APP_EXPORT std::optional<CameraDescription> preferredCamera(const QList<CameraDescription>& cameras);

// The user's message for a failure of the camera or of anything around it.
KELVORAN_APP_EXPORT QString describeCameraError(const std::exception& error);

// "recordings" inside the data folder, and the name of a copy made at that moment.
KELVORAN_APP_EXPORT QString recordingsDir(const QString& dataDir);
KELVORAN_APP_EXPORT QString recordingFileName(qint64 epochMs);

// The recording's position at `nowMs`: the time since it started without the time it was
// paused. During a pause the position stays where the recording stopped, so an event noted
// then points at the last picture filmed, not into what will be filmed after the restart.
struct RecordingTimes {
    qint64 startedAt = 0;
    std::chrono::milliseconds pausedTotal{0};
    // The start of the current pause, when the recording is paused.
    std::optional<qint64> pausedAt;
};
KELVORAN_APP_EXPORT qint64 recordingPositionMs(const RecordingTimes& times, qint64 nowMs);

} // namespace kelvoran::camera
