#pragma once

// A coach's match day driven through the real main screen: the screen sits in a navigator as
// in the application, its data folder is a fresh temporary folder, and every step is a click
// on a real button or an answer to a real dialog.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

#include "core/file_io.h"
#include "core/json.h"
#include "fakes/fake_services.h"
#include "match/action_keys.h"
#include "recording/event_history_view.h"
#include "recording/goal_zone_dialog.h"
#include "recording/idle_bottom_bar.h"
#include "recording/live_score_title.h"
#include "recording/main_app_bar.h"
#include "recording/main_screen.h"
#include "recording/main_screen_state.h"
#include "recording/recording_test_support.h"
#include "recording/setup_screen.h"
#include "recording/shot_court_dialog.h"
#include "recording/team_panel.h"
#include "recording/team_setup_card.h"
#include "support/card_list_support.h"
#include "support/test_support.h"
#include "ui/icon_button.h"
#include "ui/navigator.h"

namespace kelvoran::testing {

class JourneyTest : public ::testing::Test {
protected:
    // The page of that type once it is the one on top of the navigator.
    template <typename Page>
    Page* waitForTop()
    {
        Page* page = nullptr;
        waitUntil([&] { return (page = qobject_cast<Page*>(navigator->top())) != nullptr; });
        QCoreApplication::processEvents();
        return page;
    }

    void SetUp() override
    {
        ASSERT_TRUE(support.isValid());
        services.folders(support.path());
        services.filePicker();
        services.shareSheet();
        services.appInfo();
        openApp();
    }

    void TearDown() override
    {
        closeApp();
        QCoreApplication::processEvents();
    }

    // Opens the application's main screen on the data folder; with waitForStart, returns once
    // the start-up (recovery offer included) has finished.
    void openApp(bool waitForStart = true)
    {
        started = false;
        navigator = std::make_unique<Navigator>();
        screen = new MainScreen();
        QObject::connect(&screen->state(), &MainScreenState::startupFinished, [this] { started = true; });
        QObject::connect(&screen->state(), &MainScreenState::snackbarRequested,
                         [this](const SnackbarMessage& message) { snackbars.append(message.text); });
        navigator->setRoot(screen);
        navigator->resize(1280, 800);
        navigator->show();
        if (waitForStart) {
            ASSERT_TRUE(waitPastVideoHint([&] { return started; })) << openDialogTitles().toStdString();
        }
    }

    // The open dialogs, for failure messages.
    static QString openDialogTitles()
    {
        QStringList out;
        for (AppDialog* dialog : AppDialog::openDialogs()) {
            QStringList texts{dialog->title()};
            for (QLabel* label : dialog->findChildren<QLabel*>())
                texts.append(label->text());
            out.append(texts.join(u'/'));
        }
        return out.join(u'|');
    }

    void closeApp()
    {
        for (AppDialog* dialog : AppDialog::openDialogs())
            dialog->tapOutside();
        QCoreApplication::processEvents();
        navigator.reset();
        screen = nullptr;
    }

    MainScreenState& state() { return screen->state(); }

    template <class T = QWidget>
    T* named(QWidget* root, const QString& name)
    {
        return findByAccessibleName<T>(root, name);
    }

    // Types a name and adds players and goalkeepers on one side of the setup screen.
    void fillSide(bool isHome, const QString& name, const QList<int>& players, const QList<int>& goalies)
    {
        TeamSetupCard* card = isHome ? screen->setupScreen()->homeCard() : screen->setupScreen()->awayCard();
        auto* nameField = named<QLineEdit>(card, isHome ? QStringLiteral("NOM DE MON \u00c9QUIPE")
                                                        : QStringLiteral("NOM DE L'ADVERSAIRE"));
        ASSERT_NE(nameField, nullptr);
        QTest::keyClicks(nameField, name);
        auto* number = named<QLineEdit>(card, QStringLiteral("N\u00b0"));
        ASSERT_NE(number, nullptr);
        auto add = [&](int shirt, const QString& button) {
            QTest::keyClicks(number, QString::number(shirt));
            auto* add = named<QToolButton>(card, button);
            ASSERT_NE(add, nullptr);
            QTest::mouseClick(add, Qt::LeftButton);
        };
        for (int shirt : players)
            add(shirt, QStringLiteral("Ajouter Joueur"));
        for (int shirt : goalies)
            add(shirt, QStringLiteral("Ajouter Gardien"));
    }

