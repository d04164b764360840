/*
 * Places the window on the primary screen, then installs the view whose queued start finds the
 * platform services registered.
 */
#include "main_window.h"

#include <QGuiApplication>
#include <QScreen>

#include "app_view_controller.h"
#include "register_platform_services.h"

#include <platform/service_registry.h>

namespace kelvoran::host {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Kelvoran"));
    setMinimumSize(480, 400);
    // The window's own initial frame: 1280 x 800 centred, shrunk to fit smaller screens.
    QRect frame(0, 0, 1280, 800);
    // An available area of 1366 x 728 gives a 1280 x 728 frame; without a screen it stays 1280 x
    // 800 at the origin.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        frame.setSize(frame.size().boundedTo(available.size()));
        frame.moveCenter(available.center());
    }
    setGeometry(frame);
}

void MainWindow::installContent()
{
    auto* controller = new AppViewController();
    const QRect frame = geometry();
    setCentralWidget(controller);
    setGeometry(frame);
    viewController_ = controller;
    // Must run before control returns to the event loop, where the view's zero-delay timer fires.
    registerPlatformServices(ServiceRegistry::instance());
}

} // namespace kelvoran::host
