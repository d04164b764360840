#pragma once

#include <QFrame>

#include "kelvoran_app_export.h"

class QPushButton;
class QToolButton;

namespace kelvoran {

class MainScreenState;

// Under the setup screen: the match library, the import of a received match and the launch.
class KELVORAN_APP_EXPORT IdleBottomBar : public QFrame {
    Q_OBJECT
public:
    explicit IdleBottomBar(MainScreenState& state, QWidget* parent = nullptr);

    [[nodiscard]] QPushButton* launchButton() const { return launch_; }

private:
    MainScreenState& state_;
    QPushButton* launch_;
};

} // namespace kelvoran
