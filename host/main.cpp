#include <QApplication>
#include <QDebug>
#include <QMessageBox>
#include <QTimer>

#include <memory>

#include "main_window.h"
#include "services/qt_standard_folders.h"

#include <app_theme.h>
#include <core/data_folder.h>
#include <ui/app_dialog.h>

namespace {

// Tests of the whole program close its windows as a user would; the offscreen platform they
// run on has no window manager to do it from outside. What was still asked of the user is
// written out, so that such a test can tell which dialog the program showed.
void closeAfterTestDelay(QWidget& window)
{
    const int closeAfterMs = qEnvironmentVariableIntValue("KELVORAN_TEST_CLOSE_AFTER_MS");
    if (closeAfterMs <= 0)
        return;
    QTimer::singleShot(closeAfterMs, &window, [&window] {
        for (const kelvoran::AppDialog* dialog : kelvoran::AppDialog::openDialogs())
            qInfo().noquote() << QStringLiteral("Fermeture avec le dialogue ouvert : ") + dialog->title();
        window.close();
    });
}

// Another copy works on the data folder. Started anyway, this one would offer that copy's running
// match as interrupted and then write the same files: it says so and ends, having read and
// written nothing there.
int refuseSecondCopy(QApplication& app, const QString& dataFolder)
{
    const QString text = QStringLiteral("Kelvoran est d\u00e9j\u00e0 ouvert.");
    const QString detail = QStringLiteral("Une autre fen\u00eatre de Kelvoran enregistre d\u00e9j\u00e0 tes matchs dans ") + dataFolder
                           + QStringLiteral(". Continue dans cette fen\u00eatre\u00a0: une seule \u00e0 la fois peut les "
                                            "enregistrer, sinon chacune effacerait le travail de l'autre.");
    qWarning().noquote() << text << detail;
    kelvoran::AppTheme::apply(app);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Kelvoran"), text);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(detail);
    box.addButton(QStringLiteral("Fermer"), QMessageBox::AcceptRole);
    closeAfterTestDelay(box);
    box.exec();
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // The FFmpeg media back end crashes without an audio device; GStreamer reports errors instead.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvoran"));
    QApplication::setOrganizationName(QStringLiteral("Kelvoran"));
    // Closing the main window ends the process.
    QApplication::setQuitOnLastWindowClosed(true);

    // The data folder start-up will choose is locked before anything reads it, for the whole run.
    std::unique_ptr<kelvoran::DataFolderLock> lock;
    try {
        const QString dataFolder =
            kelvoran::chooseDataFolder(kelvoran::host::QtStandardFolders::supportFolder(), kelvoran::homeFromEnvironment()).folder;
        lock = std::make_unique<kelvoran::DataFolderLock>(dataFolder);
        if (lock->heldElsewhere())
            return refuseSecondCopy(app, dataFolder);
    } catch (const std::exception& error) {
        // No folder can be made: start-up reports it and goes no further than the first screen.
        qWarning().noquote() << QString::fromStdString(error.what());
    }

    kelvoran::host::MainWindow window;
    window.installContent();
    window.show();
    closeAfterTestDelay(window);
    return QApplication::exec();
}
