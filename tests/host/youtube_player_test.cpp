#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWidget>

#include <cmath>
#include <memory>

#include "fakes/fake_services.h"
#include "services/web_youtube_player.h"
#include "services/web_youtube_player_factory.h"
#include "support/local_http_server.h"
#include "support/task_outcome.h"
#include "support/test_media.h"
#include "support/test_support.h"
#include "support/youtube_stand_in.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

class FakeUrlOpener : public UrlOpener {
public:
    // Addresses in the order they were handed over; the link test reads them by index and counts
    // them to prove that nothing more came.
    QList<QUrl> opened;
    QCoro::Task<bool> openUrl(QUrl url) override
    {
        opened.append(url);
        co_return true;
    }
};

// The server is declared after the folder because it is built from the folder's path, and so it is
// also destroyed before the folder is removed.
class YoutubePlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QDir(folder.path()).mkpath(QStringLiteral("videos"));
        // The video lasts 5 seconds and its colour tells which second is on screen, so a test can
        // check the picture as well as the reported time.
        ASSERT_TRUE(makeColourVideo(folder.filePath(QStringLiteral("videos/colours0001.mp4")), 5));
        server.setRoute(QStringLiteral("/iframe_api"), standInScript, "text/javascript; charset=utf-8");
        server.setSilentPath(QStringLiteral("/videos/silent00001.mp4"));
        ASSERT_TRUE(server.start());
        factory.setApiScriptUrl(server.url(QStringLiteral("/iframe_api")));
        // A plain pointer for the tests to look through; it does not own the fake.
        opener = &services.add<UrlOpener>(std::make_shared<FakeUrlOpener>());
    }

    std::unique_ptr<YoutubePlayer> shownPlayer()
    {
        std::unique_ptr<YoutubePlayer> player = factory.createYoutubePlayer();
        player->view()->resize(400, 300);
        player->view()->show();
        return player;
    }

    // The player's answer, or none when it failed or did not come.
    static std::optional<double> ask(QCoro::Task<double> question)
    {
        const auto out = startTask(std::move(question));
        // The result of the wait is ignored on purpose: a task that failed or is still running has
        // no value, so both cases come out as an empty answer. Tests that must tell an error from
        // silence use startTask directly.
        waitUntil([&] { return out->done; }, 2 * host::WebYoutubePlayer::answerTimeoutMs + 1000);
        return out->value;
    }

    static bool waitForTime(YoutubePlayer& player, const std::function<bool(double)>& wanted, int timeoutMs = 8000)
    {
        // Each poll asks the player again, and a question may itself block for its own time limit,
        // so the whole wait can last longer than timeoutMs.
        return waitUntil([&] {
            const std::optional<double> time = ask(player.currentTime());
            return time && wanted(*time);
        }, timeoutMs);
    }

    QTemporaryDir folder;
    LocalHttpServer server{folder.path()};
    host::WebYoutubePlayerFactory factory;
    FakeServices services;
    FakeUrlOpener* opener = nullptr;
};

std::optional<int> secondShownIn(QWidget* view)
{
    // Samples the middle of the view, which is (200, 150) at the 400 by 300 size given by
    // shownPlayer.
    return secondShownBy(view->grab().toImage().pixelColor(view->width() / 2, view->height() / 2));
}

} // namespace

TEST(YoutubePlayerPage, UsesTheConfiguredScriptAddress)
{
    EXPECT_EQ(host::WebYoutubePlayerFactory().apiScriptUrl(), QUrl(QStringLiteral("https://www.youtube.com/iframe_api")));
    // The address lands inside an HTML attribute, so the ampersand between a=1 and b=2 has to come
    // out escaped.
    const QString html = host::WebYoutubePlayer::pageHtml(QUrl(QStringLiteral("http://127.0.0.1:9/api?a=1&b=2")));
    EXPECT_TRUE(html.contains(QStringLiteral("<script src=\"http://127.0.0.1:9/api?a=1&amp;b=2\"></script>")));
}

