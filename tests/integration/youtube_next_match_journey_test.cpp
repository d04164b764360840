// A YouTube video across the end of a match: the player stays on screen for what comes next,
// and every action recorded afterwards takes the position the video stands at.
#include "journey_fixture.h"

#include "fakes/fake_media.h"
#include "recording/video_area.h"
#include "video/analysis_screen.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

class YoutubeNextMatch : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        youtube = &services.add<YoutubePlayerFactory>(std::make_shared<FakeYoutubePlayerFactory>());
    }

    QWidget* appBarAction(AppBarAction action) { return screen->appBar()->actionWidget(action); }

    // The source chosen on the setup screen, then the match launched and the video loaded
    // from the live screen's button.
    void launchWithYoutube()
    {
        ASSERT_TRUE(clickButton(screen->setupScreen(), QStringLiteral("YouTube")));
        auto* link = named<QLineEdit>(screen->setupScreen(), QStringLiteral("Lien YouTube"));
        ASSERT_NE(link, nullptr);
        QTest::keyClicks(link, QStringLiteral("https://youtu.be/dQw4w9WgXcQ"));
        setupAndLaunch();
        ASSERT_TRUE(clickButton(screen->videoArea(), QStringLiteral("Charger la vid\u00e9o YouTube")));
        ASSERT_NE(youtube->last(), nullptr);
    }

    // Lets the video play to this time, and the poll read it twice.
    void videoStandsAt(double seconds)
    {
        FakeYoutubePlayer* player = youtube->last();
        player->time = seconds;
        player->length = 3600.0;
        const int asked = player->timeRequests;
        EXPECT_TRUE(waitUntil([&] { return player->timeRequests >= asked + 2; }, 3000)) << "the position is no longer read";
    }

    void endMatchWith(const QString& next)
    {
        QTest::mouseClick(appBarAction(AppBarAction::EndMatch), Qt::LeftButton);
        answer(QStringLiteral("Fin du match ?"), QStringLiteral("Terminer le match"));
        answer(QStringLiteral("Match sauvegard\u00e9"), QStringLiteral("Sans nom"));
        answer(QStringLiteral("Exporter le match ?"), QStringLiteral("Passer"));
        answer(QStringLiteral("Et maintenant ?"), next);
    }

    FakeYoutubePlayerFactory* youtube = nullptr;
};

TEST_F(YoutubeNextMatch, ActionsAfterTheEndTakeThePositionOfTheVideo)
{
    struct Case {
        const char* name;
        QString next;
    };
    const QList<Case> cases = {
        {"new match", QStringLiteral("Nouveau match")},
        {"analyse the match, then go on recording", QStringLiteral("Analyser le match")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!state().isMatchStarted) {
            launchWithYoutube();
        }
        videoStandsAt(300.0);
        recordHomeGoal();
        ASSERT_EQ(state().database.last().videoPositionMs, 300'000);

        endMatchWith(c.next);
        if (c.next == QStringLiteral("Nouveau match")) {
            ASSERT_TRUE(waitUntil([&] { return !state().isMatchStarted; }));
            // The player stays on screen for the next match, launched with the same sides.
            QTest::mouseClick(screen->bottomBar()->launchButton(), Qt::LeftButton);
            answer(QStringLiteral("Match d\u00e9j\u00e0 existant"), QStringLiteral("Cr\u00e9er un nouveau"));
            ASSERT_TRUE(waitUntil([&] { return state().isMatchStarted; }));
            if (AppDialog* remember = waitForDialog(QString(), 1000)) {
                ASSERT_TRUE(clickButton(remember, QStringLiteral("Non, juste ce match")));
            }
            EXPECT_EQ(screen->videoArea()->content(), VideoAreaContent::YoutubePlayer);
        } else {
            ASSERT_TRUE(waitUntil([&] { return qobject_cast<AnalysisScreen*>(navigator->top()) != nullptr; }));
            navigator->pop();
            ASSERT_TRUE(waitUntil([&] { return navigator->top() == screen; }));
        }
        ASSERT_TRUE(waitUntil([] { return AppDialog::openDialogs().isEmpty(); })) << openDialogTitles().toStdString();

        // The video plays on; the next action is stored where it stands.
        videoStandsAt(420.0);
        recordHomeGoal();
        EXPECT_EQ(state().database.last().videoPositionMs, 420'000);
    }
}

} // namespace
