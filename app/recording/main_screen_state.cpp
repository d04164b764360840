#include "recording/main_screen_state.h"

#include <QDebug>
#include <QDir>
#include <QWidget>

#include "core/data_folder.h"
#include "platform/services.h"

#include <QCoro/QCoroTimer>

namespace kelvoran {

MainScreenState::MainScreenState(QObject* parent) : QObject(parent) {}

MainScreenState::~MainScreenState()
{
    dispose();
}

void MainScreenState::attachView(QWidget* view)
{
    view_ = view;
}

void MainScreenState::initState()
{
    // Not awaited: the first frame (the setup screen) is built at once while the folder
    // query runs.
    [](MainScreenState* self) -> QCoro::Task<> {
        QPointer<MainScreenState> guard(self);
        try {
            co_await self->startup();
        } catch (const std::exception& error) {
            // Creating the data folder failed: start-up stops there.
            qWarning().noquote() << QStringLiteral("D\u00e9marrage interrompu : ") << QString::fromStdString(error.what());
        }
        if (guard)
            Q_EMIT guard->startupFinished();
    }(this);
}

QCoro::Task<> MainScreenState::startup()
{
    QPointer<MainScreenState> guard(this);
    co_await initAppDir();
    if (!guard)
        co_return;
    loadRememberedHomeName();
    loadCustomActions();
    loadSequenceLabels();
    if (mounted())
        rebuild();
    // After the next frame: the recovery offer, then the hint when no match was resumed.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!guard)
        co_return;
    co_await checkForRecovery();
    if (guard && mounted() && !isMatchStarted)
        co_await showVideoAttachHint();
}

QCoro::Task<> MainScreenState::initAppDir()
{
    QString base;
    try {
        base = co_await requireService<StandardFolders>().applicationSupportDirectory();
    } catch (const std::exception&) {
        base.clear();
    }
    if (base.isEmpty())
        base = QDir::tempPath();
    appDataDirectory = prepareDataFolder(base, homeFromEnvironment());
}

QString MainScreenState::appDataDir() const
{
    return appDataDirectory.value_or(QDir::tempPath());
}

void MainScreenState::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    videoController.reset();
    // The text fields and scroll positions are plain members released with the object.
    closeYoutubePlayer();
    if (clockTimer)
        clockTimer->stop();
    clockTimer.reset();
    if (libraryAutosaveTimer)
        libraryAutosaveTimer->stop();
    libraryAutosaveTimer.reset();
    if (isCameraRecording && cameraController) {
        try {
            cameraController->stopVideoRecording();
        } catch (...) {
        }
    }
    cameraController.reset();
}

} // namespace kelvoran
