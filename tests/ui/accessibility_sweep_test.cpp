// Walks the real screens in their main states and asks every visible control for its accessible
// name, as a screen reader would. A control without one is unusable to its users, whatever it shows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextEdit>

#include "match/action_keys.h"
#include "match/custom_action_meta.h"
#include "recording/court_canvas.h"
#include "recording/main_screen_fixture.h"
#include "recording/recording_test_support.h"
#include "recording/shot_court_dialog.h"
#include "fakes/fake_audio.h"
#include "video/analysis_screen.h"
#include "video/fake_picture_player.h"
#include "video/picture_overlay.h"
#include <QTemporaryDir>
#include "splash_screen.h"
#include "stats/goalkeeper_map_screen.h"
#include "stats/player_season_screen.h"
#include "stats/season_fixture.h"
#include "stats/shot_map_painter.h"
#include "stats/shot_map_screen.h"
#include "stats/visual_stats_screen.h"
#include "library/match_library.h"
#include "fakes/fake_media.h"
#include "match/event_rules.h"
#include "video/fullscreen_video_screen.h"
#include "video/highlights_screens.h"
#include "video/sequences_screens.h"
#include "ui/navigator.h"
#include "ui/pill_chip.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

namespace {

// Reads the name through the accessibility interface, not the widget's accessibleName property, so
// a name the toolkit derives by itself, such as a button's text, counts too. A widget without an
// interface and a name made only of spaces both give an empty string, so callers need just one
// isEmpty() check.
QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name).trimmed() : QString();
}

// Whether a user can act on the widget: a standard control, or a painted area that takes
// clicks or the keyboard (it shows a pointing hand or accepts focus).
bool isControl(const QWidget* widget)
{
    // This check has to come first: QScrollBar derives from QAbstractSlider, so the list below
    // would count it as a control.
    if (qobject_cast<const QScrollBar*>(widget))
        return false; // part of its scroll area, named by the toolkit by orientation
    // Testing the abstract bases also takes in what derives from them: tool buttons, check boxes,
    // dials and the project's own buttons.
    if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget)
        || qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget)
        || qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
        || qobject_cast<const QAbstractSlider*>(widget))
        return true;
    // Counted by its type, so the court is checked whatever its cursor or focus policy is at that
    // moment.
    if (qobject_cast<const CourtCanvas*>(widget))
        return true;
    // cursor() also answers a cursor inherited from the parent. WA_SetCursor is set only on the
    // widget that was given one, so a plain label inside a clickable card is not taken for a
    // control.
    const bool pointing = widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor;
    // ClickFocus is the bit 2. StrongFocus is 11 and contains it, so 11 & 2 gives 2 and the widget
    // counts; TabFocus is 1, so 1 & 2 gives 0 and it does not.
    return pointing || (widget->focusPolicy() & Qt::ClickFocus) != 0;
}

// Builds the line that lets a reader of the test log find the widget: class and object name from
// the widget up to its window, then the text if it is a button, then the tooltip. A button named
// play in a plain window reads: QToolButton#play < QWidget text="" tooltip="Pause".
QString describe(QWidget* widget)
{
    QStringList chain;
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        chain.append(QString::fromLatin1(w->metaObject()->className())
                     + (w->objectName().isEmpty() ? QString() : QLatin1Char('#') + w->objectName()));
        // A window can have a parent widget of its own, so the walk stops here rather than running
        // on into the window behind it.
        if (w->isWindow())
            break;
    }
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        text = QStringLiteral(" text=\"%1\"").arg(button->text());
    return chain.join(QStringLiteral(" < ")) + text + QStringLiteral(" tooltip=\"%1\"").arg(widget->toolTip());
}

// The visible controls below root that answer no name, and the dialogs not named by their title.
QStringList unnamed(QWidget* root)
{
    // Queued events run first, so that widgets shown or changed just before the call are judged in
    // their new state.
    QCoreApplication::processEvents();
    QStringList faults;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // findChildren() goes through all descendants but leaves out root itself, which may be a
    // control or a dialog too.
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        // isVisible() is also false when an ancestor is hidden, so the contents of hidden pages
        // are skipped. A control that is only scrolled out of view or covered by another widget
        // still counts.
        if (!widget->isVisible())
            continue;
        // For a dialog any name is not enough: it must equal the title, so that the user hears
        // which dialog has opened. The dialog then skips the control check, while its buttons and
        // fields come up in this loop as entries of their own.
        if (auto* dialog = qobject_cast<AppDialog*>(widget)) {
            if (accessibleName(dialog) != dialog->title())
                faults.append(QStringLiteral("dialog \"%1\" is named \"%2\"").arg(dialog->title(), accessibleName(dialog)));
            continue;
        }
        if (isControl(widget) && accessibleName(widget).isEmpty())
            faults.append(describe(widget));
    }
    return faults;
}

