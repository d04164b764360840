/*
 * Takes the whole main screen through a match: launch, the question about a duplicate, reset, the
 * end and the return to the setup page, then its layout, video area and keyboard focus. Tests
 * write the fields of state() directly and call rebuild() where the widgets must catch up. Flows
 * that ask questions are coroutines: track() starts one, the test finds its dialogs by title and
 * answers them, then waits for the done flag. One screen serves all the cases of a table, so each
 * case first sets the match up afresh.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include "app_theme.h"
#include "core/file_io.h"
#include "main_screen_fixture.h"
#include "recording_test_support.h"
#include "match/action_keys.h"
#include "recording/idle_bottom_bar.h"
#include "recording/live_score_title.h"
#include "recording/main_app_bar.h"
#include "recording/main_screen_layout_rules.h"
#include "recording/notice_banner.h"
#include "recording/rotate_prompt.h"
#include "recording/team_panel.h"
#include "recording/video_area.h"
#include "ui/icon_button.h"

using namespace kelvoran;
using namespace kelvoran::testing;

class MatchLaunch : public MainScreenTest {
protected:
    // A live match of two events, 3 - 2, as the recording leaves it.
    void startMatch()
    {
        // The fields are filled directly instead of going through the launch button, so no launch
        // dialog can come in between.
        state().awayNameField.setText(QStringLiteral("Orvanne"));
        state().homeRoster = {1, 7};
        state().homeGoalies = {1};
        state().isMatchStarted = true;
        // The score is not counted from the events: the list below holds one goal, yet the score
        // stays 3 - 2. The end dialog shows both the score and the number of events.
        state().homeScore = 3;
        state().awayScore = 2;
        // 754 s is 12 x 60 + 34, shown as 12:34 by the clock page.
        state().matchDuration = std::chrono::milliseconds(754'000);
        state().database = {makeEvent(std::chrono::milliseconds(60'000), keys::home, 7, keys::goal), makeEvent(std::chrono::milliseconds(120'000), keys::away, 0, keys::timeOut)};
        // Called last, so that the widgets are brought up to date with the complete match and not
        // with a half-filled one.
        state().rebuild();
    }
};

TEST_F(MatchLaunch, LaunchWithoutDuplicateGoesLive)
{
    state().homeRoster = {4};
    // isVisibleTo() asks whether the bar would show within the screen, so the answer does not
    // depend on the state of the window itself.
    ASSERT_TRUE(screen->bottomBar()->isVisibleTo(screen.get()));
    QTest::mouseClick(screen->bottomBar()->launchButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return state().isMatchStarted; }));
    // Going live neither ties the match to a library entry nor starts the clock, and the roster
    // typed before must survive it.
    EXPECT_FALSE(state().savedMatchId.has_value());
    EXPECT_FALSE(state().isClockRunning);
    EXPECT_EQ(state().homeRoster, (QList<int>{4}));
    EXPECT_EQ(screen->body(), MainBody::Columns);
    EXPECT_FALSE(screen->bottomBar()->isVisibleTo(screen.get()));
    EXPECT_TRUE(noDialogOpen()); // no home name typed: nothing to remember
}

TEST_F(MatchLaunch, DuplicateMatchAnswers)
{
    enum class Answer { Cancel, Dismiss, CreateNew, Overwrite };
    struct Case {
        const char* name;
        Answer answer;
        bool started;
        std::optional<QString> savedId;
    };
    // Cancelling and tapping outside both leave the setup page in place. Creating a new match goes
    // live without an id, while overwriting takes over the id handed to launchMatchAgainst().
    const QList<Case> cases = {
        {"cancel", Answer::Cancel, false, std::nullopt},
        {"dismissed", Answer::Dismiss, false, std::nullopt},
        {"create a new one", Answer::CreateNew, true, std::nullopt},
        {"overwrite", Answer::Overwrite, true, QStringLiteral("match_1700000000000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last two answers leave a live match behind, and overwriting also leaves an id, so
        // each case clears both first.
        state().resetMatch();
        // Blanks and small letters are typed on purpose: the dialog must show the name trimmed and
        // in capitals. The home name is left empty and appears as "MON ÉQUIPE".
        state().awayNameField.setText(QStringLiteral(" orvanne "));
        bool done = false;
        // The flow runs up to its question and then hands control back, so that the test can
        // answer the dialog.
        track(state().launchMatchAgainst(QStringLiteral("match_1700000000000")), &done);
        AppDialog* dialog = waitForDialog(QStringLiteral("Match d\u00e9j\u00e0 existant"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialogText(dialog),
                  QStringLiteral("Un match \"MON \u00c9QUIPE\" vs \"ORVANNE\" existe d\u00e9j\u00e0 dans votre "
                                 "biblioth\u00e8que.\n\nVoulez-vous \u00e9craser ce match existant avec cette nouvelle "
                                 "saisie (par exemple pour une analyse \u00e0 froid plus pr\u00e9cise), ou cr\u00e9er un "
                                 "match s\u00e9par\u00e9 ?"));
        switch (c.answer) {
        case Answer::Cancel:
            ASSERT_TRUE(clickButton(dialog, QStringLiteral("Annuler")));
            break;
        case Answer::Dismiss:
            dialog->tapOutside();
            break;
        case Answer::CreateNew:
            ASSERT_TRUE(clickButton(dialog, QStringLiteral("Cr\u00e9er un nouveau")));
            break;
        case Answer::Overwrite:
            ASSERT_TRUE(clickButton(dialog, QStringLiteral("\u00c9craser ce match")));
            break;
        }
        // done is a local that the flow writes when it ends, so the case goes on only after that
        // write.
        ASSERT_TRUE(waitUntil([&] { return done; }));
        EXPECT_EQ(state().isMatchStarted, c.started);
        EXPECT_EQ(state().savedMatchId, c.savedId);
        EXPECT_EQ(screen->body(), c.started ? MainBody::Columns : MainBody::Setup);
    }
}

TEST_F(MatchLaunch, ResetClearsTheMatchAndKeepsBothSides)
{
    // What reset must clear and what it must keep are both given values that differ from an empty
    // match, so that either mistake shows.
    startMatch();
    state().homeNameField.setText(QStringLiteral("Mervaux"));
    state().awayRoster = {3, 9};
    state().awayGoalies = {9};
    state().homeGoalieOnNet = 1;
    state().awayGoalieOnNet = 9;
    state().periodsCount = 3;
    state().halfDurationField.setText(QStringLiteral("20"));
    state().isLiveMode = true;
    state().streamUrlField.setText(QStringLiteral("http://127.0.0.1/live.m3u8"));
    state().youtubeUrlField.setText(QStringLiteral("https://youtu.be/abcdefghijk"));
    state().lastLocalVideoPath = QStringLiteral("/videos/match.mp4");
    state().isClockRunning = true;
    state().matchStartWallClockMs = 1'700'000'000'000;
    state().videoOffsetSeconds = -12;
    state().savedMatchId = QStringLiteral("match_1");
    state().youtubePositionMs = 42'000;
    // Two running timers with opposite fates: the clock's must stop, the YouTube poll's must go
    // on.
    state().clockTimer = std::make_unique<QTimer>();
    state().clockTimer->start(1000);
    state().youtubePollTimer = std::make_unique<QTimer>();
    state().youtubePollTimer->start(500);
    VideoSequence sequence;
    sequence.id = QStringLiteral("s1");
    // A real file, since the test checks the disk after the sequence that refers to it is gone.
    const QString voiceNote = state().appDataDir() + QStringLiteral("/note_1.m4a");
    writeFileAtomically(voiceNote, QByteArray("audio"));
    sequence.audioNotePath = voiceNote;
    state().sequences = {sequence};
    VideoAnnotation annotation;
    annotation.id = QStringLiteral("a1");
    state().annotations = {annotation};
    // Put there by hand, so that its absence after the reset proves a removal.
    writeFileAtomically(state().autosaveFile(), QByteArray("{}"));

    // Called directly: no question is asked and nothing is awaited, so the checks can follow at
    // once.
    state().resetMatch();

    // The match itself is gone...
    EXPECT_FALSE(state().isMatchStarted);
    EXPECT_FALSE(state().isClockRunning);
    EXPECT_EQ(state().matchDuration.count(), 0);
    EXPECT_FALSE(state().matchStartWallClockMs.has_value());
    EXPECT_EQ(state().videoOffsetSeconds, 0);
    EXPECT_EQ(state().homeScore, 0);
    EXPECT_EQ(state().awayScore, 0);
    EXPECT_TRUE(state().database.isEmpty());
    EXPECT_TRUE(state().sequences.isEmpty());
    EXPECT_TRUE(state().annotations.isEmpty());
    EXPECT_EQ(state().youtubePositionMs, 0);
    EXPECT_FALSE(state().savedMatchId.has_value());
    // The clock's timer may be gone or merely stopped, whereas the poll timer must both exist and
    // run.
    EXPECT_FALSE(state().clockTimer && state().clockTimer->isActive());
    EXPECT_TRUE(state().youtubePollTimer && state().youtubePollTimer->isActive()) << "the YouTube poll stays with its player";
    // Flushed before the check, so that a save still pending would show up as a file.
    state().flushAutosave();
    EXPECT_FALSE(QFile::exists(state().autosaveFile()));
    // ...both sides and the settings stay, and voice notes are left on disk.
    EXPECT_EQ(state().homeNameField.text(), QStringLiteral("Mervaux"));
    EXPECT_EQ(state().awayNameField.text(), QStringLiteral("Orvanne"));
    EXPECT_EQ(state().homeRoster, (QList<int>{1, 7}));
    EXPECT_EQ(state().homeGoalies, (QList<int>{1}));
    EXPECT_EQ(state().awayRoster, (QList<int>{3, 9}));
    EXPECT_EQ(state().awayGoalies, (QList<int>{9}));
    EXPECT_EQ(state().homeGoalieOnNet, 1);
    EXPECT_EQ(state().awayGoalieOnNet, 9);
    EXPECT_EQ(state().periodsCount, 3);
    EXPECT_EQ(state().halfDurationField.text(), QStringLiteral("20"));
    EXPECT_TRUE(state().isLiveMode);
    EXPECT_EQ(state().streamUrlField.text(), QStringLiteral("http://127.0.0.1/live.m3u8"));
    EXPECT_EQ(state().youtubeUrlField.text(), QStringLiteral("https://youtu.be/abcdefghijk"));
    EXPECT_EQ(state().lastLocalVideoPath, QStringLiteral("/videos/match.mp4"));
    EXPECT_TRUE(QFile::exists(voiceNote));
    // The test calls no rebuild() after the reset, so the screen has to change its page and bottom
    // bar by itself.
    EXPECT_EQ(screen->body(), MainBody::Setup);
    EXPECT_TRUE(screen->bottomBar()->isVisibleTo(screen.get()));
}

TEST_F(MatchLaunch, EndSequenceByAnswer)
{
    // Each script answers the dialogs in order; "" dismisses a dialog; the name dialog only
    // comes when the library save succeeded.
    struct Step {
        QString title;
        QString button; // empty: tap outside
    };
    struct Case {
        const char* name;
        QList<Step> steps;
        // Also decides the last checks: a match still live keeps its two events and its autosave
        // file, an ended one keeps neither.
        bool stillLive;
    };
    const QString finish = QStringLiteral("Fin du match ?");
    const QString exportTitle = QStringLiteral("Exporter le match ?");
    const QString next = QStringLiteral("Et maintenant ?");
    // After the end is confirmed, only "Analyser le match" keeps the match live. Tapping outside
    // the export question goes on to the next one like "Passer", and tapping outside the last
    // question clears the match like "Nouveau match".
    const QList<Case> cases = {
        {"end cancelled", {{finish, QStringLiteral("Annuler")}}, true},
        {"end dismissed", {{finish, QString()}}, true},
        {"export dismissed, then new match dismissed",
         {{finish, QStringLiteral("Terminer le match")}, {exportTitle, QString()}, {next, QString()}}, false},
        {"skip export, analyse",
         {{finish, QStringLiteral("Terminer le match")}, {exportTitle, QStringLiteral("Passer")},
          {next, QStringLiteral("Analyser le match")}},
         true},
        {"export csv, new match",
         {{finish, QStringLiteral("Terminer le match")}, {exportTitle, QStringLiteral("CSV")},
          {next, QStringLiteral("Nouveau match")}},
         false},
        {"export pdf, new match",
         {{finish, QStringLiteral("Terminer le match")}, {exportTitle, QStringLiteral("PDF")},
          {next, QStringLiteral("Nouveau match")}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed before startMatch(), which fills just some of the fields: savedMatchId, for one,
        // may still be set by the save of the case before.
        state().resetMatch();
        startMatch();
        state().youtubePollTimer = std::make_unique<QTimer>();
        state().youtubePollTimer->start(500);
        // Stands for the autosave of a match in progress, so the end of the case can tell whether
        // it was kept or removed.
        writeFileAtomically(state().autosaveFile(), QByteArray("{}"));

        bool done = false;
        track(state().endMatch(), &done);
        bool first = true;
        for (const Step& step : c.steps) {
            AppDialog* dialog = waitForDialog(step.title);
            ASSERT_NE(dialog, nullptr) << step.title.toStdString();
            if (first) {
                // The wording is checked on the first dialog of each case, which in every script
                // is the one that asks about the end. Its 2 actions are the two events of
                // startMatch().
                EXPECT_EQ(dialogText(dialog),
                          QStringLiteral("MON \u00c9QUIPE 3 - 2 ORVANNE\n2 action(s) enregistr\u00e9e(s).\n\n"
                                         "Le chronom\u00e8tre sera arr\u00eat\u00e9 et tu pourras exporter le match. "
                                         "L'\u00e9cran de configuration s'ouvrira ensuite pour un nouveau match."));
            }
            if (step.button.isEmpty())
                dialog->tapOutside();
            else
                ASSERT_TRUE(clickButton(dialog, step.button));
            // The answered dialog must be gone before the next is looked for. The pointer is only
            // compared with the open ones and not followed, since the dialog may already be
            // deleted.
            ASSERT_TRUE(waitUntil([&] { return !AppDialog::openDialogs().contains(dialog); }));
            if (first && step.title == finish && step.button == QStringLiteral("Terminer le match")) {
                // The match was stopped and saved; name it when the save worked.
                ASSERT_TRUE(waitUntil([&] { return waitForDialog(QString(), 10) != nullptr; }));
                EXPECT_TRUE(state().youtubePollTimer && state().youtubePollTimer->isActive())
                    << "the YouTube poll stays with its player";
                // The naming dialog is left out of the scripts because it depends on the outcome
                // of the save, which savedMatchId tells. It is answered without a name, so that
                // the script can go on to the export question.
                if (state().savedMatchId) {
                    AppDialog* name = waitForDialog(QStringLiteral("Match sauvegard\u00e9"));
                    ASSERT_NE(name, nullptr);
                    ASSERT_TRUE(clickButton(name, QStringLiteral("Sans nom")));
                }
            }
            first = false;
        }
        // The end of the last dialog is not yet the end of the flow, so the final state is read
        // only once the flow is done.
        ASSERT_TRUE(waitUntil([&] { return done; }));
        EXPECT_TRUE(noDialogOpen());
        EXPECT_EQ(state().isMatchStarted, c.stillLive);
        EXPECT_EQ(state().database.size(), c.stillLive ? 2 : 0);
        state().flushAutosave();
        EXPECT_EQ(QFile::exists(state().autosaveFile()), c.stillLive);
    }
}

TEST_F(MatchLaunch, ReturnHomeAsksOnlyWhileTheClockRuns)
{
    // Stopped clock: straight back to the setup screen.
    startMatch();
    // Goes through the real button of the app bar, which covers its connection to the flow. The
    // cases with a running clock call confirmReturnHome() themselves, so that track() can tell
    // when it has ended.
    auto* home = qobject_cast<QToolButton*>(screen->appBar()->actionWidget(AppBarAction::ReturnHome));
    ASSERT_NE(home, nullptr);
    QTest::mouseClick(home, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !state().isMatchStarted; }));
    EXPECT_TRUE(noDialogOpen());
    EXPECT_TRUE(state().database.isEmpty());

    struct Case {
        const char* name;
        QString button; // empty: dismissed
        bool leaves;
    };
    const QList<Case> cases = {
        {"dismissed", QString(), false},
        {"cancelled", QStringLiteral("Annuler"), false},
        {"confirmed", QStringLiteral("Revenir \u00e0 l'accueil"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases that stay leave a live match, which is simply filled again with the same
        // values.
        startMatch();
        // Setting the flag is enough to bring up the question; no timer has to run.
        state().isClockRunning = true;
        bool done = false;
        track(state().confirmReturnHome(), &done);
        AppDialog* dialog = waitForDialog(QStringLiteral("Revenir \u00e0 l'accueil ?"));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialogText(dialog),
                  QStringLiteral("Le chronom\u00e8tre du match est encore en cours. Le match est sauvegard\u00e9 "
                                 "automatiquement : vous pourrez le reprendre depuis \u00ab Mes matchs \u00bb."));
        if (c.button.isEmpty())
            dialog->tapOutside();
        else
            ASSERT_TRUE(clickButton(dialog, c.button));
        ASSERT_TRUE(waitUntil([&] { return done; }));
        EXPECT_EQ(state().isMatchStarted, !c.leaves);
        // Leaving also empties the events on the screen, and staying keeps them.
        EXPECT_EQ(state().database.isEmpty(), c.leaves);
    }
}

TEST_F(MatchLaunch, WindowWidthThreshold)
{
    // PeriodBreak belongs here because this match has had no break yet; after its last one the
    // button would be missing at a wide width too.
    const QList<AppBarAction> wideOnly = {AppBarAction::SaveToLibrary, AppBarAction::AssociateVideo,
                                          AppBarAction::VideoAnalysis, AppBarAction::ExportCsv, AppBarAction::ExportPdf,
                                          AppBarAction::PeriodBreak};
    const QList<AppBarAction> always = {AppBarAction::About, AppBarAction::ReturnHome, AppBarAction::EndMatch};
    auto shown = [&](AppBarAction action) { return screen->appBar()->actionWidget(action)->isVisibleTo(screen.get()); };

    // Idle: the setup page with its bottom bar and "Tout effacer", whatever the width.
    screen->resize(600, 800);
    EXPECT_EQ(screen->body(), MainBody::Setup);
    EXPECT_TRUE(shown(AppBarAction::ClearAll));
    EXPECT_TRUE(screen->bottomBar()->isVisibleTo(screen.get()));

    startMatch();
    // The order crosses the limit both ways, by a single pixel and by a large jump, so a page that
    // switches in one direction only would be caught.
    for (const int width : {700, 699, 1280, 699, 700}) {
        SCOPED_TRACE(width);
        screen->resize(width, 800);
        // Lets the pending layout events run before the widgets are read. No rebuild() is called:
        // the resize alone must switch the page.
        QCoreApplication::processEvents();
        const bool wide = width >= 700;
        EXPECT_EQ(screen->body(), wide ? MainBody::Columns : MainBody::RotatePrompt);
        // Looks at the page really in front, in addition to what body() reports.
        EXPECT_EQ(screen->bodyWidget()->currentWidget(),
                  wide ? screen->liveColumns() : static_cast<QWidget*>(screen->rotatePrompt()));
        for (const AppBarAction action : wideOnly)
            EXPECT_EQ(shown(action), wide) << static_cast<int>(action);
        for (const AppBarAction action : always)
            EXPECT_TRUE(shown(action)) << static_cast<int>(action);
        EXPECT_FALSE(shown(AppBarAction::ClearAll));
        EXPECT_FALSE(shown(AppBarAction::PeriodRecap)); // no seekable video here
        EXPECT_FALSE(screen->bottomBar()->isVisibleTo(screen.get()));
    }

    // The three columns share the width 2 : 5 : 2.
    screen->resize(1800, 800);
    QCoreApplication::processEvents();
    // The panel lies inside its column, so the parent's width is measured. Of 1800 px, nine parts
    // make 200 px each: 2 x 200 = 400 for a side and 5 x 200 = 1000 for the middle, with 2 px
    // allowed for rounding.
    const QWidget* home = screen->teamPanel(true)->parentWidget();
    const QWidget* away = screen->teamPanel(false)->parentWidget();
    EXPECT_NEAR(home->width(), 400, 2);
    EXPECT_NEAR(away->width(), 400, 2);
    EXPECT_NEAR(screen->videoArea()->width(), 1000, 2);
}

TEST_F(MatchLaunch, VideoAreaAndNoticeFollowTheState)
{
    startMatch();
    VideoArea* area = screen->videoArea();
    // The steps below build on one another: what one sets stays set until a later one changes it.
    EXPECT_EQ(area->content(), VideoAreaContent::FilePrompt);
    EXPECT_NE(findButton(area->page(VideoAreaContent::FilePrompt), QStringLiteral("S\u00e9lectionner la vid\u00e9o (MP4)")),
              nullptr);

    state().isClockRunning = true;
    state().rebuild();
    EXPECT_EQ(area->content(), VideoAreaContent::ClockMode);
    EXPECT_EQ(area->currentWidget(), area->page(VideoAreaContent::ClockMode));
    auto* clock = area->findChild<QLabel*>(QStringLiteral("clockModeClock"));
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->text(), QStringLiteral("12:34"));

    // The clock is stopped first because a running clock ranks above live mode and would keep its
    // own page in front.
    state().isClockRunning = false;
    state().isLiveMode = true;
    state().rebuild();
    EXPECT_EQ(area->content(), VideoAreaContent::StreamPrompt);
    EXPECT_NE(area->page(VideoAreaContent::StreamPrompt)->findChild<QLabel*>(), nullptr);
    EXPECT_TRUE(visibleLabelTexts(area->page(VideoAreaContent::StreamPrompt)).contains(QStringLiteral("Aucune URL configur\u00e9e")));

    state().isYoutubeMode = true;
    // The clock runs again and live mode is still on, so this shows that YouTube ranks above both.
    state().isClockRunning = true;
    state().rebuild();
    EXPECT_EQ(area->content(), VideoAreaContent::YoutubePrompt);

    NoticeBanner* banner = screen->noticeBanner();
    EXPECT_FALSE(banner->isVisibleTo(screen.get()));
    state().videoNotice = QStringLiteral("Flux interrompu");
    state().rebuild();
    EXPECT_TRUE(banner->isVisibleTo(screen.get()));
    EXPECT_EQ(banner->closeButton()->accessibleName(), QStringLiteral("Masquer"));
    // The click must clear the notice in the state and also hide the banner, with no rebuild()
    // from the test.
    QTest::mouseClick(banner->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(state().videoNotice.has_value());
    EXPECT_FALSE(banner->isVisibleTo(screen.get()));
}

TEST_F(MatchLaunch, BodyHoldsTheKeyboardFocusAcrossModes)
{
    // A widget has the keyboard focus only while its window is active, so the window is activated
    // and waited for first.
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    ASSERT_TRUE(waitUntil([&] { return screen->bodyWidget()->hasFocus(); }));
    startMatch();
    // The focus belongs to the container of the pages, so it must be there after the switch to the
    // live page and again after the return. It is waited for because it may come back only with
    // later events.
    EXPECT_TRUE(waitUntil([&] { return screen->bodyWidget()->hasFocus(); }));
    state().resetMatch();
    EXPECT_TRUE(waitUntil([&] { return screen->bodyWidget()->hasFocus(); }));
}

// The pixels of a picture nearer to the text's colour than to the background, as one rectangle.
static QRect inkBounds(const QImage& image, QRgb background, QRgb text)
{
    // The sum of the differences in red, green and blue, from 0 to 765; alpha is left out.
    auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    // A pixel counts as ink when it is farther than this from the background and nearer than this
    // to the text. For white on black the distance is 765 and half is 382: a grey of 200 is 600
    // from black and 165 from white, so it counts, while a grey of 100 is 300 from black and does
    // not.
    const int half = distance(background, text) / 2;
    // Starts null, so the first ink pixel sets the rectangle and later ones widen it. It stays
    // empty when no ink is found.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (distance(image.pixel(x, y), background) > half && distance(image.pixel(x, y), text) < half)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

TEST_F(MatchLaunch, TheScoreTitleStaysWholeAndReadableFromTheNarrowestLiveWidth)
{
    state().homeNameField.setText(QStringLiteral("Mervaux"));
    startMatch();
    // Set after startMatch(), which puts the clock at 12:34; the rebuild() in the loop brings it
    // to the widgets.
    state().matchDuration = std::chrono::milliseconds(4'000);
    LiveScoreTitle* title = screen->appBar()->liveTitle();
    // Starts at the narrowest width that still shows the live columns. 1280 has to come last,
    // since the checks after the loop rely on it.
    for (const int width : {700, 730, 760, 800, 850, 1280}) {
        SCOPED_TRACE(width);
        screen->resize(width, 800);
        state().rebuild();
        QCoreApplication::processEvents();
        // Taken from the bar, so that the bar's own background lies behind the title.
        QWidget* bar = screen->appBar();
        // The picture's origin is the title's top left corner, so the geometry of the title's
        // labels can cut it without conversion. RGB32 gives plain opaque pixels to compare.
        const QImage painted =
            bar->grab(QRect(title->mapTo(bar, QPoint(0, 0)), title->size())).toImage().convertToFormat(QImage::Format_RGB32);

        // The clock's box lies inside the title, and its text inside the box with room to spare.
        QLabel* clock = title->clockLabel();
        ASSERT_EQ(clock->text(), QStringLiteral("00:04"));
        const QRect box = clock->geometry();
        ASSERT_TRUE(title->rect().contains(box)) << box.x() << "," << box.width() << " in " << title->width();
        // The clock's box has the field colour behind its digits, while the names further down lie
        // on the bar's background, so each measurement names its own pair of colours.
        const QRect digits = inkBounds(painted.copy(box), argb(colors::field).rgb(), argb(colors::text).rgb());
        // Without ink the edges measured below would say nothing about the digits.
        ASSERT_FALSE(digits.isEmpty());
        EXPECT_GE(digits.left(), 2) << "the clock's first digit is cut";
        // Leaves two free columns on the right, as the check above does on the left: in a box 60
        // px wide the digits must lie within columns 2 to 57.
        EXPECT_LE(digits.right(), box.width() - 3) << "the clock's last digit is cut";

        // The names are whole and at least 9 px: capitals at least 6 px high as painted.
        for (const QString& shown : {QStringLiteral("MERVAUX"), QStringLiteral("ORVANNE")}) {
            // The title shows the names in capitals, so "Mervaux" from the field is looked up as
            // MERVAUX.
            QLabel* name = findByAccessibleName<QLabel>(title, shown);
            ASSERT_NE(name, nullptr) << shown.toStdString();
            ASSERT_TRUE(title->rect().contains(name->geometry())) << name->text().toStdString();
            const QRect letters = inkBounds(painted.copy(name->geometry()), argb(colors::background).rgb(),
                                            argb(colors::secondaryText).rgb());
            EXPECT_GE(letters.height(), 6) << name->text().toStdString() << " at scale " << title->scale();
            EXPECT_GE(letters.left(), 0);
            EXPECT_LT(letters.right(), name->width());
        }
        // Where the bar's labelled buttons give up their text, they keep it as their tooltip.
        auto* end = qobject_cast<QPushButton*>(screen->appBar()->actionWidget(AppBarAction::EndMatch));
        ASSERT_NE(end, nullptr);
        // Either form passes here, since the bar may drop the text at some widths. The accessible
        // name must be the same in both.
        EXPECT_EQ(end->text().isEmpty() ? end->toolTip() : end->text(), QStringLiteral("Fin de match"));
        EXPECT_EQ(end->accessibleName(), QStringLiteral("Fin de match"));
    }
    // The screen is still 1280 wide from the last round, where there is room for the button's own
    // text and for the title at full size.
    EXPECT_EQ(qobject_cast<QPushButton*>(screen->appBar()->actionWidget(AppBarAction::EndMatch))->text(),
              QStringLiteral("Fin de match"));
    EXPECT_DOUBLE_EQ(title->scale(), 1.0);
}
