// The statistics pages while the match clock runs: its ticks change nothing they show, so
// their widgets stay (the focus, a click in progress, what a screen reader reads); a new
// event still redraws them.
#include "journey_fixture.h"

#include <QScrollArea>

#include "stats/goalkeeper_map_screen.h"
#include "stats/shot_map_screen.h"
#include "stats/visual_stats_screen.h"
#include "ui/pill_chip.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

namespace {

// The helpers reach each page through the same buttons a user would press, starting from the main
// screen. They return null when a step on the way does not come, so the tests assert on the result
// before using it.
class StatsPagesUnderTheClock : public JourneyTest {
protected:
    // Needs the main screen on top, since the first click is on the home panel. The summary is
    // then found by a title that holds the home team's name.
    VisualStatsScreen* openVisualStats()
    {
        QTest::mouseClick(panelButton(true, QStringLiteral("Bilan")), Qt::LeftButton);
        AppDialog* summary = waitForDialog(QStringLiteral("Bilan - MERVAUX"));
        if (!summary || !clickButton(summary, QStringLiteral("Voir en graphiques")))
            return nullptr;
        return waitForTop<VisualStatsScreen>();
    }

    // Both maps are opened from the visual statistics page, so a map sits above that page in the
    // navigator, and leaving it takes more than one pop.
    template <typename Map>
    Map* openMap(const QString& button)
    {
        VisualStatsScreen* visual = openVisualStats();
        if (!visual || !clickButton(visual, button))
            return nullptr;
        return waitForTop<Map>();
    }

    // Real ticks of the running clock, as many as asked.
    bool waitForTicks(int ticks)
    {
        // Ticks are counted from the duration at the moment of the call, so the clock must already
        // be running. For two ticks the duration has to grow by 2 s within 3000 + 2 * 1500 = 6000
        // ms; a stopped clock ends in false.
        const std::chrono::milliseconds from = state().matchDuration;
        return waitUntil([&] { return state().matchDuration >= from + ticks * 1s; }, 3000 + ticks * 1500);
    }

    // Looked up afresh at each call, so comparing the result with an earlier one tells whether the
    // page replaced its content widget.
    static QWidget* content(QWidget* page) { return page->findChild<QWidget*>(QStringLiteral("StatsPageContent")); }

    // Matches on the accessible name or the text, and skips buttons hidden within the page, which
    // could not be clicked.
    static QPushButton* control(QWidget* page, const QString& name)
    {
        for (QPushButton* button : page->findChildren<QPushButton*>()) {
            if ((button->accessibleName() == name || button->text() == name) && button->isVisibleTo(page))
                return button;
        }
        return nullptr;
    }
};

TEST_F(StatsPagesUnderTheClock, TheirWidgetsStayAndAClickAcrossATickActs)
{
    setupAndLaunch();
    recordHomeGoal();
    clickPlayPause();
    ASSERT_TRUE(state().isClockRunning);
    // A widget reports focus only while its window is the active one, so the focus checks below
    // would fail without this.
    navigator->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(navigator.get()));

    // The page is opened by a function rather than held as a pointer, because each one is created
    // only when its turn comes.
    struct Case {
        const char* page;
        std::function<QWidget*()> open;
        QString control;                  // pressed before a tick, released after it
        std::function<bool(QWidget*)> acted; // what the click does
    };
    // The first click leaves its page, so that case looks at the top of the navigator; the other
    // two change the page itself and read its state.
    const QList<Case> cases = {
        {"visual statistics", [&]() -> QWidget* { return openVisualStats(); }, QStringLiteral("Carte de tirs"),
         [&](QWidget*) { return qobject_cast<ShotMapScreen*>(navigator->top()) != nullptr; }},
        {"shot map", [&]() -> QWidget* { return openMap<ShotMapScreen>(QStringLiteral("Carte de tirs")); },
         QStringLiteral("Densit\u00e9"), [](QWidget* page) { return static_cast<ShotMapScreen*>(page)->densityView(); }},
        {"goalkeeper map", [&]() -> QWidget* { return openMap<GoalkeeperMapScreen>(QStringLiteral("Statistiques gardien")); },
         QStringLiteral("ORVANNE"),
         [](QWidget* page) { return static_cast<GoalkeeperMapScreen*>(page)->team() == QStringLiteral("AWAY"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        QWidget* page = c.open();
        ASSERT_NE(page, nullptr);
        // Guarded pointers turn null when their widget is destroyed. A plain pointer could compare
        // equal to a new widget built at the same address and hide a rebuild.
        QPointer<QWidget> shown = content(page);
        QPointer<QPushButton> target = control(page, c.control);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(target, nullptr);
        // The press goes to a point of the window, so the control must be scrolled into view or
        // the click would land on something else.
        page->findChild<QScrollArea*>()->ensureWidgetVisible(target);
        target->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(target->hasFocus());

        ASSERT_TRUE(waitForTicks(2));
        EXPECT_EQ(content(page), shown.data()) << "the page was built again";
        ASSERT_FALSE(target.isNull()) << "the control was destroyed";
        EXPECT_TRUE(target->hasFocus());

        // A press, a tick, then the release at the same place of the window.
        QWindow* window = navigator->windowHandle();
        // Computed once and used for both halves of the click: a control that moved or was
        // replaced during the tick would not see a complete click.
        const QPoint at = target->mapTo(navigator.get(), target->rect().center());
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        ASSERT_TRUE(waitForTicks(1));
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        EXPECT_TRUE(waitUntil([&] { return c.acted(page); }, 2000));

        // Returns to the main screen, where the next case has to start. A map needs two pops,
        // itself and the visual statistics under it, with events processed after each.
        while (navigator->depth() > 1) {
            navigator->pop();
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(waitUntil([&] { return navigator->top() == screen; }));
    }
}

TEST_F(StatsPagesUnderTheClock, ANewEventIsDrawnAtOnce)
{
    setupAndLaunch();
    recordHomeGoal();
    clickPlayPause();
    auto* map = openMap<ShotMapScreen>(QStringLiteral("Carte de tirs"));
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(visibleLabelTexts(map).contains(QStringLiteral("1 / 1 tirs \u00b7 100%")));
    // Kept to show below that the content widget really is another one, not the same one with new
    // text.
    QPointer<QWidget> before = content(map);

    // A second goal of the home side arrives while the page is open.
    MatchEvent second = state().database.first();
    // The copy keeps the side and outcome of the first goal and differs in time by 5 s, so the
    // count goes from 1 / 1 to 2 / 2 and stays at 100%.
    second.timestamp += 5s;
    state().database.append(second);
    state().rebuild();
    ASSERT_TRUE(waitUntil([&] { return visibleLabelTexts(map).contains(QStringLiteral("2 / 2 tirs \u00b7 100%")); }));
    EXPECT_NE(content(map), before.data());
}

} // namespace
