#pragma once

#include <QMainWindow>

namespace kelvoran::host {

class AppViewController;

// The single main window. Its initial frame and title are its own; installing the application
// view must not change its size or position.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Creates the view that runs the application logic, makes it the window's content and
    // registers the platform services.
    void installContent();

    [[nodiscard]] AppViewController* viewController() const { return viewController_; }

private:
    AppViewController* viewController_ = nullptr;
};

} // namespace kelvoran::host
