#include "main_window.h"

#include "app_view_controller.h"
#include "register_generated_plugins.h"

#include <platform/service_registry.h>

namespace kelvoran::host {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Kelvoran"));
    setGeometry(80, 60, 1280, 800);
    setMinimumSize(480, 400);
}

void MainWindow::installContent()
{
    auto* controller = new AppViewController();
    const QRect frame = geometry();
    setCentralWidget(controller);
    setGeometry(frame);
    viewController_ = controller;
    registerGeneratedPlugins(ServiceRegistry::instance());
}

} // namespace kelvoran::host