::testing::AssertionResult allNamed(QWidget* root)
{
    // The faults travel in the assertion result, so a failing EXPECT_TRUE prints each unnamed
    // widget with its place instead of a bare "false".
    const QStringList faults = unnamed(root);
    if (faults.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "without a name:\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
}

// Pages left pushed would leave the flows that pushed them waiting for ever.
void popPages(Navigator& navigator)
{
    // Depth 1 is the root page, which stays. Events run after each pop so that a flow waiting on
    // that page can go on before the page beneath it is taken away.
    while (navigator.depth() > 1) {
        navigator.pop();
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
}

// Adds a match in progress to the main screen fixture. Tests call goLive() themselves instead of
// getting it during set-up, because the idle screen has to be swept before a match starts.
class AccessibilitySweep : public MainScreenTest {
protected:
    // Two sides with rosters and a custom action, live, with a few events recorded.
    void goLive()
    {
        // The mixed case is deliberate input: the dialog for adding a player is later looked up by
        // a title that shows this name as "QJX MERVAUX".
        state().homeNameField.setText(QStringLiteral("QJX Mervaux"));
        state().awayNameField.setText(QStringLiteral("Orvanne"));
        // Goalkeepers are listed twice, in the roster and in the goalkeeper list: 1 at home and 12
        // away.
        state().homeRoster = {1, 7, 9};
        state().homeGoalies = {1};
        state().awayRoster = {3, 5, 12};
        state().awayGoalies = {12};
        state().customActions = {CustomActionMeta{QStringLiteral("\U0001F3F7\uFE0F Poteau"), QStringLiteral("Poteau"), 0xFFFFC107}};
        state().isMatchStarted = true;
        state().homeScore = 1;
        // 754 s is 12 min 34 s, later than the last event below at 3 min, and the home score of 1
        // agrees with the single home goal, so the match is consistent.
        state().matchDuration = 754s;
        state().database = {makeEvent(1min, keys::home, 7, keys::goal + QStringLiteral(" (Aile D) \u00b7 Cage: Haut G")),
                            makeEvent(2min, keys::away, 5, keys::missedShot),
                            makeEvent(3min, keys::away, 0, keys::timeOut)};
        // The fields above were assigned directly. The rebuild and one round of events bring the
        // screen in line with them before a test looks at it.
        state().rebuild();
        QCoreApplication::processEvents();
    }
};

} // namespace

// The splash gets a factory that returns a bare widget, which has no control to name, so the
// result depends on the splash's own controls.
TEST(AccessibilitySweepSplash, SplashControlsAreNamed)
{
    Navigator navigator;
    navigator.resize(1280, 800);
    auto* splash = new SplashScreen([] { return new QWidget(); });
    navigator.setRoot(splash);
    // Without this the sweep would pass without checking anything, since widgets in a window that
    // was not shown are not visible and are skipped.
    navigator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
    EXPECT_TRUE(allNamed(&navigator));
}

// The match is not started here, so the screen stays on its setup body. Asserting the body first
// keeps the sweep from passing on the wrong screen.
TEST_F(AccessibilitySweep, IdleSetupScreen)
{
    // Chips of both rosters carry their own delete buttons.
    state().homeRoster = {1, 7};
    state().homeGoalies = {1};
    state().awayRoster = {4};
    state().rebuild();
    ASSERT_EQ(screen->body(), MainBody::Setup);
    EXPECT_TRUE(allNamed(screen.get()));
}

// Sweeps the live screen in both of its layouts, checking the body each time so that the two
// sweeps really look at different widgets.
TEST_F(AccessibilitySweep, LiveScreenWideAndNarrow)
{
    goLive();
    ASSERT_EQ(screen->body(), MainBody::Columns);
    EXPECT_TRUE(allNamed(screen.get()));

    // Too narrow for the columns: the prompt to turn the device and the short app bar.
    screen->resize(600, 800);
    // The body may change only some events after the resize. Sweeping at once could look at the
    // columns a second time.
    ASSERT_TRUE(waitUntil([&] { return screen->body() != MainBody::Columns; }));
    EXPECT_TRUE(allNamed(screen.get()));
}

// Plays the user through two recording flows and sweeps at each step. A goal asks for the player,
// the court position and the cage zone; a turnover asks for the player, the type and, on request,
// the zone. Each dialog opens in answer to the one before, so the order of the clicks is fixed.
TEST_F(AccessibilitySweep, RecordingDialogs)
{
    goLive();
    {
        // The flow runs beside the test and stops at each dialog until it is answered. The first
        // argument picks the side: true is home, whose roster holds the 7 clicked below, and false
        // is away, whose roster holds the 3 used for the turnover.
        auto goal = state().recordActionWithPlayer(true, keys::goal);
        AppDialog* picker = waitForDialog(QStringLiteral("Qui a fait : ") + keys::goal + QStringLiteral(" ?"));
        ASSERT_NE(picker, nullptr);
        EXPECT_TRUE(allNamed(screen.get()));
        ASSERT_TRUE(clickButton(picker, QStringLiteral("7")));

        auto* shot = qobject_cast<ShotCourtDialog*>(waitForDialog(QStringLiteral("Zone du But (Joueur #7)")));
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(allNamed(screen.get()));
        tapCourt(shot, 7.5, 3);
        ASSERT_TRUE(clickButton(shot, QStringLiteral("Valider")));

        auto* cage = qobject_cast<GoalZoneDialog*>(waitForDialog(QStringLiteral("Zone de la cage (But \u00b7 Joueur #7)")));
        ASSERT_NE(cage, nullptr);
        EXPECT_TRUE(allNamed(screen.get()));
        // Skipping the cage zone is an answer too, and enough to let the flow finish.
        ASSERT_TRUE(clickButton(cage, QStringLiteral("Passer")));
        // The goal must be fully recorded before the turnover starts, so that the next dialog
        // found belongs to the turnover.
        ASSERT_TRUE(waitUntil([&] { return goal.isReady(); }));
    }
    {
        auto turnover = state().recordActionWithPlayer(false, keys::turnover);
        AppDialog* picker = waitForDialog(QStringLiteral("Qui a fait : ") + keys::turnover + QStringLiteral(" ?"));
        ASSERT_NE(picker, nullptr);
        EXPECT_TRUE(allNamed(screen.get())); // with the passive-play button
        ASSERT_TRUE(clickButton(picker, QStringLiteral("3")));

        AppDialog* options = waitForDialog(QStringLiteral("Type d'erreur (Joueur #3)"));
        ASSERT_NE(options, nullptr);
        EXPECT_TRUE(allNamed(screen.get()));
        ASSERT_TRUE(clickButton(options, QStringLiteral("\U0001F4CD Zone")));

        AppDialog* zone = waitForDialog(QStringLiteral("Zone de la perte de balle (Joueur #3)"));
        ASSERT_NE(zone, nullptr);
        EXPECT_TRUE(allNamed(screen.get()));
        ASSERT_TRUE(clickButton(zone, QStringLiteral("Passer")));
        ASSERT_TRUE(waitUntil([&] { return turnover.isReady(); }));
    }
}

TEST_F(AccessibilitySweep, AddPlayerDialog)
{
    goLive();
    bool done = false;
    // The flow reports its end by writing to done through a pointer. That is a local of this test,
    // hence the wait for it after the dialog is dismissed.
    track(state().showAddPlayerDialog(true), &done);
    AppDialog* dialog = waitForDialog(QStringLiteral("Ajouter un joueur \u2014 QJX MERVAUX"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(allNamed(screen.get()));
    dialog->tapOutside();
    ASSERT_TRUE(waitUntil([&] { return done; }));
}

TEST_F(AccessibilitySweep, VideoPlayerAssociationAndFullScreen)
{
    // The fake factory is registered before initVideo() asks for a player, so no real media
    // backend is started for the stream address.
    services.add<VideoPlayerFactory>(std::make_shared<FakeVideoPlayerFactory>());
    goLive();
    state().isLiveMode = true;
    state().streamUrlField.setText(QStringLiteral("http://127.0.0.1:8888/live/index.m3u8"));
    state().initVideo();
    ASSERT_TRUE(waitUntil([&] { return state().videoController && !state().isVideoLoading; }));
    EXPECT_TRUE(allNamed(screen.get())); // the player's buttons, its progress bar and the timeline

    bool done = false;
    track(state().showAssociateVideoDialog(), &done);
    AppDialog* dialog = waitForDialog(QStringLiteral("Associer une vid\u00e9o"));
    ASSERT_NE(dialog, nullptr);
    // The dialog changes its contents with the chosen source, so it is swept once for each. The
    // source is added to the message because the three failures would otherwise look alike.
    for (const QString& source : {QStringLiteral("Live"), QStringLiteral("YouTube"), QStringLiteral("Fichier")}) {
        ASSERT_TRUE(clickButton(dialog, source));
        EXPECT_TRUE(allNamed(screen.get())) << source.toStdString();
    }
    dialog->tapOutside();
    ASSERT_TRUE(waitUntil([&] { return done; }));

    Navigator navigator;
    navigator.setRoot(new QWidget());
    navigator.resize(1024, 640);
    navigator.show();
    // The page gets a plain pointer. The controller stays owned by the state, which belongs to the
    // fixture and so outlives this local navigator.
    navigator.push(new FullscreenVideoScreen(state().videoController.get(), formatMatchClock));
    EXPECT_TRUE(allNamed(&navigator));
}

TEST(AccessibilitySweepStats, VisualStatisticsAndMapsInEachView)
{
    // Goals, a miss and a save, spread over both sides and with different court and cage zones, so
    // that the statistics and both maps have something to show.
    const QList<MatchEvent> events{
        makeEvent(1min, keys::home, 7, keys::goal + QStringLiteral(" (Aile G) \u00b7 Contre-attaque \u00b7 Cage: Haut G \u00b7 GB 12")),
        makeEvent(2min, keys::away, 5, keys::missedShot + QStringLiteral(" (Central)")),
        makeEvent(3min, keys::home, 1, keys::save + QStringLiteral(" \u00b7 Cage: Bas D")),
        makeEvent(4min, keys::away, 3, keys::goal + QStringLiteral(" (Pivot) \u00b7 Cage: Haut C \u00b7 GB 16")),
    };
    Navigator navigator;
    navigator.resize(1000, 800);
    // This empty page is the one popPages() leaves in place at the end; the three screens are
    // stacked on top of it.
    navigator.setRoot(new QWidget());
    navigator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));

    auto* visual = new VisualStatsScreen(events, QStringLiteral("MERVAUX"), QStringLiteral("ORVANNE"), {1, 7}, {3, 5});
    navigator.push(visual);
    EXPECT_TRUE(allNamed(&navigator));

    auto* shots = new ShotMapScreen(events, QStringLiteral("MERVAUX"), QStringLiteral("ORVANNE"), {1, 7}, {3, 5});
    navigator.push(shots);
    EXPECT_TRUE(allNamed(&navigator));
    ASSERT_TRUE(clickButton(shots, QStringLiteral("Densit\u00e9")));
    // The click is confirmed on the painter before the second sweep, which would otherwise check
    // the first view again.
    ASSERT_TRUE(waitUntil([&] { return shots->canvas()->painter().densityMode; }));
    EXPECT_TRUE(allNamed(&navigator));

    auto* keepers = new GoalkeeperMapScreen(events, QStringLiteral("MERVAUX"), QStringLiteral("ORVANNE"));
    navigator.push(keepers);
    EXPECT_TRUE(allNamed(&navigator));
    popPages(navigator);
}

TEST(AccessibilitySweepStats, SeasonScreenInBothModes)
{
    QTemporaryDir dir;
    writeSeasonLibrary(dir.path());
    Navigator navigator;
    navigator.resize(1000, 800);
    navigator.setRoot(new QWidget());
    navigator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
    // The season is read back from match files just written to a temporary folder. One page is
    // then swept three times: as it opens, with player 9 chosen, and in team mode.
    auto* season = new PlayerSeasonScreen(MatchLibrary(dir.path()).list(), formatSavedDate);
    navigator.push(season);
    EXPECT_TRUE(allNamed(&navigator));
    season->setPlayer(9);
    EXPECT_TRUE(allNamed(&navigator));
    season->setMode(PlayerSeasonScreen::Mode::Team);
    EXPECT_TRUE(allNamed(&navigator));
    popPages(navigator);
}

TEST_F(AccessibilitySweep, CustomActionTutorialAndAboutDialogs)
{
    goLive();
    // Runs one dialog from opening to dismissal. An ASSERT that fails in here returns from the
    // lambda only, not from the test, so the remaining dialogs are still checked; the title in the
    // message tells them apart.
    const auto check = [this](QCoro::Task<> flow, const QString& title) {
        bool done = false;
        track(std::move(flow), &done);
        AppDialog* dialog = waitForDialog(title);
        ASSERT_NE(dialog, nullptr) << title.toStdString();
        EXPECT_TRUE(allNamed(screen.get())) << title.toStdString();
        dialog->tapOutside();
        // Each flow has ended, and given the match back, before the next one starts.
        ASSERT_TRUE(waitUntil([&] { return noDialogOpen() && done; }));
    };
    check(state().showAddCustomActionDialog(), QStringLiteral("Nouvelle action personnalis\u00e9e"));
    // The action to delete is the one goLive() put in. Tapping outside closes the question without
    // confirming it.
    check(state().confirmDeleteCustomAction(state().customActions.first()), QStringLiteral("Supprimer cette action ?"));
    check(state().showTutorial(), QStringLiteral("Tutoriel"));
    check(state().showAbout(), QStringLiteral("Kelvoran"));
}

TEST(AccessibilitySweepVideo, AnalysisScreenDrawingToolsAndVoiceDialogs)
{
    FakeServices services;
    auto audio = FakeAudio::install();
    QTemporaryDir data;
    Navigator navigator;
    navigator.resize(1280, 800);
    auto* root = new QWidget();
    navigator.setRoot(root);
    navigator.show();
    MainScreenState state;
    state.appDataDirectory = data.path();
    // root is both the navigator's first page and the view of the state. openAnalysis() is given
    // no navigator, so the view is attached before it is called.
    state.attachView(root);
    state.database = {makeEvent(1min, keys::home, 7, keys::goal + QStringLiteral(" \u00b7 Contre-attaque")),
                      makeEvent(2min, keys::away, 5, keys::missedShot)};
    // One event gets a video position and the other keeps none, so the list holds both kinds.
    // 61000 ms is one second past the event's match time of 1 min.
    state.database.edit([&](QList<MatchEvent>& events) { events[0].videoPositionMs = 61000; });

    state.openAnalysis();
    // The page may arrive only after some events, so the test waits until the top page really is
    // the analysis screen before casting it.
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<AnalysisScreen*>(navigator.top()) != nullptr; }));
    auto* screen = qobject_cast<AnalysisScreen*>(navigator.top());
    EXPECT_TRUE(allNamed(&navigator));
    screen->showAdjustTimeDialog(state.database[0]);
    AppDialog* dialog = waitForDialog(QStringLiteral("Corriger l'horodatage"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(allNamed(&navigator));
    dialog->tapOutside();
    // The correction flow gives the match back once it has resumed after its dialog.
    ASSERT_TRUE(waitUntil([&] { return AppDialog::openDialogs().isEmpty() && !state.matchOperationRunning(); }));

    state.showEventVoiceNoteDialog(state.database[0]);
    dialog = waitForDialog(QStringLiteral("Note vocale"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(allNamed(&navigator));
    dialog->tapOutside();
    ASSERT_TRUE(waitUntil([&] { return AppDialog::openDialogs().isEmpty() && !state.matchOperationRunning(); }));
    // Back to the root page: the naming dialog and the drawing tools below are swept without the
    // analysis screen on top.
    navigator.pop();

    state.showNameSequenceDialog(1000, 2000, {});
    dialog = waitForDialog(QStringLiteral("Nommer la s\u00e9quence"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(allNamed(&navigator));
    dialog->tapOutside();
    ASSERT_TRUE(waitUntil([] { return AppDialog::openDialogs().isEmpty(); }));

    auto player = std::make_unique<FakePicturePlayer>();
    // The surface has to be created before the next line, because moving the player into the state
    // leaves this pointer null.
    QWidget* surface = player->createSurface(root);
    state.videoController = std::move(player);
    // root has no layout, so the surface is given its size by hand; 800 by 450 is a 16:9 picture.
    surface->setGeometry(0, 0, 800, 450);
    surface->show();
    new PictureOverlay(state, surface);
    // Drawing starts once the overlay is on the surface, so this last sweep covers the drawing
    // tools.
    state.startAnnotating();
    EXPECT_TRUE(allNamed(&navigator));
}

TEST(AccessibilitySweepVideo, AnalysisSequencesAndAnnotationsTabsAndRenameDialogs)
{
    QTemporaryDir data;
    Navigator navigator;
    navigator.resize(1280, 800);
    auto* root = new QWidget();
    navigator.setRoot(root);
    navigator.show();
    MainScreenState state;
    state.appDataDirectory = data.path();
    state.attachView(root);
    state.videoController = std::make_unique<FakePicturePlayer>();
    // Two sequences with different labels: renaming the label "Attaque" concerns the second, and
    // renaming a single sequence is tried on the first.
    state.sequences = {VideoSequence{.id = QStringLiteral("seq_1"), .label = QStringLiteral("D\u00e9fense"), .startMs = 1000, .endMs = 9000},
                       VideoSequence{.id = QStringLiteral("seq_2"), .label = QStringLiteral("Attaque"), .startMs = 20000, .endMs = 26000}};
    state.annotations = {VideoAnnotation{QStringLiteral("anno_1"), 5000, {}}};

    state.openAnalysis();
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<AnalysisScreen*>(navigator.top()) != nullptr; }));
    auto* screen = qobject_cast<AnalysisScreen*>(navigator.top());
    // Chips count from 0. The tab number goes into the message, since both passes use the same
    // check.
    for (int tab : {1, 2}) {
        QTest::mouseClick(screen->tabChips()[tab], Qt::LeftButton);
        EXPECT_TRUE(allNamed(&navigator)) << "tab " << tab;
    }
    // The loop ended on tab 2, so the sequences tab is chosen again before its rename dialogs are
    // opened.
    QTest::mouseClick(screen->tabChips()[1], Qt::LeftButton);
    screen->showRenameLabelDialog(QStringLiteral("Attaque"));
    AppDialog* dialog = waitForDialog(QStringLiteral("Renommer \u00ab Attaque \u00bb"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(allNamed(&navigator));
    dialog->tapOutside();
    ASSERT_TRUE(waitUntil([&] { return AppDialog::openDialogs().isEmpty() && !state.matchOperationRunning(); }));
    screen->showRenameSingleSequenceDialog(state.sequences[0]);
    dialog = waitForDialog(QStringLiteral("Renommer cette s\u00e9quence"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(allNamed(&navigator));
    dialog->tapOutside();
    ASSERT_TRUE(waitUntil([&] { return AppDialog::openDialogs().isEmpty() && !state.matchOperationRunning(); }));
}

// Sweeps the two playlist pages over one fake player. The player is declared before the navigator,
// so it is destroyed after it and the pointer the pages hold stays valid.
TEST(AccessibilitySweepVideo, PlaylistPages)
{
    FakeServices services;
    auto audio = FakeAudio::install();
    FakeVideoPlayer player;
    player.initialized = true;
    Navigator navigator;
    navigator.setRoot(new QWidget());
    navigator.resize(1024, 640);
    navigator.show();
    MatchEvent event = makeEvent(10s, keys::home, 7, keys::goal);
    event.videoPositionMs = 12000;
    // The formatters ignore their argument and return constants, which lets the page run without a
    // main screen behind it.
    const HighlightFormatters formatters{
        .eventLabel = [](const MatchEvent&) { return QStringLiteral("But"); },
        .eventColor = [](const MatchEvent&) { return 0xFF2ECC71u; },
        .eventIcon = [](const MatchEvent&) { return QStringLiteral("sports_handball"); },
        .displayTeam = [](const QString& team) { return team; },
    };
    navigator.push(new NativeHighlightsScreen(&player, {event, event}, formatters));
    EXPECT_TRUE(allNamed(&navigator));
    // The sequence carries a voice note path so that the page has a note to offer. The test
    // creates no file there.
    navigator.push(new NativeSequencesScreen(
        &player, {VideoSequence{.label = QStringLiteral("Attaque"), .startMs = 0, .endMs = 4000,
                                .audioNotePath = QStringLiteral("/notes/a.m4a")}}));
    EXPECT_TRUE(allNamed(&navigator));
    // Two pops for two pushes leave only the root page, while the player still exists.
    navigator.pop();
    navigator.pop();
}
