// The arrow keys step the video whatever the coach clicked on the live screen before: every
// click arrives through the window system, every key goes where the application sends it.
#include "journey_fixture.h"

#include <QApplication>
#include <QScrollArea>
#include <QWindow>

#include <functional>

#include "fakes/fake_media.h"
#include "recording/video_area.h"
#include "ui/elided_label.h"
#include "video/fullscreen_video_screen.h"
#include "video/picture_overlay.h"
#include "video/video_player_view.h"
#include "video/video_timeline.h"

using namespace kelvoran;
using namespace kelvoran::testing;

// Clicks and keys are kept apart here: a click goes to a chosen widget, while a key goes wherever
// that click left the focus. This is what lets the test notice a control that keeps the arrow keys
// for itself.
class VideoKeysJourney : public JourneyTest {
protected:
    void openVideo()
    {
        // Registered before the video is opened, so that the player comes from the fake and its
        // position can be read and set directly.
        players = &services.add<VideoPlayerFactory>(std::make_shared<FakeVideoPlayerFactory>());
        state().initVideo(QStringLiteral("/videos/match.mp4"));
        ASSERT_TRUE(waitUntil([&] { return state().videoController && !state().isVideoLoading; }));
        ASSERT_TRUE(state().videoSeekAvailable());
        // Starting at 30 s leaves room for backward steps: a 5 s step from here gives 25 000 ms,
        // well above zero.
        player()->position = 30'000;
    }

    // Valid only after openVideo(), which sets the factory pointer and has a player made.
    FakeVideoPlayer* player() { return players->last(); }

    // A left click at a point of the widget (its middle by default), through the window system.
    static void click(QWidget* target, std::optional<QPoint> at = std::nullopt)
    {
        // A failed assertion leaves only this function, not its caller, so callers have to check
        // HasFatalFailure() before going on.
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->isVisible());
        queueClick(target, at.value_or(target->rect().center()));
        deliverQueuedInput();
        QCoreApplication::processEvents();
    }

    // A key as the application receives it: to the focused widget, else to the window.
    void pressKey(int key, Qt::KeyboardModifiers modifiers)
    {
        // Read at the moment of the key press, since the click before it may have moved the focus
        // or left none.
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : navigator.get(), Qt::Key(key), modifiers);
    }

    // The key moved the video by delta from where it stood.
    void expectStep(const char* after, int key, Qt::KeyboardModifiers modifiers, qint64 delta)
    {
        // The step is measured from the current position, so a row does not depend on where
        // earlier rows, or its own click, left the video.
        const qint64 before = player()->position;
        // Noted before the key is sent, because handling the key could move the focus and the
        // failure message would then name the wrong widget.
        QWidget* focused = QApplication::focusWidget();
        pressKey(key, modifiers);
        // Compared at once and exactly, without waiting: the step has to reach the fake player
        // while the key is being handled.
        EXPECT_EQ(player()->position, before + delta)
            << "after " << after << ", focus on "
            << (focused ? (QString::fromLatin1(focused->metaObject()->className()) + u' ' + focused->accessibleName()).toStdString()
                        : std::string("nothing"));
    }

    PictureOverlay* overlay()
    {
        return screen->videoArea()->playerView()->findChild<PictureOverlay*>();
    }

    // Not owned here; the services were given the shared pointer.
    FakeVideoPlayerFactory* players = nullptr;
};

