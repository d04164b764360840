// Messages raised while a page covers the main screen: each must be painted over the page the
// user sees, not on the main screen beneath it.
#include "journey_fixture.h"

#include <QToolButton>

#include "fakes/fake_media.h"
#include "library/saved_matches_screen.h"
#include "recording/video_area.h"
#include "stats/player_season_screen.h"
#include "stats/shot_map_screen.h"
#include "stats/visual_stats_screen.h"
#include "support/screenshots.h"
#include "ui/snackbar_host.h"
#include "video/analysis_screen.h"
#include "video/fullscreen_video_screen.h"
#include "video/video_player_view.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

// Opens pages through the same buttons a user presses. The open helpers return null when a button
// or dialog is not found, so each caller must check the result before using it.
class PageMessages : public JourneyTest {
protected:
    SavedMatchesScreen* openLibrary()
    {
        QPushButton* library = findButton(screen->bottomBar(), QStringLiteral("Mes matchs"));
        if (!library)
            return nullptr;
        QTest::mouseClick(library, Qt::LeftButton);
        return waitForTop<SavedMatchesScreen>();
    }

    // Needs a launched match whose home side is Mervaux, because the summary dialog is found by
    // its title. The page is reached in two steps, the summary and then its charts button.
    VisualStatsScreen* openVisualStats()
    {
        QTest::mouseClick(panelButton(true, QStringLiteral("Bilan")), Qt::LeftButton);
        AppDialog* summary = waitForDialog(QStringLiteral("Bilan - MERVAUX"));
        if (!summary || !clickButton(summary, QStringLiteral("Voir en graphiques")))
            return nullptr;
        return waitForTop<VisualStatsScreen>();
    }