    // Both sides of the journeys: Mervaux (7, 9, goalkeeper 1) against Orvanne (5, 11,
    // goalkeepers 12 and 16), then "Lancer le match", declining to remember the home name.
    void setupAndLaunch()
    {
        fillSide(true, QStringLiteral("Mervaux"), {7, 9}, {1});
        fillSide(false, QStringLiteral("Orvanne"), {5, 11}, {12, 16});
        QTest::mouseClick(screen->bottomBar()->launchButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return state().isMatchStarted; }));
        if (AppDialog* remember = waitForDialog(QString(), 1000)) {
            ASSERT_TRUE(clickButton(remember, QStringLiteral("Non, juste ce match")));
        }
        ASSERT_TRUE(waitUntil([] { return AppDialog::openDialogs().isEmpty(); })) << openDialogTitles().toStdString();
    }

    void clickPlayPause()
    {
        QTest::mouseClick(screen->appBar()->liveTitle()->playPauseButton(), Qt::LeftButton);
    }

    QPushButton* panelButton(bool isHome, const QString& text)
    {
        QPushButton* button = named<QPushButton>(screen->teamPanel(isHome), text);
        return button ? button : findButton(screen->teamPanel(isHome), text);
    }

    void clickPanel(bool isHome, const QString& text)
    {
        QPushButton* button = panelButton(isHome, text);
        ASSERT_NE(button, nullptr) << text.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void answer(const QString& title, const QString& button)
    {
        AppDialog* dialog = waitForDialog(title);
        ASSERT_NE(dialog, nullptr) << title.toStdString();
        ASSERT_TRUE(clickButton(dialog, button)) << button.toStdString();
        ASSERT_TRUE(waitUntil([&] { return !AppDialog::openDialogs().contains(dialog); }));
    }

    // The shot dialog: a tap at a point given in metres, the phase chip, "Valider".
    void answerShot(const QString& title, double x, double y, const QString& phase)
    {
        auto* dialog = qobject_cast<ShotCourtDialog*>(waitForDialog(title));
        ASSERT_NE(dialog, nullptr) << title.toStdString();
        tapCourt(dialog, x, y);
        if (!phase.isEmpty()) {
            ASSERT_TRUE(clickButton(dialog, phase));
        }
        ASSERT_TRUE(clickButton(dialog, QStringLiteral("Valider")));
    }

    void answerGoalZone(const QString& title, const QString& cell)
    {
        auto* dialog = qobject_cast<GoalZoneDialog*>(waitForDialog(title));
        ASSERT_NE(dialog, nullptr) << title.toStdString();
        ASSERT_TRUE(tapGoalCell(dialog, cell));
        ASSERT_TRUE(clickButton(dialog, QStringLiteral("Valider")));
    }

    static QString pickerTitle(const QString& key) { return QStringLiteral("Qui a fait : ") + key + QStringLiteral(" ?"); }

    // A home goal by #7 from the right wing on a counter-attack, into the top left corner.
    void recordHomeGoal()
    {
        clickPanel(true, state().meta(keys::goal).label);
        answer(pickerTitle(keys::goal), QStringLiteral("7"));
        answerShot(QStringLiteral("Zone du But (Joueur #7)"), 8, 3, QStringLiteral("Contre-attaque"));
        const qsizetype before = state().database.size();
        answerGoalZone(QStringLiteral("Zone de la cage (But \u00b7 Joueur #7)"), QStringLiteral("Haut G"));
        ASSERT_TRUE(waitUntil([&] { return state().database.size() == before + 1; }));
    }

    // The live match of the journeys: clock started, Orvanne's goalkeeper put on court, a
    // home goal, an away miss, a home turnover, an away time-out and the half-time break.
    void recordFirstHalf()
    {
        setupAndLaunch();
        clickPlayPause();
        ASSERT_TRUE(state().isClockRunning);
        QPushButton* keeper = panelButton(false, QStringLiteral("#12"));
        ASSERT_NE(keeper, nullptr);
        QTest::mouseClick(keeper, Qt::LeftButton);
        recordHomeGoal();

        clickPanel(false, state().meta(keys::missedShot).label);
        answer(pickerTitle(keys::missedShot), QStringLiteral("5"));
        answerShot(QStringLiteral("Zone du Tir (Joueur #5)"), 6, 9, QString());
        ASSERT_TRUE(waitUntil([&] { return state().database.size() == 2; }));

        clickPanel(true, state().meta(keys::turnover).label);
        answer(pickerTitle(keys::turnover), QStringLiteral("9"));
        answer(QStringLiteral("Type d'erreur (Joueur #9)"), QStringLiteral("\U0001F6B6\u2642\uFE0F Marcher"));
        ASSERT_TRUE(waitUntil([] { return AppDialog::openDialogs().isEmpty(); })) << openDialogTitles().toStdString();

        ASSERT_TRUE(waitUntil([&] { return state().database.size() == 3; }));
        clickPanel(false, QStringLiteral("Temps mort"));
        EXPECT_FALSE(state().isClockRunning);
        clickPlayPause();
        ASSERT_TRUE(state().isClockRunning);
        QWidget* periodBreak = screen->appBar()->actionWidget(AppBarAction::PeriodBreak);
        ASSERT_TRUE(periodBreak->isVisibleTo(screen));
        QTest::mouseClick(periodBreak, Qt::LeftButton);
    }

    // The snapshot held by the autosave file.
    json::bj::object autosave()
    {
        state().flushAutosave();
        const std::optional<QByteArray> bytes = readWholeFile(state().autosaveFile());
        if (!bytes)
            return {};
        return json::asObject(json::parse(*bytes), "autosave");
    }

    static QStringList titles(const QList<MatchEvent>& events)
    {
        QStringList out;
        for (const MatchEvent& event : events)
            out.append(event.actionTitle);
        return out;
    }

    static QStringList snapshotTitles(const json::bj::object& snapshot)
    {
        QStringList out;
        if (const json::bj::array* events = json::optionalArray(snapshot, "database")) {
            for (const json::bj::value& event : *events)
                out.append(MatchEvent::fromJson(event).actionTitle);
        }
        return out;
    }

    // The accessible names of the live title's labels ("MERVAUX 1", the clock, ...).
    QStringList appBarTexts() const
    {
        QStringList out;
        for (QLabel* label : screen->appBar()->liveTitle()->findChildren<QLabel*>())
            out.append(label->text());
        return out;
    }

    QStringList historyCards() const
    {
        return cardTexts(screen->historyView()->list());
    }

    FakeServices services;
    QTemporaryDir support;
    std::unique_ptr<Navigator> navigator;
    MainScreen* screen = nullptr;
    bool started = false;
    QStringList snackbars;
};

} // namespace kelvoran::testing
