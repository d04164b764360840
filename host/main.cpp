#include <QApplication>

#include "main_window.h"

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

    kelvoran::host::MainWindow window;
    window.installContent();
    window.show();
    return QApplication::exec();
}
