#pragma once

#include <QList>
#include <QWidget>

#include <optional>
#include <vector>

#include "kelvoran_app_export.h"
#include "match/custom_action_meta.h"

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kelvoran {

class ElidedLabel;
class MainScreenState;

// The recording keyboard of one team: name and score, time-out and summary buttons, the six
// action buttons grouped by phase of play, the goalkeeper-on-court chips, the custom actions
// and the buttons that add actions and players. A vertically scrolling column built from the
// state; refresh() brings it up to date after a change.
class KELVORAN_APP_EXPORT TeamPanel : public QWidget {
    Q_OBJECT
public:
    TeamPanel(MainScreenState& state, bool isHome, QWidget* parent = nullptr);

    void refresh();

    [[nodiscard]] bool isHome() const { return isHome_; }

private:
    // The panel button of one built-in action.
    QPushButton* buildStatButton(const QString& actionKey);
    QWidget* buildGoalieOnNetSelector();
    QWidget* buildCustomActionButton(const CustomActionMeta& action);
    QLabel* sectionLabel(const QString& text);
    QPushButton* outlinedButton(const QString& text, const QString& iconName, int iconSize, quint32 textColor);

    MainScreenState& state_;
    bool isHome_;
    ElidedLabel* name_ = nullptr;
    QLabel* score_ = nullptr;
    QVBoxLayout* goalieHolder_ = nullptr;
    QWidget* goalieSelector_ = nullptr;
    // The custom actions: one row per action, kept from one refresh to the next while its action
    // is unchanged, so that adding or removing one builds or drops that row only.
    struct CustomRow {
        CustomActionMeta action;
        QWidget* widget = nullptr;
    };
    void syncCustomRows();
    QWidget* customSection_ = nullptr;
    QVBoxLayout* customRowsLayout_ = nullptr;
    std::vector<CustomRow> customRows_;
    QToolButton* exportButton_ = nullptr;
    QList<int> shownGoalies_;
    std::optional<int> shownGoalie_;
    QList<CustomActionMeta> shownCustomActions_;
    bool builtOnce_ = false;
};

} // namespace kelvoran
