#pragma once

#include <QObject>
#include <QString>

#include "kelvoran_app_export.h"

// Players and the camera owned by the main screen state. The match video work gives them
// their operations; the state only needs to own and release them.
namespace kelvoran {

// A file or network (HLS) video player.
class KELVORAN_APP_EXPORT VideoPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~VideoPlayer() override;
};

// The embedded YouTube player.
class KELVORAN_APP_EXPORT YoutubePlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~YoutubePlayer() override;
    // Closes the player's page; called once when its owner is released.
    virtual void close() {}
};

// A camera with preview and recording; never present on this platform.
class KELVORAN_APP_EXPORT CameraController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~CameraController() override;
    virtual void stopVideoRecording() {}
    // The match clock pauses and resumes a running recording with itself; may throw.
    virtual void pauseVideoRecording() {}
    virtual void resumeVideoRecording() {}
};

struct CameraDescription {
    QString name;
};

} // namespace kelvoran