TEST_F(VideoKeysJourney, ArrowsStepTheVideoAfterEveryClickOnTheLiveScreen)
{
    setupAndLaunch();
    openVideo();
    ASSERT_FALSE(HasFatalFailure());

    // The delta is in milliseconds, negative for a step back. A plain arrow moves 1000, Shift 5000
    // and Alt 100; with Alt and Shift together the small step of 100 wins.
    struct Row {
        const char* name;
        std::function<void()> clickOn;
        int key;
        Qt::KeyboardModifiers modifiers;
        qint64 delta;
    };
    TeamPanel* home = screen->teamPanel(true);
    TeamPanel* away = screen->teamPanel(false);
    // The order matters: the rows share one screen, and the row that starts drawing is followed by
    // the one that cancels it.
    const std::vector<Row> rows{
        {"a goalkeeper chip", [&] { click(panelButton(false, QStringLiteral("#12"))); }, Qt::Key_Right, Qt::NoModifier, 1000},
        {"the time-out button", [&] {
             click(panelButton(true, QStringLiteral("Temps mort")));
         }, Qt::Key_Left, Qt::ShiftModifier, -5000},
        {"a panel heading", [&] { click(home, QPoint(home->width() / 2, 12)); }, Qt::Key_Right, Qt::AltModifier, 100},
        {"a panel's empty space", [&] { click(away, QPoint(away->width() / 2, away->height() - 4)); },
         Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier, 100},
        {"the timeline strip", [&] { click(screen->timeline(), QPoint(2, screen->timeline()->height() / 2)); },
         Qt::Key_Left, Qt::NoModifier, -1000},
        {"the history header", [&] {
             click(screen->historyView()->findChild<ElidedLabel*>());
         }, Qt::Key_Right, Qt::ShiftModifier, 5000},
        {"a history card", [&] {
             // The click goes to the viewport, the part of the list that holds the rows, near its
             // top so that it meets the first card.
             QWidget* list = screen->historyView()->list()->viewport();
             click(list, QPoint(list->width() / 3, 10));
         }, Qt::Key_Left, Qt::AltModifier, -100},
        {"the drawing pen and a tool", [&] {
             click(overlay()->penButton());
             // The tool clicked next belongs to the drawing toolbar, so drawing has to be on
             // first.
             ASSERT_TRUE(state().isAnnotating);
             click(findByAccessibleName<QWidget>(overlay()->toolbar(), QStringLiteral("Trac\u00e9 libre")));
         }, Qt::Key_Right, Qt::NoModifier, 1000},
        {"the drawing's cancel button", [&] {
             click(findByAccessibleName<QWidget>(overlay()->toolbar(), QStringLiteral("Annuler")));
             ASSERT_FALSE(state().isAnnotating);
         }, Qt::Key_Left, Qt::ShiftModifier, -5000},
        {"a turnover recorded through its dialogs", [&] {
             // Counted before the first click because earlier rows may have added events; only the
             // increase by one matters.
             const qsizetype before = state().database.size();
             click(panelButton(true, state().meta(keys::turnover).label));
             AppDialog* picker = waitForDialog(pickerTitle(keys::turnover));
             ASSERT_NE(picker, nullptr);
             click(findButton(picker, QStringLiteral("9")));
             AppDialog* type = waitForDialog(QStringLiteral("Type d'erreur (Joueur #9)"));
             ASSERT_NE(type, nullptr);
             click(findButton(type, QStringLiteral("\U0001F6B6\u2642\uFE0F Marcher")));
             // The event is awaited so that the arrow is not pressed while the dialogs are still
             // finishing.
             ASSERT_TRUE(waitUntil([&] { return state().database.size() == before + 1; }));
         }, Qt::Key_Right, Qt::NoModifier, 1000},
        {"a dialog closed with Escape", [&] {
             click(screen->appBar()->actionWidget(AppBarAction::About));
             ASSERT_NE(waitForDialog(), nullptr);
             // Sent to the focused widget, which must be inside the dialog for Escape to close it.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             ASSERT_TRUE(waitUntil([] { return AppDialog::openDialogs().isEmpty(); }));
         }, Qt::Key_Right, Qt::AltModifier, 100},
        {"the full-screen page closed", [&] {
             click(findByAccessibleName<QWidget>(screen->videoArea()->playerView(), QStringLiteral("Plein \u00e9cran")));
             FullscreenVideoScreen* page = nullptr;
             ASSERT_TRUE(waitUntil([&] { return (page = navigator->findChild<FullscreenVideoScreen*>()) != nullptr; }));
             // Being found in the navigator does not mean the page is shown yet, and click()
             // requires a visible target.
             ASSERT_TRUE(waitUntil([&] { return page->isVisible(); }));
             click(findByAccessibleName<QWidget>(page, QStringLiteral("Quitter le plein \u00e9cran")));
             // The arrow must go to the live screen, so the row ends only once that screen is on
             // top again.
             ASSERT_TRUE(waitUntil([&] { return navigator->top() == screen; }));
         }, Qt::Key_Left, Qt::NoModifier, -1000},
    };
    for (const Row& row : rows) {
        row.clickOn();
        // Stops at the first row whose click failed, since later rows build on the state it should
        // have left.
        ASSERT_FALSE(HasFatalFailure()) << row.name;
        // With the video at 30 000 after the time-out click, Shift+Left gives 25 000 and the
        // second key below gives 26 000.
        expectStep(row.name, row.key, row.modifiers, row.delta);
        // A second key from the same place: the first did not move the keyboard elsewhere.
        expectStep(row.name, Qt::Key_Right, Qt::NoModifier, 1000);
    }
}
