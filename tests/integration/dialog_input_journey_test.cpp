// Input that reaches the live screen while a recording flow is open: keys sent beneath a
// dialog, and taps delivered in the same batch of input as a dialog's last answer.
#include "journey_fixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>

#include "app_theme.h"
#include "recording/option_dialog.h"
#include "recording/player_picker_dialog.h"

using namespace kelvoran;
using namespace kelvoran::testing;

class DialogInputJourney : public JourneyTest {
protected:
    QWidget* appBarAction(AppBarAction action) { return screen->appBar()->actionWidget(action); }

    // Opens the picker of the action on the home side and picks the shirt number.
    void startHomeAction(const QString& key, int shirt)
    {
        clickPanel(true, state().meta(key).label);
        answer(pickerTitle(key), QString::number(shirt));
    }

    // No dialog opens or closes during a short wait.
    static bool dialogsStay(qsizetype count) { return kelvoran::testing::dialogsStay(count, 400); }
};

TEST_F(DialogInputJourney, KeysBeneathTheSanctionDialogStayInIt)
{
    setupAndLaunch();
    startHomeAction(keys::foul, 7);
    AppDialog* sanction = waitForDialog(QStringLiteral("Sanction Faute (Joueur #7)"));
    ASSERT_NE(sanction, nullptr);

    // Tab goes round the dialog's own controls.
    for (int i = 0; i < 25; ++i) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key_Tab);
        ASSERT_TRUE(sanction->holds(QApplication::focusWidget())) << "tab " << i;
    }
    // A page refresh that hands the focus to the body gives it back to the dialog.
    state().rebuild();
    EXPECT_TRUE(sanction->holds(QApplication::focusWidget()));

    // Space sent to "But" beneath opens no second picker.
    QPushButton* goal = panelButton(true, state().meta(keys::goal).label);
    ASSERT_NE(goal, nullptr);
    QTest::keyClick(goal, Qt::Key_Space);
    EXPECT_TRUE(dialogsStay(1));
    EXPECT_EQ(AppDialog::topDialog(), sanction);

    ASSERT_TRUE(clickButton(sanction, QStringLiteral("\U0001F7E8 Jaune")));
    ASSERT_TRUE(waitUntil([&] { return state().database.size() == 1; }));
    EXPECT_TRUE(state().database.first().actionTitle.startsWith(keys::foul));
}

