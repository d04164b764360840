#include "recording/main_screen_state.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>

#include "core/capabilities.h"
#include "core/file_copy.h"
#include "core/file_io.h"
#include "platform/services.h"
#include "video/bounded_wait.h"
#include "video/camera_rules.h"

namespace kelvoran {

namespace {

const QString notSavedText = QStringLiteral("Vid\u00e9o non sauvegard\u00e9e : ");

QCoro::Task<> releaseDetached(std::unique_ptr<CameraController> controller, bool stopRecording)
{
    if (!controller)
        co_return;
    if (stopRecording) {
        try {
            (void)co_await controller->stopVideoRecording();
        } catch (...) {
            // The recording of a screen that is going away is not kept.
        }
    }
    try {
        co_await controller->release();
    } catch (...) {
    }
}

// The copy's path: the moment of the copy, moved on by a millisecond while taken.
QString newRecordingPath(const QString& folder)
{
    qint64 stamp = QDateTime::currentMSecsSinceEpoch();
    QString path = folder + u'/' + camera::recordingFileName(stamp);
    while (QFile::exists(path))
        path = folder + u'/' + camera::recordingFileName(++stamp);
    return path;
}

} // namespace

void MainScreenState::releaseCameraDetached(std::unique_ptr<CameraController> controller, bool stopRecording)
{
    releaseDetached(std::move(controller), stopRecording);
}

QCoro::Task<> MainScreenState::initCamera()
{
    if (!capabilities::cameraRecordingEnabled() || isCameraInitializing || cameraController)
        co_return;
    QPointer<MainScreenState> self(this);
    isCameraInitializing = true;
    cameraError.reset();
    rebuild();

    std::unique_ptr<CameraController> controller;
    std::optional<QString> failure;
    try {
        CameraService& service = requireService<CameraService>();
        QList<CameraDescription> found = co_await service.availableCameras();
        if (!self)
            co_return;
        cameras = found;
        const std::optional<CameraDescription> chosen = camera::preferredCamera(cameras);
        if (!chosen)
            throw CameraFailure(QStringLiteral("no_camera"), QStringLiteral("Aucune cam\u00e9ra d\u00e9tect\u00e9e."));
        controller = service.createController(*chosen, CameraResolutionPreset::High, true);
        if (!controller)
            throw std::runtime_error("la cam\u00e9ra n'a pas pu \u00eatre ouverte.");
        const bool inTime = co_await awaitWithin(controller->initialize(), videoTimings.loadLimit);
        if (!self)
            co_return;
        if (!inTime)
            throw std::runtime_error("la cam\u00e9ra n'a pas r\u00e9pondu \u00e0 temps.");
    } catch (const std::exception& error) {
        failure = camera::describeCameraError(error);
    }
    if (!self)
        co_return;
    isCameraInitializing = false;
    if (failure) {
        // The half-opened camera goes with the failure.
        controller.reset();
        cameraError = failure;
        rebuild();
        co_return;
    }
    if (!mounted() || disposed_) {
        releaseCameraDetached(std::move(controller), false);
        co_return;
    }
    cameraController = std::move(controller);
    rebuild();
}

QCoro::Task<> MainScreenState::startCameraRecording()
{
    if (!capabilities::cameraRecordingEnabled() || !cameraController || !cameraController->isInitialized()
        || isCameraRecording || cameraStarting_ || cameraHandingOff_)
        co_return;
    QPointer<MainScreenState> self(this);
    QPointer<CameraController> started(cameraController.get());
    cameraStarting_ = true;
    std::optional<QString> failure;
    try {
        co_await started->startVideoRecording();
    } catch (const std::exception& error) {
        failure = camera::describeCameraError(error);
    }
    if (!self)
        co_return;
    cameraStarting_ = false;
    if (failure) {
        cameraError = failure;
        rebuild();
        co_return;
    }
    // The camera was released meanwhile: what it recorded went with it.
    if (!started || started.data() != cameraController.get())
        co_return;
    isCameraRecording = true;
    isCameraPaused = false;
    recordingStartedAt = recordingClockMs();
    recordingPausedAt.reset();
    recordingPausedTotal = std::chrono::milliseconds(0);
    rebuild();
    persistState();
}

QCoro::Task<> MainScreenState::stopCameraRecordingAndHandoff()
{
    if (cameraHandingOff_)
        co_return;
    QPointer<MainScreenState> self(this);
    quint64 generation = 0;
    std::optional<QString> temporary;
    {
        // The stop holds the match: a clock tap meanwhile would pause a camera that is
        // stopping. The copy that follows does not, so the match goes on while it runs.
        std::optional<MatchOperation> operation = beginMatchOperation();
        if (!operation)
            co_return;
        generation = matchGeneration();
        temporary = co_await stopRecordingForHandOff();
    }
    if (!self || !temporary)
        co_return;
    co_await keepStoppedRecording(*temporary, generation);
}

// The caller holds the match for the whole hand-off: the end of the match saves after it.
QCoro::Task<> MainScreenState::handOffCameraRecording(const MatchOperation& /*operation*/)
{
    QPointer<MainScreenState> self(this);
    const quint64 generation = matchGeneration();
    const std::optional<QString> temporary = co_await stopRecordingForHandOff();
    if (!self || !temporary)
        co_return;
    co_await keepStoppedRecording(*temporary, generation);
}

QCoro::Task<std::optional<QString>> MainScreenState::stopRecordingForHandOff()
{
    if (!capabilities::cameraRecordingEnabled() || !cameraController || !isCameraRecording || cameraHandingOff_)
        co_return std::nullopt;
    QPointer<MainScreenState> self(this);
    cameraHandingOff_ = true;

    QString temporary;
    std::optional<QString> failure;
    try {
        temporary = co_await cameraController->stopVideoRecording();
    } catch (const std::exception& error) {
        failure = camera::describeCameraError(error);
    }
    if (!self)
        co_return std::nullopt;
    isCameraRecording = false;
    isCameraPaused = false;
    if (failure) {
        cameraHandingOff_ = false;
        cameraError = failure;
        rebuild();
        Q_EMIT cameraHandOffEnded();
        co_return std::nullopt;
    }
    rebuild();
    co_return temporary;
}

QCoro::Task<> MainScreenState::keepStoppedRecording(QString temporary, quint64 generation)
{
    QPointer<MainScreenState> self(this);
    // However it ends, the camera may record again and a waiting end of match goes on.
    const auto ended = qScopeGuard([self] {
        if (!self)
            return;
        self->cameraHandingOff_ = false;
        self->rebuild();
        Q_EMIT self->cameraHandOffEnded();
    });

    const QString folder = camera::recordingsDir(appDataDir());
    QString copy;
    std::optional<QString> copyFailure;
    try {
        if (!QDir().mkpath(folder))
            throw FileError("impossible de cr\u00e9er le dossier " + folder.toStdString());
        copy = newRecordingPath(folder);
        co_await copyFileInSteps(temporary, copy);
    } catch (const std::exception& error) {
        copyFailure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (copyFailure) {
        // The camera stays open and the temporary file where the camera left it.
        if (mounted())
            showSnackbar({.text = QStringLiteral("\u26A0\uFE0F ") + notSavedText + *copyFailure,
                          .background = snackbarColors::errorRed,
                          .duration = std::chrono::milliseconds(4000)});
        cameraError = notSavedText + *copyFailure;
        rebuild();
        co_return;
    }
    // The copy is what the match keeps; a temporary file left behind costs only space.
    QFile::remove(temporary);

    co_await disposeCamera();
    // The recording becomes the video of the match it filmed, never of one put in its place.
    if (!self || matchGeneration() != generation)
        co_return;
    isCameraMode = false;
    isLiveMode = false;
    isYoutubeMode = false;
    rebuild();
    co_await initVideo(copy);
    if (!self || matchGeneration() != generation)
        co_return;
    saveCurrentMatchToLibrary(true);
    persistState();
}

QCoro::Task<> MainScreenState::disposeCamera()
{
    std::unique_ptr<CameraController> old = std::move(cameraController);
    if (!old)
        co_return;
    try {
        co_await old->release();
    } catch (...) {
        // A camera that fails to let go is dropped all the same.
    }
}

} // namespace kelvoran
