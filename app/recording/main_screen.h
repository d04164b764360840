/*
 * Owns the match state and the widgets that draw it. The constructor builds the widgets over the
 * state, attaches itself as the state's view, refreshes once and only then starts the state's
 * start-up sequence. After that, changed(), a show or a new window width leads to refresh(), which
 * updates the app bar and the page chosen for the body.
 */
#pragma once

#include <QWidget>

#include <memory>

#include "kelvoran_app_export.h"
#include "recording/main_screen_layout_rules.h"

class QScrollArea;
class QStackedWidget;

namespace kelvoran {

class EventHistoryView;
class IdleBottomBar;
class MainAppBar;
class MainScreenState;
class NoticeBanner;
class RotatePrompt;
class SetupScreen;
class SnackbarHost;
class TeamPanel;
class VideoArea;
class VideoTimeline;

// The single working screen: an app bar, a body and, while no match runs, a bottom bar.
// Everything shown follows the state and the window width; it refreshes on the state's
// changed() signal and when the window is resized.
class KELVORAN_APP_EXPORT MainScreen : public QWidget {
    Q_OBJECT
public:
    explicit MainScreen(QWidget* parent = nullptr);
    // Disposes the state, then deletes the direct child widgets by hand: members are destroyed
    // before QWidget deletes its children, so the widgets would otherwise outlive the state they
    // refer to.
    ~MainScreen() override;

    [[nodiscard]] MainScreenState& state() const { return *state_; }
    [[nodiscard]] SnackbarHost* snackbars() const { return snackbars_; }

    [[nodiscard]] MainBody body() const { return shownBody_; }
    [[nodiscard]] MainAppBar* appBar() const { return appBar_; }
    [[nodiscard]] QStackedWidget* bodyWidget() const { return body_; }
    [[nodiscard]] SetupScreen* setupScreen() const { return setup_; }
    [[nodiscard]] IdleBottomBar* bottomBar() const { return bottomBar_; }
    [[nodiscard]] QWidget* liveColumns() const { return columns_; }
    [[nodiscard]] RotatePrompt* rotatePrompt() const { return rotatePrompt_; }
    [[nodiscard]] VideoArea* videoArea() const { return videoArea_; }
    [[nodiscard]] NoticeBanner* noticeBanner() const { return banner_; }
    [[nodiscard]] TeamPanel* teamPanel(bool isHome) const { return isHome ? homePanel_ : awayPanel_; }
    [[nodiscard]] EventHistoryView* historyView() const { return history_; }
    [[nodiscard]] VideoTimeline* timeline() const { return timeline_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    [[nodiscard]] int windowWidth() const;
    QWidget* buildColumns();

    std::unique_ptr<MainScreenState> state_;
    MainAppBar* appBar_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QScrollArea* setupScroll_ = nullptr;
    SetupScreen* setup_ = nullptr;
    QWidget* columns_ = nullptr;
    RotatePrompt* rotatePrompt_ = nullptr;
    IdleBottomBar* bottomBar_ = nullptr;
    NoticeBanner* banner_ = nullptr;
    VideoArea* videoArea_ = nullptr;
    TeamPanel* homePanel_ = nullptr;
    TeamPanel* awayPanel_ = nullptr;
    EventHistoryView* history_ = nullptr;
    VideoTimeline* timeline_ = nullptr;
    SnackbarHost* snackbars_ = nullptr;
    // Compared with the new page in refresh(), so that focus moves to the body on a page change
    // and not on every score update.
    MainBody shownBody_ = MainBody::Setup;
    // Window width at the last refresh; resizeEvent() skips the refresh when only the height
    // changed.
    int shownWidth_ = -1;
    // Set while refresh() flushes layout requests, so a resize caused by the flush refreshes again
    // without starting a nested flush.
    bool layingOut_ = false;
};

} // namespace kelvoran