TEST_F(DialogInputJourney, SpaceOnReturnHomeUnderTheGoalZoneDialogResetsNothing)
{
    setupAndLaunch();
    startHomeAction(keys::goal, 7);
    answerShot(QStringLiteral("Zone du But (Joueur #7)"), 8, 3, QStringLiteral("Contre-attaque"));
    ASSERT_NE(waitForDialog(QStringLiteral("Zone de la cage (But \u00b7 Joueur #7)")), nullptr);

    QWidget* home = appBarAction(AppBarAction::ReturnHome);
    ASSERT_NE(home, nullptr);
    QTest::keyClick(home, Qt::Key_Space);
    QTest::keyClick(home, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(state().isMatchStarted);
    EXPECT_EQ(state().homeScore, 1);

    answerGoalZone(QStringLiteral("Zone de la cage (But \u00b7 Joueur #7)"), QStringLiteral("Haut G"));
    ASSERT_TRUE(waitUntil([&] { return state().database.size() == 1; }));
    EXPECT_EQ(state().homeScore, 1);
    EXPECT_TRUE(state().isMatchStarted);
}

TEST_F(DialogInputJourney, TheRememberNameOfferAtLaunchTakesEscape)
{
    fillSide(true, QStringLiteral("Mervaux"), {7}, {1});
    fillSide(false, QStringLiteral("Orvanne"), {5}, {12});
    QTest::mouseClick(screen->bottomBar()->launchButton(), Qt::LeftButton);
    AppDialog* offer = waitForDialog(QStringLiteral("M\u00e9moriser le nom ?"));
    ASSERT_NE(offer, nullptr);
    QCoreApplication::processEvents();
    ASSERT_TRUE(offer->holds(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([] { return AppDialog::openDialogs().isEmpty(); }, 1000)) << openDialogTitles().toStdString();
}

// Each row: the flow's last answer and another tap, delivered in one batch of input.
TEST_F(DialogInputJourney, ATapInTheSameInputAsTheLastAnswerWaitsForTheAction)
{
    setupAndLaunch();
    clickPlayPause();
    ASSERT_TRUE(state().isClockRunning);

    // A turnover, then "Temps mort" at once: the time-out comes after the turnover, and
    // "Annuler" then removes the time-out.
    startHomeAction(keys::turnover, 9);
    AppDialog* error = waitForDialog(QStringLiteral("Type d'erreur (Joueur #9)"));
    ASSERT_NE(error, nullptr);
    queueClick(findButton(error, QStringLiteral("\U0001F6B6\u2642\uFE0F Marcher")));
    queueClick(panelButton(false, QStringLiteral("Temps mort")));
    deliverQueuedInput();
    ASSERT_TRUE(waitUntil([&] { return state().database.size() == 2; }));
    EXPECT_EQ(titles(state().database), (QStringList{QStringLiteral("\u26A0\uFE0F Perte de Balle (Marcher)"), keys::timeOut}));
    state().undoLastAction();
    EXPECT_EQ(titles(state().database), (QStringList{QStringLiteral("\u26A0\uFE0F Perte de Balle (Marcher)")}));

    // A goal, then the period break at once: the goal stays in the first period.
    clickPlayPause();
    startHomeAction(keys::goal, 7);
    answerShot(QStringLiteral("Zone du But (Joueur #7)"), 8, 3, QString());
    auto* zone = qobject_cast<GoalZoneDialog*>(waitForDialog(QStringLiteral("Zone de la cage (But \u00b7 Joueur #7)")));
    ASSERT_NE(zone, nullptr);
    ASSERT_TRUE(tapGoalCell(zone, QStringLiteral("Haut G")));
    queueClick(findButton(zone, QStringLiteral("Valider")));
    QWidget* periodBreak = appBarAction(AppBarAction::PeriodBreak);
    ASSERT_TRUE(periodBreak->isVisibleTo(screen));
    queueClick(periodBreak);
    deliverQueuedInput();
    ASSERT_TRUE(waitUntil([&] { return state().database.size() == 3; }));
    EXPECT_TRUE(state().database[1].actionTitle.startsWith(keys::goal)) << titles(state().database).join(u'|').toStdString();
    EXPECT_EQ(state().database[2].actionTitle, keys::periodBreak);
    EXPECT_EQ(state().homeScore, 1);
}

TEST_F(DialogInputJourney, ReturnHomeBetweenTheShotAndTheGoalZoneDialogsStartsNothing)
{
    setupAndLaunch();
    startHomeAction(keys::goal, 7);
    auto* shot = qobject_cast<ShotCourtDialog*>(waitForDialog(QStringLiteral("Zone du But (Joueur #7)")));
    ASSERT_NE(shot, nullptr);
    tapCourt(shot, 8, 3);
    queueClick(findButton(shot, QStringLiteral("Valider")));
    queueClick(appBarAction(AppBarAction::ReturnHome));
    deliverQueuedInput();

    answerGoalZone(QStringLiteral("Zone de la cage (But \u00b7 Joueur #7)"), QStringLiteral("Haut G"));
    ASSERT_TRUE(waitUntil([&] { return state().database.size() == 1; }));
    EXPECT_TRUE(state().isMatchStarted);
    EXPECT_EQ(state().homeScore, 1);
    EXPECT_TRUE(waitUntil([] { return AppDialog::openDialogs().isEmpty(); })) << openDialogTitles().toStdString();
}

TEST_F(DialogInputJourney, ADoubleClickOnAnActionOpensOnePickerThatStaysOpen)
{
    setupAndLaunch();
    QPushButton* goal = panelButton(true, state().meta(keys::goal).label);
    ASSERT_NE(goal, nullptr);
    queueClick(goal);
    queueClick(goal);
    deliverQueuedInput();
    ASSERT_NE(waitForDialog(pickerTitle(keys::goal)), nullptr);
    EXPECT_TRUE(dialogsStay(1)) << openDialogTitles().toStdString();
    ASSERT_EQ(AppDialog::openDialogs().size(), 1);
    EXPECT_TRUE(qobject_cast<PlayerPickerDialog*>(AppDialog::topDialog()));
}

// An assistive tool sets the texts of the setup fields and uses the toggle action of chips
// and segments: the match launches with what it set.
TEST_F(DialogInputJourney, AssistiveToolsFillTheSetupAndToggleTheChoices)
{
    auto setByTool = [&](bool isHome, const QString& fieldName, const QString& text) {
        TeamSetupCard* card = isHome ? screen->setupScreen()->homeCard() : screen->setupScreen()->awayCard();
        auto* field = named<QLineEdit>(card, fieldName);
        ASSERT_NE(field, nullptr) << fieldName.toStdString();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(accessible, nullptr);
        accessible->setText(QAccessible::Value, text);
    };
    auto actByTool = [](QWidget* control) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        ASSERT_NE(accessible->actionInterface(), nullptr);
        const QStringList actions = accessible->actionInterface()->actionNames();
        const QString action = actions.contains(QAccessibleActionInterface::toggleAction())
                                   ? QAccessibleActionInterface::toggleAction()
                                   : QAccessibleActionInterface::pressAction();
        accessible->actionInterface()->doAction(action);
    };

    state().homeNameField.setText(QStringLiteral("Ancien nom"));
    setByTool(true, QStringLiteral("NOM DE MON \u00c9QUIPE"), QStringLiteral("Mervaux"));
    setByTool(false, QStringLiteral("NOM DE L'ADVERSAIRE"), QStringLiteral("Orvanne"));
    setByTool(true, QStringLiteral("N\u00b0"), QStringLiteral("7"));
    actByTool(named<QToolButton>(screen->setupScreen()->homeCard(), QStringLiteral("Ajouter Joueur")));
    ASSERT_TRUE(waitUntil([&] { return state().homeRoster == QList<int>{7}; }, 1000));
    setByTool(true, QStringLiteral("N\u00b0"), QStringLiteral("1"));
    actByTool(named<QToolButton>(screen->setupScreen()->homeCard(), QStringLiteral("Ajouter Gardien")));
    setByTool(true, QStringLiteral("N\u00b0"), QStringLiteral("2"));
    actByTool(named<QToolButton>(screen->setupScreen()->homeCard(), QStringLiteral("Ajouter Gardien")));
    setByTool(false, QStringLiteral("N\u00b0"), QStringLiteral("5"));
    actByTool(named<QToolButton>(screen->setupScreen()->awayCard(), QStringLiteral("Ajouter Joueur")));
    ASSERT_TRUE(waitUntil([&] { return state().homeGoalies.size() == 2 && state().awayRoster.size() == 1; }, 1000));

    actByTool(named<QPushButton>(screen->setupScreen(), QStringLiteral("3 tiers-temps")));
    EXPECT_EQ(state().periodsCount, 3);
    actByTool(screen->setupScreen()->sourceSegment(1));
    EXPECT_TRUE(state().isLiveMode);
    actByTool(screen->setupScreen()->sourceSegment(0));
    EXPECT_FALSE(state().isLiveMode);

    actByTool(screen->bottomBar()->launchButton());
    ASSERT_TRUE(waitUntil([&] { return state().isMatchStarted; }));
    if (AppDialog* remember = waitForDialog(QString(), 1000)) {
        ASSERT_TRUE(clickButton(remember, QStringLiteral("Non, juste ce match")));
    }
    EXPECT_EQ(state().homeTeamName(), QStringLiteral("MERVAUX"));
    EXPECT_EQ(state().awayTeamName(), QStringLiteral("ORVANNE"));

    // The goalkeeper chips of the live panel.
    QPushButton* second = panelButton(true, QStringLiteral("#2"));
    ASSERT_NE(second, nullptr);
    actByTool(second);
    EXPECT_EQ(state().homeGoalieOnNet, std::optional<int>(2));
}

// The barrier dims the screen beneath a detail dialog; the screen stays visible under it.
TEST_F(DialogInputJourney, TheLiveScreenStaysVisibleUnderADetailDialog)
{
    AppTheme::apply(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    setupAndLaunch();
    recordHomeGoal();
    QCoreApplication::processEvents();
    const QImage before = navigator->grab().toImage();

    startHomeAction(keys::foul, 7);
    AppDialog* sanction = waitForDialog(QStringLiteral("Sanction Faute (Joueur #7)"));
    ASSERT_NE(sanction, nullptr);
    QCoreApplication::processEvents();
    const QImage after = navigator->grab().toImage();
    if (const QString shots = qEnvironmentVariable("KELVORAN_SHOTS_DIR"); !shots.isEmpty())
        after.save(shots + QStringLiteral("/detail_dialog_over_live_screen.png"));

    // Points of the app bar and of both team panels, outside the card.
    const double keep = 1.0 - 0x8A / 255.0;
    for (const QPoint point : {QPoint(5, 5), QPoint(30, 300), QPoint(before.width() - 30, 300)}) {
        const QColor under = before.pixelColor(point);
        const QColor shown = after.pixelColor(point);
        EXPECT_NEAR(shown.red(), under.red() * keep, 3) << point.x() << "," << point.y();
        EXPECT_NEAR(shown.green(), under.green() * keep, 3) << point.x() << "," << point.y();
        EXPECT_NEAR(shown.blue(), under.blue() * keep, 3) << point.x() << "," << point.y();
    }
    ASSERT_TRUE(clickButton(sanction, QStringLiteral("\U0001F7E8 Jaune")));
}

// A double click on a shirt number of a full squad: the second click falls on the dialog that
// the first one opened, wherever its controls stand, and answers nothing there.
TEST_F(DialogInputJourney, ADoubleClickOnAShirtNumberAnswersOnlyThePicker)
{
    QList<int> squad;
    for (int shirt = 2; shirt <= 14; ++shirt)
        squad.append(shirt);
    fillSide(true, QStringLiteral("Mervaux"), squad, {1});
    fillSide(false, QStringLiteral("Orvanne"), {5}, {12});
    QTest::mouseClick(screen->bottomBar()->launchButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return state().isMatchStarted; }));
    if (AppDialog* remember = waitForDialog(QString(), 1000)) {
        ASSERT_TRUE(clickButton(remember, QStringLiteral("Non, juste ce match")));
    }
    ASSERT_TRUE(waitUntil([] { return AppDialog::openDialogs().isEmpty(); })) << openDialogTitles().toStdString();

    struct Row {
        QString key;
        QString nextTitle;
    };
    const QList<Row> rows{
        {keys::interception, QStringLiteral("Type d'interception (Joueur #")},
        {keys::turnover, QStringLiteral("Type d'erreur (Joueur #")},
        {keys::goal, QStringLiteral("Zone du But (Joueur #")},
    };
    for (const Row& row : rows) {
        for (int shirt : squad) {
            const QString where = row.key + u' ' + QString::number(shirt);
            QPushButton* action = panelButton(true, state().meta(row.key).label);
            ASSERT_NE(action, nullptr);
            ASSERT_TRUE(action->isVisible()) << where.toStdString();
            ASSERT_TRUE(waitUntil([&] { return !state().matchOperationRunning(); })) << where.toStdString();
            queueClick(action);
            deliverQueuedInput();
            AppDialog* picker = waitForDialog(pickerTitle(row.key));
            ASSERT_NE(picker, nullptr) << where.toStdString();
            QPushButton* number = findButton(picker, QString::number(shirt));
            ASSERT_NE(number, nullptr) << where.toStdString();
            // The second click comes once the dialog opened by the first one is up, as a hand's
            // does, at the same point of the window and within the double-click interval.
            // Its time stamp is the hand's, 100 ms after the first, however long a busy machine
            // takes to show the dialog.
            const QPoint at = number->mapTo(navigator.get(), number->rect().center());
            const ulong firstAt = windowSystemTime();
            queueClick(navigator.get(), at, firstAt);
            deliverQueuedInput();
            AppDialog* next = waitForDialog(row.nextTitle + QString::number(shirt) + u')');
            ASSERT_NE(next, nullptr) << where.toStdString() << " " << openDialogTitles().toStdString();
            queueClick(navigator.get(), at, firstAt + 100);
            deliverQueuedInput();
            QCoreApplication::processEvents();
            EXPECT_TRUE(dialogsStay(1)) << where.toStdString() << " " << openDialogTitles().toStdString();
            EXPECT_TRUE(state().database.isEmpty()) << where.toStdString() << ": " << titles(state().database).join(u'|').toStdString();
            EXPECT_EQ(state().homeScore, 0) << where.toStdString();
            if (auto* shot = qobject_cast<ShotCourtDialog*>(next)) {
                EXPECT_FALSE(shot->tapPosition().has_value()) << where.toStdString();
            }
            // Given up: the flow stores nothing and the next row starts afresh.
            for (AppDialog* open : AppDialog::openDialogs())
                open->finish(QVariant());
            ASSERT_TRUE(waitUntil([] { return AppDialog::openDialogs().isEmpty(); })) << openDialogTitles().toStdString();
            while (!state().database.isEmpty())
                state().undoLastAction();
            state().homeScore = 0;
        }
    }
}

// Space right after a click on "Mi-temps": the button that hid took the keyboard with it;
// nothing beside it gets the key.
TEST_F(DialogInputJourney, SpaceAfterThePeriodBreakEndsNothing)
{
    setupAndLaunch();
    clickPlayPause();
    ASSERT_TRUE(state().isClockRunning);
    QWidget* periodBreak = appBarAction(AppBarAction::PeriodBreak);
    ASSERT_TRUE(periodBreak->isVisibleTo(screen));
    queueClick(periodBreak);
    deliverQueuedInput();
    ASSERT_TRUE(waitUntil([&] { return state().database.size() == 1; }));
    QCoreApplication::processEvents();
    for (int key : {Qt::Key_Space, Qt::Key_Return}) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : navigator.get(), Qt::Key(key));
        EXPECT_TRUE(dialogsStay(0)) << openDialogTitles().toStdString();
        for (AppDialog* open : AppDialog::openDialogs())
            open->finish(QVariant());
    }
    EXPECT_TRUE(state().isMatchStarted);
    EXPECT_EQ(titles(state().database), QStringList{keys::periodBreak});
}
