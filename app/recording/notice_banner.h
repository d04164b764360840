#pragma once

#include <QFrame>

#include "kelvoran_app_export.h"

class QLabel;

namespace kelvoran {

class IconButton;
class MainScreenState;

// The video warning above the video area, shown while the state holds a notice.
class KELVORAN_APP_EXPORT NoticeBanner : public QFrame {
    Q_OBJECT
public:
    explicit NoticeBanner(MainScreenState& state, QWidget* parent = nullptr);

    void refresh();
    [[nodiscard]] IconButton* closeButton() const { return close_; }

private:
    MainScreenState& state_;
    QLabel* text_;
    IconButton* close_;
};

} // namespace kelvoran
