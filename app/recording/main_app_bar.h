#pragma once

#include <QFrame>
#include <QHash>

#include "kelvoran_app_export.h"
#include "recording/main_screen_layout_rules.h"

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace kelvoran {

class LiveScoreTitle;
class MainScreenState;

// The main screen's app bar: the product title while idle, the score and clock while live,
// and the actions that the match and the window width allow.
class KELVORAN_APP_EXPORT MainAppBar : public QFrame {
    Q_OBJECT
public:
    explicit MainAppBar(MainScreenState& state, QWidget* parent = nullptr);

    void refresh(int windowWidth);

    [[nodiscard]] QWidget* actionWidget(AppBarAction action) const { return actions_.value(action); }
    // The actions shown, in their order on the bar.
    [[nodiscard]] QList<AppBarAction> shownActions() const { return shown_; }
    [[nodiscard]] LiveScoreTitle* liveTitle() const { return liveTitle_; }
    [[nodiscard]] QWidget* idleTitle() const { return idleTitle_; }

private:
    void addAction(AppBarAction action, QWidget* widget);

    MainScreenState& state_;
    QHBoxLayout* layout_;
    QWidget* leadingSpacer_;
    QWidget* idleTitle_;
    LiveScoreTitle* liveTitle_;
    QPushButton* periodBreak_;
    QHash<AppBarAction, QWidget*> actions_;
    QList<AppBarAction> shown_;
};

} // namespace kelvoran
