#pragma once

#include <QFrame>
#include <QList>

#include <functional>

#include "kelvoran_app_export.h"

class QLineEdit;
class QScrollArea;
class QToolButton;

namespace kelvoran {

class MainScreenState;
class WrapLayout;

// One team on the setup screen: its name, the number being added with the player and
// goalkeeper buttons, and its roster as chips.
class KELVORAN_APP_EXPORT TeamSetupCard : public QFrame {
    Q_OBJECT
public:
    TeamSetupCard(MainScreenState& state, bool isHome, QWidget* parent = nullptr);

    void refresh();
    // Where the keyboard focus goes once a number was added.
    void setFocusReturn(std::function<void()> giveFocusAway) { giveFocusAway_ = std::move(giveFocusAway); }

    [[nodiscard]] QLineEdit* nameField() const { return name_; }
    [[nodiscard]] QLineEdit* numberField() const { return number_; }
    [[nodiscard]] QToolButton* addPlayerButton() const { return addPlayer_; }
    [[nodiscard]] QToolButton* addGoalieButton() const { return addGoalie_; }
    [[nodiscard]] QScrollArea* rosterArea() const { return rosterArea_; }

private:
    void add(bool asGoalie);

    MainScreenState& state_;
    bool isHome_;
    QLineEdit* name_;
    QLineEdit* number_;
    QToolButton* addPlayer_;
    QToolButton* addGoalie_;
    QScrollArea* rosterArea_;
    QWidget* chips_;
    WrapLayout* chipLayout_;
    QList<int> shownRoster_;
    QList<int> shownGoalies_;
    bool chipsBuilt_ = false;
    std::function<void()> giveFocusAway_;
};

} // namespace kelvoran
