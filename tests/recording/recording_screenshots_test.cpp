// Pictures of the recording screens for a person to look at. They are written only when
// KELVORAN_SHOTS_DIR names a folder; otherwise the test is skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include "app_theme.h"
#include "match/action_keys.h"
#include "recording/event_history_view.h"
#include "recording/main_screen_state.h"
#include "recording/shot_court_dialog.h"
#include "recording/team_panel.h"
#include "recording_test_support.h"
#include "support/screenshots.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

// Walks through one session in order: the idle layout, a goal with its shot and cage dialogs, then
// a turnover with its error type and zone dialogs. Each dialog is found by its exact title, so a
// changed title ends the test at the next ASSERT. The 50 ms waits let the event loop finish layout
// and painting before a picture is taken.
TEST(RecordingScreenshots, ShotDialogPanelsAndHistory)
{
    if (shotsDir().isEmpty())
        GTEST_SKIP() << "KELVORAN_SHOTS_DIR is not set";
    // The theme goes on before any widget is built. The running instance must be a QApplication,
    // since the cast result is dereferenced at once.
    AppTheme::apply(*qobject_cast<QApplication*>(QCoreApplication::instance()));

    QWidget window;
    window.setAutoFillBackground(true);
    window.resize(1280, 800);
    MainScreenState state;
    state.attachView(&window);
    state.homeNameField.setText(u"QJX Mervaux"_qs);
    state.awayNameField.setText(u"HBC Nantes Atlantique"_qs);
    // Goalkeepers appear in the roster as well as in their own list. Two of them on the home side
    // bring up the goalkeeper chips there.
    state.homeRoster = {1, 4, 7, 9, 10, 11, 14, 16};
    state.homeGoalies = {1, 16};
    state.awayRoster = {3, 5, 12};
    state.awayGoalies = {12};
    // The scores are set by hand to agree with the goals listed below: home at 2:14 and 9:55, away
    // at 5:02.
    state.homeScore = 2;
    state.awayScore = 1;
    state.customActions = {CustomActionMeta{u"\U0001F3F7\uFE0F Tir sur poteau"_qs, u"Tir sur poteau"_qs, 0xFFFFC107}};
    // Events run in ascending time. Player 0 is used where no player is named, as for the time-out
    // and the period break, and the last title is the id of the custom action above.
    state.database = {
        makeEvent(2min + 14s, u"HOME"_qs, 7, u"🟢 But (Aile D) · Contre-attaque · Cage: Haut G · GB 12"_qs),
        makeEvent(3min + 40s, u"AWAY"_qs, 5, u"🔴 Tir Raté (Arrière G) · Attaque placée"_qs),
        makeEvent(5min + 2s, u"AWAY"_qs, 3, u"🟢 But (7m) · Attaque placée"_qs),
        makeEvent(6min, u"HOME"_qs, 0, u"⚠️ Perte de Balle (Jeu passif)"_qs),
        makeEvent(7min + 31s, u"HOME"_qs, 16, u"🛡️ Arrêt Gardien (Tir 6m) · Cage: Bas D"_qs),
        makeEvent(8min + 9s, u"AWAY"_qs, 0, keys::timeOut),
        makeEvent(9min + 55s, u"HOME"_qs, 9, u"🟢 But (Central) · Attaque placée · GB 12"_qs),
        makeEvent(30min, u"ARBITRAGE"_qs, 0, keys::periodBreak),
        makeEvent(31min + 12s, u"AWAY"_qs, 12, u"\U0001F3F7\uFE0F Tir sur poteau"_qs),
    };

    // The widgets below are made without a parent; adding them to a layout gives them to the
    // window, which deletes them.
    auto* row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* home = new TeamPanel(state, true);
    home->setAutoFillBackground(true);
    // The id selector limits the colour to the panel itself, so its children don't inherit a
    // background rule. WA_StyledBackground lets a QWidget subclass paint that background.
    home->setStyleSheet(u"#HomeTeamPanel { background-color: #12305C; }"_qs);
    home->setAttribute(Qt::WA_StyledBackground);
    auto* centre = new QWidget();
    auto* centreColumn = new QVBoxLayout(centre);
    centreColumn->setContentsMargins(0, 0, 0, 0);
    auto* video = new QWidget();
    video->setStyleSheet(u"background: black;"_qs);
    video->setAttribute(Qt::WA_StyledBackground);
    centreColumn->addWidget(video, 3);
    auto* strip = new QScrollArea();
    strip->setFrameShape(QFrame::NoFrame);
    strip->setWidgetResizable(true);
    auto* history = new EventHistoryView(state);
    strip->setWidget(history);
    centreColumn->addWidget(strip, 1);
    auto* away = new TeamPanel(state, false);
    away->setStyleSheet(u"#AwayTeamPanel { background-color: #12305C; }"_qs);
    away->setAttribute(Qt::WA_StyledBackground);
    // Stretch 2:5:2 shares 1280 pixels as about 284, 711 and 284, provided the widgets' minimum
    // sizes allow it.
    row->addWidget(home, 2);
    row->addWidget(centre, 5);
    row->addWidget(away, 2);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    save(&window, u"live_layout.png"_qs);
    save(home, u"team_panel_home.png"_qs);
    // Fixed only after the full layout has been saved, so that picture keeps the natural width.
    // The 700 pixels stay in force for the later ones.
    history->setFixedWidth(700);
    QTest::qWait(50);
    save(history, u"event_history.png"_qs);

    // The call returns while its dialogs are still open; the task becomes ready once the last one
    // is answered.
    auto task = state.recordActionWithPlayer(true, keys::goal);
    AppDialog* picker = waitForDialog(u"Qui a fait : 🟢 But ?"_qs);
    ASSERT_NE(picker, nullptr);
    QTest::qWait(50);
    save(&window, u"player_picker.png"_qs);
    ASSERT_TRUE(clickButton(picker, u"7"_qs));
    auto* shot = qobject_cast<ShotCourtDialog*>(waitForDialog(u"Zone du But (Joueur #7)"_qs));
    ASSERT_NE(shot, nullptr);
    // x counts from the goal centre and y from the top of the canvas, so this is 7.5 m to the
    // right and 3 m down.
    tapCourt(shot, 7.5, 3);
    QTest::qWait(50);
    save(&window, u"shot_dialog.png"_qs);
    ASSERT_TRUE(clickButton(shot, u"Valider"_qs));
    AppDialog* zone = waitForDialog(u"Zone de la cage (But · Joueur #7)"_qs);
    ASSERT_NE(zone, nullptr);
    tapGoalCell(qobject_cast<GoalZoneDialog*>(zone), u"Haut G"_qs);
    QTest::qWait(50);
    save(&window, u"goal_zone_dialog.png"_qs);
    ASSERT_TRUE(clickButton(zone, u"Valider"_qs));
    // The first recording must be over before the second starts, so that their dialogs don't mix.
    ASSERT_TRUE(waitUntil([&] { return task.isReady(); }));

    auto turnover = state.recordActionWithPlayer(true, keys::turnover);
    picker = waitForDialog(u"Qui a fait : ⚠️ Perte de Balle ?"_qs);
    ASSERT_NE(picker, nullptr);
    QTest::qWait(50);
    save(&window, u"player_picker_turnover.png"_qs);
    ASSERT_TRUE(clickButton(picker, u"9"_qs));
    AppDialog* options = waitForDialog(u"Type d'erreur (Joueur #9)"_qs);
    ASSERT_NE(options, nullptr);
    QTest::qWait(50);
    save(&window, u"error_type_dialog.png"_qs);
    ASSERT_TRUE(clickButton(options, u"📍 Zone"_qs));
    auto* turnoverZone = qobject_cast<CourtZoneDialog*>(waitForDialog(u"Zone de la perte de balle (Joueur #9)"_qs));
    ASSERT_NE(turnoverZone, nullptr);
    QTest::qWait(50);
    save(&window, u"turnover_zone_dialog.png"_qs);
    // Leaves the zone dialog without a point on the court, and the recording still completes.
    ASSERT_TRUE(clickButton(turnoverZone, u"Passer"_qs));
    ASSERT_TRUE(waitUntil([&] { return turnover.isReady(); }));
    // Both recordings belong to the home side, so only its panel and the history are refreshed for
    // the last picture.
    home->refresh();
    history->refresh();
    QTest::qWait(50);
    save(&window, u"live_layout_after.png"_qs);
}
