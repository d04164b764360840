#pragma once

#include <QWidget>

#include "kelvoran_app_export.h"

class QLabel;

namespace kelvoran {

class MainScreenState;

// The recording panel of one team, beside the video.
class KELVORAN_APP_EXPORT TeamPanel : public QWidget {
    Q_OBJECT
public:
    TeamPanel(MainScreenState& state, bool isHome, QWidget* parent = nullptr);
    void refresh();

private:
    MainScreenState& state_;
    bool isHome_;
    QLabel* label_;
};

} // namespace kelvoran