TEST_F(YoutubePlayerTest, LoadsReportsTimeAndDurationPlaysAndSeeks)
{
    std::unique_ptr<YoutubePlayer> player = shownPlayer();
    player->loadVideo(QStringLiteral("colours0001"));
    std::optional<double> duration;
    ASSERT_TRUE(waitUntil([&] {
        duration = ask(player->duration());
        // An answer alone is not enough: the page can answer zero while the video's length is
        // still unknown.
        return duration && *duration > 0;
    }, 10000));
    EXPECT_NEAR(*duration, 5.0, 0.1);
    // An empty answer does not equal 0.0, so a failed question fails here too.
    EXPECT_EQ(ask(player->currentTime()), 0.0);

    player->play();
    ASSERT_TRUE(waitForTime(*player, [](double t) { return t > 0.5; }));
    // Paused before the seek so that the time rests at 3.25; a playing video would soon leave the
    // 0.05 tolerance.
    player->pause();
    player->seekTo(3.25);
    ASSERT_TRUE(waitForTime(*player, [](double t) { return std::abs(t - 3.25) < 0.05; }));
    // Painting the sought frame in software can take seconds on a loaded machine, and the page
    // then sometimes leaves a paused seek unpainted: the same seek is asked again while the
    // picture has not followed.
    QElapsedTimer sinceSeek;
    sinceSeek.start();
    ASSERT_TRUE(waitUntil([&] {
        if (secondShownIn(player->view()) == 3)
            return true;
        if (sinceSeek.elapsed() > 5000) {
            player->seekTo(3.25);
            sinceSeek.restart();
        }
        return false;
    }, 30000));

    // Play after a seek goes on from there.
    player->seekTo(1.0);
    player->play();
    // The upper bound shows that the seek took effect: had it been lost, playing would go on from
    // 3.25 and never be below 3.0.
    ASSERT_TRUE(waitForTime(*player, [](double t) { return t > 1.3 && t < 3.0; }));
}

