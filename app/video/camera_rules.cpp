/*
 * Holds stateless helpers for the camera: a choice of device, a mapping from failures to French
 * messages, file naming and the arithmetic of a recording's position.
 */
#include "video/camera_rules.h"

#include <algorithm>

namespace kelvoran::camera {

std::optional<CameraDescription> preferredCamera(const QList<CameraDescription>& cameras)
{
    if (cameras.isEmpty())
        return std::nullopt;
    const auto back = std::find_if(cameras.begin(), cameras.end(), [](const CameraDescription& camera) {
        return camera.lensDirection == CameraLensDirection::Back;
    });
    return back != cameras.end() ? *back : cameras.first();
}

QString describeCameraError(const std::exception& error)
{
    // The cast picks out failures that carry a code; other exceptions fall through to their what()
    // text.
    if (const auto* failure = dynamic_cast<const CameraFailure*>(&error)) {
        const QString& code = failure->code();
        if (code == QLatin1String("CameraAccessDenied") || code == QLatin1String("CameraAccessDeniedWithoutPrompt")
            || code == QLatin1String("CameraAccessRestricted"))
            return QStringLiteral("Acc\u00e8s \u00e0 la cam\u00e9ra refus\u00e9. Active-le dans les r\u00e9glages syst\u00e8me de "
                                  "l'appareil.");
        if (code == QLatin1String("AudioAccessDenied"))
            return QStringLiteral("Acc\u00e8s au microphone refus\u00e9. Active-le dans les r\u00e9glages syst\u00e8me de "
                                  "l'appareil.");
        if (code == QLatin1String("no_camera"))
            return QStringLiteral("Aucune cam\u00e9ra d\u00e9tect\u00e9e sur cet appareil.");
        // An unlisted code still tells the user something: the description if there is one, else
        // the code itself.
        return QStringLiteral("Erreur cam\u00e9ra : ") + failure->description().value_or(code);
    }
    return QStringLiteral("Erreur cam\u00e9ra : ") + QString::fromUtf8(error.what());
}

QString recordingsDir(const QString& dataDir)
{
    return dataDir + QStringLiteral("/recordings");
}

QString recordingFileName(qint64 epochMs)
{
    return QStringLiteral("match_") + QString::number(epochMs) + QStringLiteral(".mp4");
}

qint64 recordingPositionMs(const RecordingTimes& times, qint64 nowMs)
{
    // pausedTotal must leave out the current pause, which is cut off here. Started at 1000, paused
    // 2000 in total, paused again at 8000 and asked at 9500: 8000 - 1000 - 2000 = 5000.
    const qint64 end = times.pausedAt ? std::min(nowMs, *times.pausedAt) : nowMs;
    // A clock set back before the start would give a negative position, so zero is the floor.
    return std::max<qint64>(0, end - times.startedAt - times.pausedTotal.count());
}

} // namespace kelvoran::camera
