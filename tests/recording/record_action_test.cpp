/*
 * Runs the recording of a match action from the tap to the stored event, answering the real
 * dialogs in turn: player picker, then shot, cage, turnover zone or option list. Each flow is a
 * coroutine started on the state; a test keeps its task, answers the dialogs in the order they
 * open and waits for the task before reading the database. The title of the stored event is built
 * from the answers, so most checks compare it as a whole. Score, goalkeeper, clock and warnings
 * are read at different moments of the flow, and several tests change the state between two
 * dialogs to pin those moments down. The last tests cover undo, the goalkeeper on court and a
 * time-out falling into a running flow.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <optional>

#include "fakes/fake_services.h"
#include "match/action_keys.h"
#include "recording/main_screen_state.h"
#include "recording/player_picker_dialog.h"
#include "recording/shot_court_dialog.h"
#include "recording/turnover_zone_dialog.h"
#include "recording_test_support.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

namespace {

// Holds a started match with its clock running, seen through a plain widget instead of the whole
// screen. The rosters are chosen for the goalkeeper rule: the away side has one goalkeeper, 12,
// who is named without being chosen, while the home side has two, 16 and 1, so neither is named
// until one is chosen.
class RecordAction : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dataDir.isValid());
        services.folders(dataDir.path());
        window.resize(1100, 850);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        state.attachView(&window);
        state.appDataDirectory = dataDir.path();
        state.isMatchStarted = true;
        // A running clock keeps the stopped-clock warning out of the tests that are not about it.
        state.isClockRunning = true;
        state.matchDuration = 754s;
        state.homeRoster = {1, 7, 9, 16};
        state.homeGoalies = {16, 1};
        state.awayRoster = {3, 5, 12};
        state.awayGoalies = {12};
        // The state is also the context object, so the connection ends with it.
        QObject::connect(&state, &MainScreenState::snackbarRequested, &state,
                         [this](const SnackbarMessage& message) { snackbars.append(message); });
    }

    static QString pickerTitle(const QString& key) { return u"Qui a fait : "_qs + key + u" ?"_qs; }

    // Picks a shirt number (or the passive-play button) in the open player picker.
    void pick(const QString& key, const QString& cellText)
    {
        // An ASSERT in a helper leaves the helper alone, not the test. After a failure here the
        // test body goes on to its next line, so expect follow-up failures and read the first one.
        AppDialog* picker = waitForDialog(pickerTitle(key));
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(clickButton(picker, cellText));
    }

    template <class Dialog>
    Dialog* dialogTitled(const QString& title)
    {
        // The cast gives null both when no dialog with this title opened and when the one that did
        // is of another class, so the caller's null check covers the two.
        return qobject_cast<Dialog*>(waitForDialog(title));
    }

    // Taps the court at x, y in metres and confirms. x runs from the middle of the goal, negative
    // towards the left wing, and y away from the goal line: (8, 3) is "Aile D", (-8, 2) is "Aile
    // G" and (0, 3) is "Pivot". Without the counter-attack button the phase is "Attaque placée".
    void answerShot(const QString& title, double x, double y, bool counterAttack)
    {
        auto* dialog = dialogTitled<ShotCourtDialog>(title);
        ASSERT_NE(dialog, nullptr);
        tapCourt(dialog, x, y);
        if (counterAttack) {
            ASSERT_TRUE(clickButton(dialog, u"Contre-attaque"_qs));
        }
        ASSERT_TRUE(clickButton(dialog, u"Valider"_qs));
    }

    // Answers the goal-zone dialog with a cell, or "Passer" when the key is empty.
    void answerGoalZone(const QString& title, const QString& key)
    {
        auto* dialog = dialogTitled<GoalZoneDialog>(title);
        ASSERT_NE(dialog, nullptr);
        if (key.isEmpty()) {
            ASSERT_TRUE(clickButton(dialog, u"Passer"_qs));
            return;
        }
        ASSERT_TRUE(tapGoalCell(dialog, key));
        ASSERT_TRUE(clickButton(dialog, u"Valider"_qs));
    }

    // Answers the turnover-zone dialog with a tap at a point in metres, or "Passer" without one.
    void answerTurnoverZone(const QString& title, std::optional<QPointF> metres)
    {
        auto* dialog = dialogTitled<TurnoverZoneDialog>(title);
        ASSERT_NE(dialog, nullptr);
        if (!metres) {
            ASSERT_TRUE(clickButton(dialog, u"Passer"_qs));
            return;
        }
        tapCourt(dialog, metres->x(), metres->y());
        ASSERT_TRUE(clickButton(dialog, u"Valider"_qs));
    }

    // For dialogs in which the choice is itself the answer: no "Valider" follows.
    void answerOption(const QString& title, const QString& text)
    {
        AppDialog* dialog = waitForDialog(title);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(clickButton(dialog, text));
    }

    // Waits for the coroutine to end. The event loop has to keep turning meanwhile, because the
    // flow goes on only after a dialog's answer has been delivered.
    static bool finished(const QCoro::Task<>& task)
    {
        return waitUntil([&] { return task.isReady(); });
    }

    // Records a home goal by player 7 on the right wing, counter-attack, cage "Haut G".
    void recordHomeGoal(const QString& cage = u"Haut G"_qs)
    {
        auto task = state.recordActionWithPlayer(true, keys::goal);
        pick(keys::goal, u"7"_qs);
        answerShot(u"Zone du But (Joueur #7)"_qs, 8, 3, true);
        answerGoalZone(u"Zone de la cage (But · Joueur #7)"_qs, cage);
        ASSERT_TRUE(finished(task));
    }

    // Members are destroyed in reverse order, so the state goes before the window it is attached
    // to and before the folder it writes in.
    FakeServices services;
    QTemporaryDir dataDir;
    QWidget window;
    MainScreenState state;
    QList<SnackbarMessage> snackbars;
};

} // namespace

TEST_F(RecordAction, GoalWithZoneNamesTheOnlyAwayGoalkeeperAndRaisesTheScore)
{
    // The two clock readings enclose the flow, since the exact capture time cannot be known.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    auto task = state.recordActionWithPlayer(true, keys::goal);
    pick(keys::goal, u"7"_qs);
    // Moves the match clock on from 754 to 790 seconds after the pick. The event must still carry
    // 754, which shows that the time is taken at the tap and not when the event is stored.
    state.matchDuration = 790s; // the clock ticks on while the dialogs are open
    answerShot(u"Zone du But (Joueur #7)"_qs, 8, 3, true);

    // The score counts the goal as soon as the shot dialog answered; the event is not there yet.
    ASSERT_NE(waitForDialog(u"Zone de la cage (But · Joueur #7)"_qs), nullptr);
    EXPECT_EQ(state.homeScore, 1);
    EXPECT_TRUE(state.database.isEmpty());
    answerGoalZone(u"Zone de la cage (But · Joueur #7)"_qs, u"Haut G"_qs);
    ASSERT_TRUE(finished(task));
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    ASSERT_EQ(state.database.size(), 1);
    // A reference into the list: it holds only as long as nothing is added to or removed from the
    // database.
    const MatchEvent& event = state.database.first();
    // The parts come in a fixed order: zone, phase, cage cell, goalkeeper. 12 is named without
    // having been chosen because he is the only away goalkeeper.
    EXPECT_EQ(event.actionTitle, u"🟢 But (Aile D) · Contre-attaque · Cage: Haut G · GB 12"_qs);
    EXPECT_EQ(event.team, u"HOME"_qs);
    EXPECT_EQ(event.playerNumber, 7);
    EXPECT_EQ(event.timestamp, 754s); // the moment of the tap
    ASSERT_TRUE(event.capturedAt.has_value());
    EXPECT_GE(*event.capturedAt, before);
    EXPECT_LE(*event.capturedAt, after);
    EXPECT_FALSE(event.videoPositionMs.has_value()); // no video source
    ASSERT_TRUE(event.shotX && event.shotY);
    // The position is stored as a share of the drawn court, 360 wide and 232 high, at 18 units to
    // the metre with the goal in the middle at 180. For x = 8 that is (180 + 144) / 360 = 0.9, and
    // for y = 3 it is 54 / 232, about 0.233. The tolerance is roughly one unit of the width.
    EXPECT_NEAR(*event.shotX, (180 + 8 * 18) / 360.0, 0.003);
    EXPECT_NEAR(*event.shotY, 54 / 232.0, 0.003);
    EXPECT_FALSE(event.videoSyncAnchor);
    EXPECT_FALSE(event.audioNotePath.has_value());
    EXPECT_EQ(state.homeScore, 1);
    EXPECT_EQ(state.awayScore, 0);
    EXPECT_TRUE(snackbars.isEmpty()); // the clock ran: no warning
    EXPECT_TRUE(AppDialog::openDialogs().isEmpty());
}

TEST_F(RecordAction, GoalWithoutGoalZoneStillNamesTheGoalkeeperAfterThePhase)
{
    auto task = state.recordActionWithPlayer(true, keys::goal);
    pick(keys::goal, u"9"_qs);
    answerShot(u"Zone du But (Joueur #9)"_qs, 0, 8, false);
    // The empty key presses "Passer". The title then has no cage part, and the goalkeeper follows
    // the phase directly.
    answerGoalZone(u"Zone de la cage (But · Joueur #9)"_qs, {});
    ASSERT_TRUE(finished(task));
    ASSERT_EQ(state.database.size(), 1);
    EXPECT_EQ(state.database.first().actionTitle, u"🟢 But (Central) · Attaque placée · GB 12"_qs);
}

TEST_F(RecordAction, GoalAgainstTwoGoalkeepersNamesOnlyAChosenOne)
{
    // The away side scores against the home side, which has two goalkeepers and none chosen.
    {
        // The block keeps each task to itself: the first goal is complete before a goalkeeper is
        // chosen for the second.
        auto task = state.recordActionWithPlayer(false, keys::goal);
        pick(keys::goal, u"5"_qs);
        answerShot(u"Zone du But (Joueur #5)"_qs, -8, 2, false);
        answerGoalZone(u"Zone de la cage (But · Joueur #5)"_qs, u"Bas D"_qs);
        ASSERT_TRUE(finished(task));
    }
    // The choice counts for later goals only. The first event below keeps its title without a
    // goalkeeper.
    state.setGoalieOnNet(true, 16);
    {
        auto task = state.recordActionWithPlayer(false, keys::goal);
        pick(keys::goal, u"5"_qs);
        answerShot(u"Zone du But (Joueur #5)"_qs, -8, 2, false);
        answerGoalZone(u"Zone de la cage (But · Joueur #5)"_qs, u"Bas D"_qs);
        ASSERT_TRUE(finished(task));
    }
    ASSERT_EQ(state.database.size(), 2);
    EXPECT_EQ(state.database.at(0).actionTitle, u"🟢 But (Aile G) · Attaque placée · Cage: Bas D"_qs);
    EXPECT_EQ(state.database.at(1).actionTitle, u"🟢 But (Aile G) · Attaque placée · Cage: Bas D · GB 16"_qs);
    EXPECT_EQ(state.database.at(1).team, u"AWAY"_qs);
    EXPECT_EQ(state.awayScore, 2);
    EXPECT_EQ(state.homeScore, 0);
}

TEST_F(RecordAction, GoalkeeperChosenWhileTheGoalZoneDialogIsOpenIsTheOneNamed)
{
    // With two goalkeepers none is named by default, so the 20 in the title can only come from the
    // choice made below.
    state.awayGoalies = {12, 20};
    auto task = state.recordActionWithPlayer(true, keys::goal);
    pick(keys::goal, u"7"_qs);
    answerShot(u"Zone du But (Joueur #7)"_qs, 0, 3, false);
    // Makes sure the shot has been taken in and the cage dialog is open before the choice changes.
    // The goalkeeper is therefore looked up after the last answer, not at the tap.
    ASSERT_NE(waitForDialog(u"Zone de la cage (But · Joueur #7)"_qs), nullptr);
    state.setGoalieOnNet(false, 20);
    answerGoalZone(u"Zone de la cage (But · Joueur #7)"_qs, {});
    ASSERT_TRUE(finished(task));
    EXPECT_EQ(state.database.first().actionTitle, u"🟢 But (Pivot) · Attaque placée · GB 20"_qs);
}

TEST_F(RecordAction, SevenMetreGoalHasAPhaseAndNoPosition)
{
    auto task = state.recordActionWithPlayer(true, keys::goal);
    pick(keys::goal, u"7"_qs);
    auto* shot = dialogTitled<ShotCourtDialog>(u"Zone du But (Joueur #7)"_qs);
    ASSERT_NE(shot, nullptr);
    // The 7 m button answers the shot dialog by itself: no tap on the court and no "Valider". That
    // is why the event has no position, though it still gets the default phase.
    ASSERT_TRUE(clickButton(shot, u"🎯 Jet de 7m"_qs));
    answerGoalZone(u"Zone de la cage (But · Joueur #7)"_qs, u"Milieu C"_qs);
    ASSERT_TRUE(finished(task));
    const MatchEvent& event = state.database.first();
    EXPECT_EQ(event.actionTitle, u"🟢 But (7m) · Attaque placée · Cage: Milieu C · GB 12"_qs);
    EXPECT_FALSE(event.shotX.has_value());
    EXPECT_FALSE(event.shotY.has_value());
    EXPECT_EQ(state.homeScore, 1);
}

TEST_F(RecordAction, MissedShotHasZoneAndPhaseButNoGoalkeeperNorScore)
{
    auto task = state.recordActionWithPlayer(true, keys::missedShot);
    pick(keys::missedShot, u"9"_qs);
    answerShot(u"Zone du Tir (Joueur #9)"_qs, 6, 9, true);
    ASSERT_TRUE(finished(task));
    ASSERT_EQ(state.database.size(), 1);
    const MatchEvent& event = state.database.first();
    // The tap at (6, 9) falls in "Arrière D". The position is kept as for a goal, but no
    // goalkeeper is named.
    EXPECT_EQ(event.actionTitle, u"🔴 Tir Raté (Arrière D) · Contre-attaque"_qs);
    EXPECT_TRUE(event.shotX.has_value());
    EXPECT_EQ(state.homeScore, 0);
    EXPECT_TRUE(AppDialog::openDialogs().isEmpty()); // no goal-zone dialog for a miss
}

TEST_F(RecordAction, PassivePlayIsACollectiveTurnoverWithoutFurtherDialog)
{
    auto task = state.recordActionWithPlayer(false, keys::turnover);
    AppDialog* picker = waitForDialog(pickerTitle(keys::turnover));
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(clickButton(picker, u"Jeu passif (collectif)"_qs));
    // The passive-play button ends the flow directly. The event gets player number 0, which stands
    // for the team as a whole.
    ASSERT_TRUE(finished(task));
    ASSERT_EQ(state.database.size(), 1);
    EXPECT_EQ(state.database.first().playerNumber, 0);
    EXPECT_EQ(state.database.first().actionTitle, u"⚠️ Perte de Balle (Jeu passif)"_qs);
    EXPECT_EQ(state.database.first().team, u"AWAY"_qs);
}

TEST_F(RecordAction, TurnoverTypeZoneAndSkippedZone)
{
    {
        auto task = state.recordActionWithPlayer(true, keys::turnover);
        pick(keys::turnover, u"9"_qs);
        // The buttons show a symbol before the word, but only the word goes into the title.
        answerOption(u"Type d'erreur (Joueur #9)"_qs, u"\U0001F6B6\u2642\uFE0F Marcher"_qs);
        ASSERT_TRUE(finished(task));
    }
    {
        auto task = state.recordActionWithPlayer(true, keys::turnover);
        pick(keys::turnover, u"9"_qs);
        answerOption(u"Type d'erreur (Joueur #9)"_qs, u"📍 Zone"_qs);
        // The point (2, 4) lies in the "Pivot" zone. Only the zone's name is kept; the coordinates
        // are dropped.
        answerTurnoverZone(u"Zone de la perte de balle (Joueur #9)"_qs, QPointF(2, 4));
        ASSERT_TRUE(finished(task));
    }
    {
        auto task = state.recordActionWithPlayer(true, keys::turnover);
        pick(keys::turnover, u"9"_qs);
        answerOption(u"Type d'erreur (Joueur #9)"_qs, u"📍 Zone"_qs);
        // Skipping the zone still records the turnover, with the bare action title.
        answerTurnoverZone(u"Zone de la perte de balle (Joueur #9)"_qs, std::nullopt);
        ASSERT_TRUE(finished(task));
    }
    ASSERT_EQ(state.database.size(), 3);
    EXPECT_EQ(state.database.at(0).actionTitle, u"⚠️ Perte de Balle (Marcher)"_qs);
    EXPECT_EQ(state.database.at(1).actionTitle, u"⚠️ Perte de Balle · Zone: Pivot"_qs);
    EXPECT_EQ(state.database.at(2).actionTitle, u"⚠️ Perte de Balle"_qs);
    for (const MatchEvent& event : state.database) {
        EXPECT_FALSE(event.shotX.has_value()); // a turnover's tap is not stored
        EXPECT_EQ(event.playerNumber, 9);
    }
}

TEST_F(RecordAction, SaveInterceptionAndFoul)
{
    {
        auto task = state.recordActionWithPlayer(true, keys::save);
        // A goalkeeper's cell has the shield, a line break and then the number, so the text must
        // be given in that form to be found.
        pick(keys::save, u"🛡️\n16"_qs);
        answerOption(u"Zone du tir arrêté (Joueur #16)"_qs, u"\U0001F93E\u2642\uFE0F Tir 6m"_qs);
        answerGoalZone(u"Zone de la cage (Arrêt · Joueur #16)"_qs, u"Bas D"_qs);
        ASSERT_TRUE(finished(task));
    }
    {
        auto task = state.recordActionWithPlayer(true, keys::save);
        pick(keys::save, u"🛡️\n1"_qs);
        answerOption(u"Zone du tir arrêté (Joueur #1)"_qs, u"🎯 Tir 7m"_qs);
        answerGoalZone(u"Zone de la cage (Arrêt · Joueur #1)"_qs, {});
        ASSERT_TRUE(finished(task));
    }
    {
        auto task = state.recordActionWithPlayer(false, keys::interception);
        pick(keys::interception, u"3"_qs);
        answerOption(u"Type d'interception (Joueur #3)"_qs, u"⚡ Contre-attaque déclenchée"_qs);
        ASSERT_TRUE(finished(task));
    }
    {
        auto task = state.recordActionWithPlayer(false, keys::foul);
        pick(keys::foul, u"5"_qs);
        answerOption(u"Sanction Faute (Joueur #5)"_qs, u"⏱️ 2 min"_qs);
        ASSERT_TRUE(finished(task));
    }
    {
        auto task = state.recordActionWithPlayer(false, keys::foul);
        pick(keys::foul, u"5"_qs);
        answerOption(u"Sanction Faute (Joueur #5)"_qs, u"🟨 Jaune"_qs);
        ASSERT_TRUE(finished(task));
    }
    QStringList titles;
    for (const MatchEvent& event : state.database)
        titles.append(event.actionTitle);
    // The events are compared in the order of recording. A skipped cage leaves its part out, "2
    // min" is taken over as it stands, and "Jaune" is written out as "Carton Jaune".
    EXPECT_EQ(titles, (QStringList{
                          u"🛡️ Arrêt Gardien (Tir 6m) · Cage: Bas D"_qs,
                          u"🛡️ Arrêt Gardien (Tir 7m)"_qs,
                          u"⚡ Interception (Contre-attaque déclenchée)"_qs,
                          u"⚠️ Faute (2 min)"_qs,
                          u"⚠️ Faute (Carton Jaune)"_qs,
                      }));
    EXPECT_EQ(state.homeScore, 0);
    EXPECT_EQ(state.awayScore, 0);
}

TEST_F(RecordAction, CustomActionIsItsIdAlone)
{
    // The id, symbol included, is both the key in the picker's title and the stored title. The
    // shorter label is not used for the event.
    const QString id = u"\U0001F3F7\uFE0F Tir sur poteau"_qs;
    state.customActions = {CustomActionMeta{id, u"Tir sur poteau"_qs, 0xFF2E7DD7}};
    auto task = state.recordActionWithPlayer(false, id);
    pick(id, u"5"_qs);
    ASSERT_TRUE(finished(task));
    ASSERT_EQ(state.database.size(), 1);
    EXPECT_EQ(state.database.first().actionTitle, id);
    EXPECT_EQ(state.database.first().playerNumber, 5);
    EXPECT_TRUE(AppDialog::openDialogs().isEmpty());
}

TEST_F(RecordAction, StoppedClockRecordsAllTheSameWithTheOrangeWarning)
{
    // A stopped clock does not block recording: the event is stored with the standing time of 300
    // seconds, and the warning comes on top.
    state.isClockRunning = false;
    state.matchDuration = 300s;
    auto task = state.recordActionWithPlayer(true, keys::interception);
    pick(keys::interception, u"7"_qs);
    answerOption(u"Type d'interception (Joueur #7)"_qs, u"🔀 Passe interceptée"_qs);
    ASSERT_TRUE(finished(task));
    ASSERT_EQ(state.database.size(), 1);
    EXPECT_EQ(state.database.first().timestamp, 300s);
    ASSERT_EQ(snackbars.size(), 1);
    EXPECT_EQ(snackbars.first().text,
              u"⚠️ Le chronomètre était à l'arrêt : l'horodatage de cette action n'est pas fiable."_qs);
    EXPECT_EQ(snackbars.first().background, std::optional<quint32>(0xFFF57C00));
    EXPECT_EQ(snackbars.first().duration, 4000ms);
}

TEST_F(RecordAction, ClockStateIsReadWhenThePlayerIsPicked)
{
    // Stopped at the tap, started before the pick: no warning.
    state.isClockRunning = false;
    auto task = state.recordActionWithPlayer(true, keys::foul);
    // The picker has to be open before the clock starts, otherwise the change could come ahead of
    // the tap it is meant to follow. The match time is fixed at the tap, but whether the clock
    // runs is read at the pick.
    ASSERT_NE(waitForDialog(pickerTitle(keys::foul)), nullptr);
    state.isClockRunning = true;
    pick(keys::foul, u"7"_qs);
    answerOption(u"Sanction Faute (Joueur #7)"_qs, u"🏳️ Simple"_qs);
    ASSERT_TRUE(finished(task));
    EXPECT_EQ(state.database.first().actionTitle, u"⚠️ Faute (Simple)"_qs);
    EXPECT_TRUE(snackbars.isEmpty());
}

TEST_F(RecordAction, EmptyRosterShowsAMessageAndRecordsNothing)
{
    state.awayRoster.clear();
    auto task = state.recordActionWithPlayer(false, keys::goal);
    // The task ends without an answer because no picker opens for an empty roster.
    ASSERT_TRUE(finished(task));
    EXPECT_TRUE(AppDialog::openDialogs().isEmpty());
    EXPECT_TRUE(state.database.isEmpty());
    ASSERT_EQ(snackbars.size(), 1);
    EXPECT_EQ(snackbars.first().text, u"Aucun joueur configuré !"_qs);
    // An ordinary message leaves the background unset, unlike the stopped-clock warning.
    EXPECT_FALSE(snackbars.first().background.has_value());
}

TEST_F(RecordAction, PickerDismissedRecordsNothing)
{
    auto task = state.recordActionWithPlayer(true, keys::goal);
    AppDialog* picker = waitForDialog(pickerTitle(keys::goal));
    ASSERT_NE(picker, nullptr);
    // The picker may be dismissed because nothing has been recorded or counted at that point. The
    // dialogs after it may not.
    EXPECT_TRUE(picker->isDismissible());
    picker->tapOutside();
    ASSERT_TRUE(finished(task));
    EXPECT_TRUE(state.database.isEmpty());
    EXPECT_EQ(state.homeScore, 0);
    EXPECT_TRUE(snackbars.isEmpty());
}

TEST_F(RecordAction, PickerListsTheRosterInOrderWithGoalkeepersMarked)
{
    auto task = state.recordActionWithPlayer(true, keys::turnover);
    AppDialog* picker = waitForDialog(pickerTitle(keys::turnover));
    ASSERT_NE(picker, nullptr);
    QStringList cells;
    for (QPushButton* button : picker->findChildren<QPushButton*>())
        cells.append(button->text());
    // The collective button comes first, then the roster in ascending order. The marks depend on
    // membership alone: the goalkeepers are listed as 16, 1 but appear in roster order.
    EXPECT_EQ(cells, (QStringList{u"Jeu passif (collectif)"_qs, u"🛡️\n1"_qs, u"7"_qs, u"9"_qs, u"🛡️\n16"_qs}));
    // The first flow has to end before the second picker opens.
    picker->tapOutside();
    ASSERT_TRUE(finished(task));

    // Only a turnover offers the collective choice.
    auto other = state.recordActionWithPlayer(true, keys::foul);
    picker = waitForDialog(pickerTitle(keys::foul));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(findButton(picker, PlayerPickerDialog::passivePlayText()), nullptr);
    picker->tapOutside();
    ASSERT_TRUE(finished(other));
}

TEST_F(RecordAction, DetailDialogsDoNotCloseOnATapOutside)
{
    auto task = state.recordActionWithPlayer(true, keys::foul);
    pick(keys::foul, u"7"_qs);
    AppDialog* sanction = waitForDialog(u"Sanction Faute (Joueur #7)"_qs);
    ASSERT_NE(sanction, nullptr);
    sanction->tapOutside();
    QTest::keyClick(sanction, Qt::Key_Escape);
    // Neither the tap nor Escape should have an effect, so there is nothing to wait for. The pause
    // gives a wrong closing time to happen.
    QTest::qWait(30);
    EXPECT_FALSE(task.isReady());
    EXPECT_TRUE(sanction->isVisible());
    ASSERT_TRUE(clickButton(sanction, u"🟥 Rouge"_qs));
    ASSERT_TRUE(finished(task));
    EXPECT_EQ(state.database.first().actionTitle, u"⚠️ Faute (Carton Rouge)"_qs);
}

TEST_F(RecordAction, ScreenGoneDuringTheGoalZoneDialogTakesTheGoalBack)
{
    auto task = state.recordActionWithPlayer(true, keys::goal);
    pick(keys::goal, u"7"_qs);
    answerShot(u"Zone du But (Joueur #7)"_qs, 8, 3, false);
    AppDialog* zone = waitForDialog(u"Zone de la cage (But · Joueur #7)"_qs);
    ASSERT_NE(zone, nullptr);
    // The goal is counted before the cage dialog is answered, so a flow that stops here has to
    // take it back.
    EXPECT_EQ(state.homeScore, 1);
    // The view is detached before the dialog ends, so the flow finds no screen when it goes on.
    // The empty result alone would not show that the screen is gone.
    state.attachView(nullptr);
    zone->finish(QVariant()); // what closing it with the screen does
    ASSERT_TRUE(finished(task));
    EXPECT_TRUE(state.database.isEmpty());
    EXPECT_EQ(state.homeScore, 0);
}

TEST_F(RecordAction, RecordForPlayerTakesMissingTimesNow)
{
    state.matchDuration = 61min + 5s;
    state.isClockRunning = true;
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    // Starts past the picker, with the player number given. A turnover by player 0 is the
    // collective one and asks nothing further. No times are passed, so the match clock and the
    // current time are used.
    auto task = state.recordActionForPlayer(true, keys::turnover, 0);
    ASSERT_TRUE(finished(task));
    ASSERT_EQ(state.database.size(), 1);
    EXPECT_EQ(state.database.first().timestamp, 61min + 5s);
    ASSERT_TRUE(state.database.first().capturedAt.has_value());
    EXPECT_GE(*state.database.first().capturedAt, before);

    // The three extra values are match time, video position and capture time. Given values win
    // over the running clock, which still stands at 61 min 5 s.
    auto given = state.recordActionForPlayer(false, keys::turnover, 0, 10s, 4200, 1234);
    ASSERT_TRUE(finished(given));
    EXPECT_EQ(state.database.last().timestamp, 10s);
    EXPECT_EQ(state.database.last().videoPositionMs, std::optional<qint64>(4200));
    EXPECT_EQ(state.database.last().capturedAt, std::optional<qint64>(1234));
}

TEST_F(RecordAction, UndoRemovesTheLastEventAndTakesBackAGoal)
{
    recordHomeGoal();
    MatchEvent periodBreak;
    periodBreak.timestamp = 30min;
    periodBreak.team = u"ARBITRAGE"_qs;
    periodBreak.actionTitle = keys::periodBreak;
    state.database.append(periodBreak);
    ASSERT_EQ(state.homeScore, 1);

    // The period break is the last event, so it goes first. It is not a goal, and the score stays
    // at 1.
    state.undoLastAction();
    ASSERT_EQ(state.database.size(), 1);
    EXPECT_TRUE(state.database.first().actionTitle.startsWith(keys::goal));
    EXPECT_EQ(state.homeScore, 1);

    state.undoLastAction();
    EXPECT_TRUE(state.database.isEmpty());
    EXPECT_EQ(state.homeScore, 0);

    state.undoLastAction(); // nothing left: nothing happens
    EXPECT_TRUE(state.database.isEmpty());
    EXPECT_EQ(state.homeScore, 0);
}

TEST_F(RecordAction, UndoOfAGoalByTeam)
{
    struct Case {
        QString team;
        int homeAfter;
        int awayAfter;
    };
    // Each case starts at 2 to 3 and loses one goal on the side that scored: a home goal leaves 1
    // to 3, an away goal 2 to 2.
    const Case cases[] = {
        {u"HOME"_qs, 1, 3},
        {u"AWAY"_qs, 2, 2},
        {u"QJX MERVAUX"_qs, 1, 3}, // the older home key is the home team
    };
    for (const Case& c : cases) {
        state.homeScore = 2;
        state.awayScore = 3;
        MatchEvent goal;
        goal.team = c.team;
        goal.playerNumber = 4;
        goal.actionTitle = u"🟢 But (Pivot) · Attaque placée"_qs;
        // The database is replaced, not extended, so that the undo meets exactly this goal. A full
        // title counts as a goal here, and the bare key does in the check below.
        state.database = {goal};
        state.undoLastAction();
        EXPECT_EQ(state.homeScore, c.homeAfter) << c.team.toStdString();
        EXPECT_EQ(state.awayScore, c.awayAfter) << c.team.toStdString();
    }
    // Never below zero.
    state.homeScore = 0;
    MatchEvent goal;
    goal.team = u"HOME"_qs;
    goal.actionTitle = keys::goal;
    state.database = {goal};
    state.undoLastAction();
    EXPECT_EQ(state.homeScore, 0);
}

TEST_F(RecordAction, EffectiveGoalkeeperOnCourt)
{
    struct Case {
        QList<int> goalies;
        std::optional<int> chosen;
        std::optional<int> effective;
    };
    // A chosen goalkeeper comes before everything else. Without a choice a lone goalkeeper counts:
    // {12} gives 12, while {12, 1} and an empty list give none. A choice counts even when the list
    // is empty.
    const Case cases[] = {
        {{}, std::nullopt, std::nullopt},
        {{12}, std::nullopt, 12},
        {{12, 1}, std::nullopt, std::nullopt},
        {{12, 1}, 1, 1},
        {{12}, 99, 99}, // the choice is not checked against the set
        {{}, 5, 5},
    };
    for (const Case& c : cases) {
        state.awayGoalies = c.goalies;
        state.awayGoalieOnNet = c.chosen;
        EXPECT_EQ(state.effectiveGoalieOnNet(false), c.effective);
    }
}

TEST_F(RecordAction, ATimeOutTappedRightAfterTheLastAnswerLosesNothing)
{
    auto task = state.recordActionWithPlayer(true, keys::turnover);
    pick(keys::turnover, u"9"_qs);
    answerOption(u"Type d'erreur (Joueur #9)"_qs, u"\U0001F6B6\u2642\uFE0F Marcher"_qs);
    // The coach taps on before the flow has taken the answer in.
    state.triggerTimeOut(false);
    ASSERT_TRUE(finished(task));
    ASSERT_EQ(state.database.size(), 2);
    QStringList titles;
    for (const MatchEvent& event : state.database)
        titles.append(event.actionTitle);
    // Both events have to be there, but their order is left open, since it depends on when the
    // flow takes the answer in.
    EXPECT_TRUE(titles.contains(u"⚠️ Perte de Balle (Marcher)"_qs));
    EXPECT_TRUE(titles.contains(keys::timeOut));
}