TEST_F(YoutubePlayerTest, WhatIsAskedBeforeThePlayerIsReadyIsDoneOnceItIs)
{
    // A web player that takes two seconds to be ready, as the real one does on a slow line.
    server.setRoute(QStringLiteral("/late_api"), standInScriptReadyAfter(2000), "text/javascript; charset=utf-8");
    factory.setApiScriptUrl(server.url(QStringLiteral("/late_api")));

    struct Case {
        const char* name;
        std::function<void(YoutubePlayer&)> ask;
        // The time the player should stand at or start from once it is ready; plays tells whether
        // it must then move on.
        double from;
        bool plays;
    };
    const Case cases[] = {
        {"seek then play", [](YoutubePlayer& p) { p.seekTo(2.0); p.play(); }, 2.0, true},
        {"play, seek, pause", [](YoutubePlayer& p) { p.play(); p.seekTo(3.0); p.pause(); }, 3.0, false},
        {"seek, then another video", [](YoutubePlayer& p) {
             p.seekTo(3.0);
             p.play();
             // Loading another video drops the seek and the play asked for the first one, hence
             // 0.0 and not playing.
             p.loadVideo(QStringLiteral("colours0002"));
         }, 0.0, false},
    };
    ASSERT_TRUE(makeColourVideo(folder.filePath(QStringLiteral("videos/colours0002.mp4")), 5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<YoutubePlayer> player = shownPlayer();
        player->loadVideo(QStringLiteral("colours0001"));
        c.ask(*player);
        // The first answer comes once the player is ready.
        ASSERT_TRUE(waitUntil([&] { return ask(player->currentTime()).has_value(); }, 15000));
        // A playing video may be past the start before the first poll, say at 2.4 for a start of
        // 2.0, so later times are accepted. The checks below tell playing from resting.
        ASSERT_TRUE(waitForTime(*player, [&](double t) { return std::abs(t - c.from) < 0.05 || t > c.from; }));
        if (c.plays) {
            EXPECT_TRUE(waitForTime(*player, [&](double t) { return t > c.from + 0.3; }));
        } else {
            // A video playing by mistake would move about 0.8 s in this time, far beyond the 0.05
            // tolerance. A missing answer becomes -1 and fails as well.
            QTest::qWait(800);
            EXPECT_NEAR(ask(player->currentTime()).value_or(-1), c.from, 0.05);
        }
    }
}

TEST_F(YoutubePlayerTest, VideoThatNeverAnswersGivesNoTimeAndNoDuration)
{
    std::unique_ptr<YoutubePlayer> player = shownPlayer();
    player->loadVideo(QStringLiteral("silent00001"));
    player->play();
    QElapsedTimer timer;
    timer.start();
    bool answered = false;
    while (timer.elapsed() < 4000) {
        const std::optional<double> time = ask(player->currentTime());
        const std::optional<double> duration = ask(player->duration());
        // Counts an answer of zero as an answer, since only the presence of a value is tested. The
        // checks below let a missing answer pass, so this flag is what proves that the page spoke
        // at all.
        answered = answered || time || duration;
        EXPECT_EQ(time.value_or(0), 0.0);
        EXPECT_EQ(duration.value_or(0), 0.0);
        QTest::qWait(200);
    }
    EXPECT_TRUE(answered) << "the page itself should answer, with zeros";
}

TEST_F(YoutubePlayerTest, PageWithoutItsPlayerScriptFailsEveryQuestion)
{
    // No route is set for this path, so the page loads without the script that makes its player.
    factory.setApiScriptUrl(server.url(QStringLiteral("/missing_api")));
    std::unique_ptr<YoutubePlayer> player = shownPlayer();
    player->loadVideo(QStringLiteral("colours0001"));
    QTest::qWait(1500);
    const auto time = startTask(player->currentTime());
    const auto duration = startTask(player->duration());
    // Both questions are already running, so they share one wait, and each must end with an error
    // rather than stay open.
    ASSERT_TRUE(waitUntil([&] { return time->done && duration->done; }, 5000));
    EXPECT_TRUE(time->error);
    EXPECT_TRUE(duration->error);
}

TEST_F(YoutubePlayerTest, ClosedOrDestroyedPlayerFailsItsQuestions)
{
    std::unique_ptr<YoutubePlayer> player = shownPlayer();
    player->loadVideo(QStringLiteral("colours0001"));
    ASSERT_TRUE(waitUntil([&] { return ask(player->duration()).value_or(0) > 0; }, 10000));

    // Asked, then the player goes away before the page answers.
    const auto pending = startTask(player->currentTime());
    player.reset();
    ASSERT_TRUE(waitUntil([&] { return pending->done; }, 5000));
    // The answer may win the race against the destruction, so either result will do; what matters
    // is that the waiting task ends.
    EXPECT_TRUE(pending->error || pending->value);

    std::unique_ptr<YoutubePlayer> closed = shownPlayer();
    closed->close();
    // A command after close must do no harm, and the question that follows must fail instead of
    // waiting.
    closed->play();
    const auto afterClose = startTask(closed->currentTime());
    ASSERT_TRUE(waitUntil([&] { return afterClose->done; }));
    EXPECT_TRUE(afterClose->error);
}

TEST_F(YoutubePlayerTest, LinksOfThePageGoToTheUrlOpenerWebLinksOnly)
{
    std::unique_ptr<YoutubePlayer> player = shownPlayer();
    player->loadVideo(QStringLiteral("colours0001"));
    ASSERT_TRUE(waitUntil([&] { return ask(player->duration()).value_or(0) > 0; }, 10000));
    // Test clicks go straight to the widget they are given, so they are aimed at the focus proxy,
    // the inner widget that takes the page's input, when there is one.
    QWidget* input = player->view()->focusProxy() ? player->view()->focusProxy() : player->view();

    QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(35, 25)); // new window, web link
    ASSERT_TRUE(waitUntil([&] { return !opener->opened.isEmpty(); }));
    EXPECT_EQ(opener->opened.value(0), QUrl(QStringLiteral("https://example.org/watch?v=abc")));

    QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(155, 25)); // same window, web link
    ASSERT_TRUE(waitUntil([&] { return opener->opened.size() == 2; }));
    EXPECT_EQ(opener->opened.value(1), QUrl(QStringLiteral("https://example.org/same")));

    QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(95, 25)); // a local file is never handed over
    // Nothing signals that a link was refused, so the test waits a fixed second and checks that
    // the count is still 2.
    QTest::qWait(1000);
    EXPECT_EQ(opener->opened.size(), 2);
    // The player stayed on its page.
    EXPECT_GT(ask(player->duration()).value_or(0), 0);
}
