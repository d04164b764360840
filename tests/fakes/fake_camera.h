#pragma once

// A fake camera service. Its controllers open, record, pause and stop as configured; a stop
// hands back a copy of a given video file as the recording's temporary file, so the main
// player can really open what was handed off. The preview paints one flat colour.

#include <QColor>
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "core/capabilities.h"
#include "platform/media_services.h"

namespace kelvoran::testing {

// Switches the camera capability on for one test.
struct CameraCapabilityOn {
    CameraCapabilityOn() { capabilities::enableCameraRecordingForTests(true); }
    ~CameraCapabilityOn() { capabilities::enableCameraRecordingForTests(false); }
    CameraCapabilityOn(const CameraCapabilityOn&) = delete;
    CameraCapabilityOn& operator=(const CameraCapabilityOn&) = delete;
};

// What the fake camera does and what was asked of it; shared by the service and its
// controllers, and kept by the test.
struct FakeCameraScript {
    QList<CameraDescription> cameras{{QStringLiteral("Arri\u00e8re"), CameraLensDirection::Back}};
    std::optional<CameraFailure> listFailure;
    std::optional<CameraFailure> initFailure;
    bool initHangs = false;
    std::optional<CameraFailure> startFailure;
    std::optional<CameraFailure> stopFailure;
    // The stop copies this file to `recordedFile` and answers with that path.
    QString sourceVideo;
    QString recordedFile;
    // Bytes added to the recorded file as one empty MP4 box, so that copying it takes a while.
    qint64 recordedPadding = 0;
    double aspectRatio = 16.0 / 9.0;

    // What the controllers were asked.
    std::optional<CameraDescription> opened;
    std::optional<CameraResolutionPreset> preset;
    std::optional<bool> audio;
    QStringList calls;
    int liveControllers = 0;
};

class FakeCameraPreview : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0x3E, 0x6B, 0x48)); }
};

class FakeCameraController : public CameraController {
public:
    explicit FakeCameraController(FakeCameraScript& script) : script_(script) { ++script_.liveControllers; }
    ~FakeCameraController() override { --script_.liveControllers; }

    QCoro::Task<> initialize() override
    {
        QPointer<FakeCameraController> self(this);
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (!self)
            co_return;
        script_.calls.append(QStringLiteral("initialize"));
        if (script_.initHangs) {
            co_await qCoro(this, &QObject::objectNameChanged);
            co_return;
        }
        if (script_.initFailure)
            throw *script_.initFailure;
        initialized_ = true;
    }
    [[nodiscard]] bool isInitialized() const override { return initialized_; }
    [[nodiscard]] double aspectRatio() const override { return script_.aspectRatio; }
    [[nodiscard]] QWidget* createPreview(QWidget* parent) override { return new FakeCameraPreview(parent); }
    QCoro::Task<> startVideoRecording() override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        script_.calls.append(QStringLiteral("start"));
        if (script_.startFailure)
            throw *script_.startFailure;
    }
    void pauseVideoRecording() override { script_.calls.append(QStringLiteral("pause")); }
    void resumeVideoRecording() override { script_.calls.append(QStringLiteral("resume")); }
    QCoro::Task<QString> stopVideoRecording() override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        script_.calls.append(QStringLiteral("stop"));
        if (script_.stopFailure)
            throw *script_.stopFailure;
        QFile::remove(script_.recordedFile);
        if (!QFile::copy(script_.sourceVideo, script_.recordedFile))
            throw CameraFailure(QStringLiteral("recording_lost"));
        if (script_.recordedPadding >= 8) {
            QFile file(script_.recordedFile);
            if (!file.open(QIODevice::Append))
                throw CameraFailure(QStringLiteral("recording_lost"));
            const auto size = quint32(script_.recordedPadding);
            const char header[8] = {char(size >> 24), char(size >> 16), char(size >> 8), char(size), 'f', 'r', 'e', 'e'};
            file.write(header, 8);
            const QByteArray zeros(1 << 20, '\0');
            for (qint64 left = script_.recordedPadding - 8; left > 0; left -= zeros.size())
                file.write(zeros.constData(), std::min<qint64>(left, zeros.size()));
        }
        // A copy: QCoro's return would move the path out of the script.
        co_return QString(script_.recordedFile);
    }
    QCoro::Task<> release() override
    {
        script_.calls.append(QStringLiteral("release"));
        co_return;
    }

private:
    FakeCameraScript& script_;
    bool initialized_ = false;
};

class FakeCameraService : public CameraService {
public:
    explicit FakeCameraService(FakeCameraScript& script) : script_(script) {}
    QCoro::Task<QList<CameraDescription>> availableCameras() override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (script_.listFailure)
            throw *script_.listFailure;
        co_return QList<CameraDescription>(script_.cameras);
    }
    std::unique_ptr<CameraController> createController(const CameraDescription& camera, CameraResolutionPreset preset,
                                                       bool enableAudio) override
    {
        script_.opened = camera;
        script_.preset = preset;
        script_.audio = enableAudio;
        return std::make_unique<FakeCameraController>(script_);
    }

private:
    FakeCameraScript& script_;
};

} // namespace kelvoran::testing
