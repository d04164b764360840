#include "recording/main_screen_state.h"

#include <QDebug>
#include <QDir>
#include <QWidget>

#include "core/data_folder.h"
#include "core/file_io.h"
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
    const DataFolderChoice choice = chooseDataFolder(base, homeFromEnvironment());
    appDataDirectory = choice.folder;
    // Something else stands where the folder should be: the app falls back to the temporary
    // folder, as when the platform has no support folder. The user must know, since a temporary
    // folder may be emptied and the usual one holds the earlier matches.
    if (choice.unusableTarget)
        showPersistentFailure(QStringLiteral("\u274C Le dossier des donn\u00e9es ") + *choice.unusableTarget
                              + QStringLiteral(" est inutilisable. Tes matchs sont enregistr\u00e9s "
                                               "dans ")
                              + *appDataDirectory
                              + QStringLiteral(", un dossier temporaire qui peut \u00eatre vid\u00e9 au red\u00e9marrage."));
    // What writes interrupted by a crash left behind.
    for (const QString& folder : {*appDataDirectory, *appDataDirectory + QStringLiteral("/saved_matches")})
        removeStaleTemporaryFiles(folder);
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
    // The last change of the match reaches the disk before the process may end.
    flushAutosave();
    videoController.reset();
    // The text fields and scroll positions are plain members released with the object.
    closeYoutubePlayer();
    if (clockTimer)
        clockTimer->stop();
    clockTimer.reset();
    if (libraryAutosaveTimer)
        libraryAutosaveTimer->stop();
    libraryAutosaveTimer.reset();
    // A running recording is stopped without waiting and not copied; the camera is kept alive
    // until it has let go.
    releaseCameraDetached(std::move(cameraController), isCameraRecording);
}

} // namespace kelvoran
