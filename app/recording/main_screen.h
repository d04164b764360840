#pragma once

#include <QWidget>

#include <memory>

#include "kelvoran_app_export.h"

class QLabel;

namespace kelvoran {

class MainScreenState;
class SnackbarHost;

// The single working screen: built from MainScreenState, refreshed on its changed() signal.
class KELVORAN_APP_EXPORT MainScreen : public QWidget {
    Q_OBJECT
public:
    explicit MainScreen(QWidget* parent = nullptr);
    ~MainScreen() override;

    [[nodiscard]] MainScreenState& state() const { return *state_; }
    [[nodiscard]] SnackbarHost* snackbars() const { return snackbars_; }

private:
    void refresh();

    std::unique_ptr<MainScreenState> state_;
    QLabel* body_;
    SnackbarHost* snackbars_ = nullptr;
};

} // namespace kelvoran
