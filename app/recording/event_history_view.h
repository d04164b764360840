#pragma once

#include <QWidget>

#include "kelvoran_app_export.h"

class QLabel;

namespace kelvoran {

class MainScreenState;

// The history of the recorded events under the video, newest first, with its header.
class KELVORAN_APP_EXPORT EventHistoryView : public QWidget {
    Q_OBJECT
public:
    explicit EventHistoryView(MainScreenState& state, QWidget* parent = nullptr);
    void refresh();

private:
    MainScreenState& state_;
    QLabel* label_;
};

} // namespace kelvoran
