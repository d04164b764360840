#include <QApplication>
#include <QTimer>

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
    // Tests of the whole program close the window as a user would; the offscreen platform they
    // run on has no window manager to do it from outside.
    if (const int closeAfterMs = qEnvironmentVariableIntValue("KELVORAN_TEST_CLOSE_AFTER_MS"); closeAfterMs > 0)
        QTimer::singleShot(closeAfterMs, &window, &QWidget::close);
    return QApplication::exec();
}