    // The message is painted on top of the window where it stands: it is shown, it is the
    // top-most widget there, and the window's picture there has its colour.
    ::testing::AssertionResult messageOnTop(const QString& text)
    {
        // The host is taken from the main screen even when another page is on top, as messages for
        // every page are expected there.
        SnackbarHost* host = screen->snackbars();
        if (host->currentText() != text)
            return ::testing::AssertionFailure() << "the message is \"" << host->currentText().toStdString() << '"';
        if (!host->isVisible())
            return ::testing::AssertionFailure() << "the message is not visible";
        // Hit testing starts from the whole window, so a page lying over the message is found
        // instead of the message.
        QWidget* window = navigator->window();
        // In the bar's own padding, left of its text.
        const QPoint probe = host->mapTo(window, QPoint(8, host->height() / 2));
        QWidget* hit = window->childAt(probe);
        // The hit may be the host itself or a widget inside it. Anything else, including no widget
        // at all, counts as covered, and the failure names what was found and which page was on
        // top.
        if (hit != host && !host->isAncestorOf(hit)) {
            return ::testing::AssertionFailure()
                   << "covered by " << (hit ? hit->metaObject()->className() : "nothing") << " of "
                   << (navigator->top() ? navigator->top()->metaObject()->className() : "?");
        }
        // A message may bring its own background; without one the host's default colour is
        // expected.
        const std::optional<quint32> background = host->current()->background;
        const QColor expected = background ? QColor::fromRgba(*background) : SnackbarHost::defaultBackground();
        const QColor painted = window->grab().toImage().pixelColor(probe);
        // rgb() leaves out the alpha, so only red, green and blue are compared, and they must
        // match exactly.
        if (painted.rgb() != expected.rgb())
            return ::testing::AssertionFailure() << "painted " << painted.name().toStdString() << " where the message is";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(PageMessages, ImportingANonMatchFromTheLibraryIsToldOverTheLibrary)
{
    // The picker's answer is queued before the click, so it is ready when the import asks for a
    // file.
    services.filePicker().answers.push_back(support.path() + QStringLiteral("/notes.txt"));
    SavedMatchesScreen* library = openLibrary();
    ASSERT_NE(library, nullptr);
    auto* import = named<QToolButton>(library, QStringLiteral("Importer un match re\u00e7u"));
    ASSERT_NE(import, nullptr);
    QTest::mouseClick(import, Qt::LeftButton);

    const QString text =
        QStringLiteral("S\u00e9lectionne le fichier .json g\u00e9n\u00e9r\u00e9 par \"Exporter le match\" (pas un autre document).");
    ASSERT_TRUE(waitUntil([&] { return screen->snackbars()->currentText() == text; }));
    // A refused file must leave the user in the library, not send them back to the main screen.
    EXPECT_EQ(navigator->top(), library);
    EXPECT_TRUE(messageOnTop(text));
    if (!shotsDir().isEmpty())
        saveShot(navigator.get(), QStringLiteral("library_import_message.png"));
}

TEST_F(PageMessages, EveryPageShowsTheMessagesRaisedWhileItIsOnTop)
{
    struct Case {
        const char* page;
        bool live; // opened during a match (else from the setup screen)
        std::function<QWidget*()> open;
    };
    // Order matters: the season case needs the setup screen, and nothing here ends a match once a
    // live case has launched it. A new case with live set to false must go before the live ones.
    const QList<Case> cases = {
        {"season statistics", false,
         [&]() -> QWidget* {
             SavedMatchesScreen* library = openLibrary();
             auto* season = library ? named<QToolButton>(library, QStringLiteral("Stats de la saison (par joueur)")) : nullptr;
             if (!season)
                 return nullptr;
             QTest::mouseClick(season, Qt::LeftButton);
             return waitForTop<PlayerSeasonScreen>();
         }},
        {"visual statistics", true, [&]() -> QWidget* { return openVisualStats(); }},
        {"shot map", true,
         [&]() -> QWidget* {
             // The shot map is reached from the charts, so this case also depends on the summary
             // dialog opening.
             VisualStatsScreen* visual = openVisualStats();
             if (!visual || !clickButton(visual, QStringLiteral("Carte de tirs")))
                 return nullptr;
             return waitForTop<ShotMapScreen>();
         }},
        {"analysis", true,
         [&]() -> QWidget* {
             QTest::mouseClick(screen->appBar()->actionWidget(AppBarAction::VideoAnalysis), Qt::LeftButton);
             return waitForTop<AnalysisScreen>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Only the first live case launches the match and records the goal; the later ones reuse
        // both.
        if (c.live && !state().isMatchStarted) {
            setupAndLaunch();
            recordHomeGoal();
        }
        QWidget* page = c.open();
        ASSERT_NE(page, nullptr);
        // What any operation of the match says to the user goes through the same request.
        const QString text = QStringLiteral("Message sur la page ") + QString::fromUtf8(c.page);
        // The text carries the page's name, so a message left from the previous case cannot pass
        // for this one.
        state().showSnackbar({.text = text});
        QCoreApplication::processEvents();
        EXPECT_TRUE(messageOnTop(text));
        // Pages can be stacked, as the shot map is opened from the charts, so popping goes on
        // until only the main screen is left. The next case clicks on that screen.
        while (navigator->depth() > 1) {
            navigator->pop();
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(waitUntil([&] { return navigator->top() == screen; }));
    }
}

// The reverse order of the test above: the message is already showing when the page arrives, so
// opening a page must not bury it.
TEST_F(PageMessages, APageOpenedOverAShownMessageLeavesItOnTop)
{
    const QString text = QStringLiteral("Match sauvegard\u00e9 dans \u00ab Mes matchs \u00bb.");
    state().showSnackbar({.text = text});
    QCoreApplication::processEvents();
    ASSERT_TRUE(messageOnTop(text));
    ASSERT_NE(openLibrary(), nullptr);
    EXPECT_TRUE(messageOnTop(text));
}

TEST_F(PageMessages, AnInterruptedVideoIsToldOverTheFullScreenPage)
{
    // The fake factory is registered before initVideo so that the match's player comes from it;
    // the reference is kept to reach that player later.
    auto& players = services.add<VideoPlayerFactory>(std::make_shared<FakeVideoPlayerFactory>());
    setupAndLaunch();
    state().initVideo(QStringLiteral("/videos/match.mp4"));
    // Both conditions are needed: a controller must exist and loading must be over before the
    // player view is searched for its button.
    ASSERT_TRUE(waitUntil([&] { return state().videoController && !state().isVideoLoading; }));
    QCoreApplication::processEvents();
    auto* fullScreen = named<QToolButton>(screen->videoArea()->playerView(), QStringLiteral("Plein \u00e9cran"));
    ASSERT_NE(fullScreen, nullptr);
    QTest::mouseClick(fullScreen, Qt::LeftButton);
    ASSERT_NE(waitForTop<FullscreenVideoScreen>(), nullptr);

    // The fake player reports the break with its own English reason, but the user must see the
    // app's French message, which is what the wait below looks for.
    players.last()->breakOff(QStringLiteral("Stream ended"));
    const QString text = QStringLiteral("\u26A0\uFE0F Le flux vid\u00e9o a \u00e9t\u00e9 interrompu.");
    ASSERT_TRUE(waitUntil([&] { return screen->snackbars()->currentText() == text; }));
    EXPECT_TRUE(messageOnTop(text));
    // Its action is within reach on that page.
    QPushButton* reconnect = screen->snackbars()->actionButton();
    EXPECT_TRUE(reconnect->isVisible());
    if (!shotsDir().isEmpty())
        saveShot(navigator.get(), QStringLiteral("fullscreen_interruption_message.png"));
}

} // namespace
