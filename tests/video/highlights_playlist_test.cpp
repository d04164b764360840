// Highlight playlists over fake players: the fake file player's picture has one colour per
// second, so the frame painted on the page tells which second each clip starts and ends on.

#include <QElapsedTimer>
#include <QMouseEvent>

#include "match/action_keys.h"
#include "recording/recording_test_support.h"
#include "ui/app_dialog.h"
#include "video/analysis_screen.h"
#include "video/highlights_screens.h"
#include "video/playlist_test_support.h"
#include "video/video_progress_bar.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

namespace {

MatchEvent eventAt(std::optional<qint64> videoMs, int player = 7, const QString& team = keys::home,
                   const QString& title = keys::goal)
{
    MatchEvent event = makeEvent(10s, team, player, title);
    event.videoPositionMs = videoMs;
    return event;
}

class HighlightsPlaylist : public PlaylistStateTest {
protected:
    FakeVideoPlayer* openPlayer(qint64 duration = 60000)
    {
        players->duration = duration;
        FakeVideoPlayer* player = openFile();
        EXPECT_TRUE(player && player->initialized);
        return player;
    }

    // Waits for the clip at index to have started from startMs, on the picture too.
    ::testing::AssertionResult clipStarted(FakeVideoPlayer* player, int index, qint64 startMs)
    {
        const bool started = waitUntil([&] {
            return page() && page()->currentIndex() == index && !player->seeks.isEmpty() && player->seeks.last() == startMs
                   && player->playing && page()->isPolling();
        });
        if (!started)
            return ::testing::AssertionFailure() << "clip " << index << " did not start at " << startMs << "; seeks "
                                                 << player->seeks.size();
        if (!shows(startMs))
            return ::testing::AssertionFailure() << "the picture does not show second " << startMs / 1000;
        return ::testing::AssertionSuccess();
    }
};

TEST_F(HighlightsPlaylist, PlaysEachClipInOrderAndRestsPausedAtTheEndOfTheLast)
{
    FakeVideoPlayer* player = openPlayer();
    state()->homeNameField.setText(QStringLiteral("Les Aigles"));
    // Five events, two with a video position.
    state()->playHighlights({eventAt(std::nullopt), eventAt(3000, 9), eventAt(std::nullopt), eventAt(30000, 0),
                             eventAt(std::nullopt)});
    ASSERT_NE(page<NativeHighlightsScreen>(), nullptr);
    EXPECT_EQ(page()->clipCount(), 2);

    // An event 3 s in starts its clip at 0.
    ASSERT_TRUE(clipStarted(player, 0, 0));
    const QString team = state()->displayTeam(keys::home);
    EXPECT_EQ(page()->titleLabel()->text(), team + QStringLiteral(" \u00b7 #9 \u00b7 ") + state()->eventLabel(eventAt(3000)));
    EXPECT_EQ(page()->subtitleLabel()->text(), QStringLiteral("Action 1 / 2"));
    EXPECT_FALSE(page()->prevButton()->isEnabled());
    EXPECT_TRUE(page()->nextButton()->isEnabled());
    EXPECT_EQ(page()->progressBar()->playedColor(), argb(state()->eventColor(eventAt(3000))));

    // Its end is 11 s: a millisecond before changes nothing.
    playTo(player, 10999);
    twoPolls();
    EXPECT_EQ(page()->currentIndex(), 0);
    EXPECT_TRUE(shows(10999));
    playTo(player, 11000);
    ASSERT_TRUE(clipStarted(player, 1, 22000));
    EXPECT_EQ(page()->subtitleLabel()->text(), QStringLiteral("Action 2 / 2"));
    // Number 0 is the bench.
    EXPECT_TRUE(page()->titleLabel()->text().startsWith(team + QStringLiteral(" \u00b7 Banc \u00b7 ")));
    EXPECT_TRUE(page()->prevButton()->isEnabled());
    EXPECT_FALSE(page()->nextButton()->isEnabled());

    // The last clip's end: paused on its frame, the play icon shown, the poll stopped.
    playTo(player, 38000);
    ASSERT_TRUE(waitUntil([&] { return page()->isPaused(); }));
    EXPECT_FALSE(player->playing);
    EXPECT_FALSE(page()->isPolling());
    EXPECT_EQ(page()->pauseButton()->iconName(), QStringLiteral("play_circle_filled"));
    EXPECT_TRUE(shows(38000));

    // Playing on goes past the clip without any stop.
    page()->pauseButton()->click();
    EXPECT_TRUE(player->playing);
    EXPECT_EQ(page()->pauseButton()->iconName(), QStringLiteral("pause_circle_filled"));
    playTo(player, 45000);
    twoPolls();
    EXPECT_TRUE(player->playing);
    EXPECT_EQ(page()->currentIndex(), 1);

    // The playlist changed nothing in the match; the close button pauses the borrowed player
    // and never releases it.
    EXPECT_TRUE(state()->database.isEmpty());
    QPointer<PlaylistScreen> guard(page());
    page()->closeButton()->click();
    ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }));
    EXPECT_FALSE(player->playing);
    EXPECT_EQ(player->releases, 0);
    EXPECT_EQ(state()->videoController.get(), player);
    EXPECT_EQ(navigator.depth(), 1);
}

TEST_F(HighlightsPlaylist, AClipEndsAtTheDurationOfAShortVideo)
{
    FakeVideoPlayer* player = openPlayer(20000);
    state()->playHighlights({eventAt(15000)});
    ASSERT_TRUE(clipStarted(player, 0, 7000));
    // A single clip: neither previous nor next.
    EXPECT_FALSE(page()->prevButton()->isEnabled());
    EXPECT_FALSE(page()->nextButton()->isEnabled());
    playTo(player, 19999);
    twoPolls();
    EXPECT_FALSE(page()->isPaused());
    playTo(player, 20000);
    EXPECT_TRUE(waitUntil([&] { return page()->isPaused() && !player->playing; }));
}

TEST_F(HighlightsPlaylist, AFilePlayedToItsEndEndsTheClipThatEndsWithIt)
{
    // A real player stops a frame short of the duration it reports.
    FakeVideoPlayer* player = openPlayer(20000);
    state()->playHighlights({eventAt(15000), eventAt(16000)});
    ASSERT_TRUE(clipStarted(player, 0, 7000));
    player->playing = false;
    playTo(player, 19700);
    twoPolls();
    EXPECT_EQ(page()->currentIndex(), 0) << "stopped well before the end: not ended";
    playTo(player, 19800);
    ASSERT_TRUE(clipStarted(player, 1, 8000));
    player->playing = false;
    playTo(player, 19967);
    EXPECT_TRUE(waitUntil([&] { return page()->isPaused(); }));

    // Escape leaves the page as its close button does.
    page()->togglePause();
    EXPECT_TRUE(player->playing);
    QPointer<PlaylistScreen> guard(page());
    QTest::keyClick(page(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }));
    EXPECT_FALSE(player->playing);
}

TEST_F(HighlightsPlaylist, SkipReplayPauseAndTheProgressBar)
{
    FakeVideoPlayer* player = openPlayer();
    state()->playHighlights({eventAt(10000), eventAt(30000), eventAt(50000)});
    ASSERT_TRUE(clipStarted(player, 0, 2000));

    page()->nextButton()->click();
    ASSERT_TRUE(clipStarted(player, 1, 22000));
    page()->nextButton()->click();
    ASSERT_TRUE(clipStarted(player, 2, 42000));
    page()->prevButton()->click();
    ASSERT_TRUE(clipStarted(player, 1, 22000));
    playTo(player, 27000);
    page()->replayButton()->click();
    ASSERT_TRUE(clipStarted(player, 1, 22000));

    // A pause holds the clip even past its end; playing again moves on at the next poll.
    page()->pauseButton()->click();
    EXPECT_TRUE(page()->isPaused());
    EXPECT_FALSE(player->playing);
    EXPECT_TRUE(page()->isPolling());
    playTo(player, 39000);
    twoPolls();
    EXPECT_EQ(page()->currentIndex(), 1);
    page()->pauseButton()->click();
    ASSERT_TRUE(clipStarted(player, 2, 42000));

    // Dragging the bar past the clip's end moves on at the next poll; here it is the last clip.
    page()->prevButton()->click();
    ASSERT_TRUE(clipStarted(player, 1, 22000));
    VideoProgressBar* bar = page()->progressBar();
    ASSERT_NE(bar, nullptr);
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(bar->width() * 3 / 4, bar->height() / 2));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() * 3 / 4, bar->height() / 2));
    EXPECT_GE(player->position, 44000);
    ASSERT_TRUE(clipStarted(player, 2, 42000));
}

TEST_F(HighlightsPlaylist, LeavingWithoutTheCloseButtonLeavesThePlayerPlaying)
{
    FakeVideoPlayer* player = openPlayer();
    state()->playHighlights({eventAt(10000)});
    ASSERT_TRUE(clipStarted(player, 0, 2000));
    QPointer<PlaylistScreen> guard(page());
    navigator.pop();
    ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }));
    QTest::qWait(400);
    EXPECT_TRUE(player->playing);
    EXPECT_EQ(player->releases, 0);
}

TEST_F(HighlightsPlaylist, NothingPlayableOpensNoPage)
{
    // No video position: told so.
    FakeVideoPlayer* player = openPlayer();
    state()->playHighlights({eventAt(std::nullopt)});
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(texts().last(), QStringLiteral("Aucune action avec rep\u00e8re vid\u00e9o dans ce filtre."));

    // A flow holding the match: its dialogs stay in front, no page opens.
    {
        const std::optional<MatchOperation> operation = state()->beginMatchOperation();
        ASSERT_TRUE(operation);
        state()->playHighlights({eventAt(5000)});
        state()->playSequences({VideoSequence{.label = QStringLiteral("D\u00e9fense"), .startMs = 0, .endMs = 1000}});
        EXPECT_EQ(navigator.depth(), 1);
    }

    // A player that is not ready: nothing, silently.
    player->initialized = false;
    const qsizetype told = messages.size();
    state()->playHighlights({eventAt(5000)});
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(messages.size(), told);

    // YouTube without a video yet.
    state()->setVideoSourceChoice(2);
    state()->playHighlights({eventAt(5000)});
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(texts().last(), QStringLiteral("Charge d'abord la vid\u00e9o YouTube."));
}

TEST_F(HighlightsPlaylist, TheRecapPlaysTheClosedPeriodsConcededGoalsAndOwnTurnovers)
{
    FakeVideoPlayer* player = openPlayer();
    // No break yet: nothing at all.
    state()->database = {eventAt(4000, 5, keys::away)};
    state()->playHalfTimeRecap();
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_TRUE(messages.isEmpty());

    // A closed period without any: told so.
    MatchEvent pause = eventAt(std::nullopt, 0, keys::referee, keys::periodBreak);
    state()->database = {eventAt(4000, 5, keys::home), pause};
    state()->playHalfTimeRecap();
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_EQ(texts().last(), QStringLiteral("Aucun but encaiss\u00e9 ni perte de balle \u00e0 revoir sur cette p\u00e9riode."));

    // Five qualify; the last four are kept, and of those the one without a video position is
    // then dropped, although an earlier one had a position.
    state()->database = {eventAt(1000, 4, keys::away),
                         eventAt(12000, 5, keys::away),
                         eventAt(14000, 6, keys::home, keys::goal),
                         eventAt(std::nullopt, 7, keys::home, keys::turnover),
                         eventAt(20000, 8, keys::away, keys::turnover),
                         eventAt(24000, 9, keys::home, keys::turnover),
                         eventAt(30000, 10, keys::away),
                         pause,
                         eventAt(40000, 11, keys::away)};
    state()->playHalfTimeRecap();
    auto* screen = page<NativeHighlightsScreen>();
    ASSERT_NE(screen, nullptr);
    QList<int> numbers;
    for (const MatchEvent& event : screen->events())
        numbers.append(event.playerNumber);
    EXPECT_EQ(numbers, (QList<int>{5, 9, 10}));
    ASSERT_TRUE(clipStarted(player, 0, 4000));
}

TEST_F(HighlightsPlaylist, APlayerCardOfTheTeamSummaryOpensThatPlayersPlaylist)
{
    FakeVideoPlayer* player = openPlayer();
    state()->isMatchStarted = true;
    state()->homeRoster = {7, 9};
    state()->database = {eventAt(20000, 7, keys::home, keys::turnover), eventAt(25000, 9), eventAt(40000, 7)};
    state()->showPlayerStats(true);
    AppDialog* dialog = waitForDialog();
    ASSERT_NE(dialog, nullptr);
    QPushButton* playlist = nullptr;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->toolTip() == QStringLiteral("Playlist vid\u00e9o du joueur 7"))
            playlist = button;
    }
    ASSERT_NE(playlist, nullptr);
    playlist->click();
    ASSERT_TRUE(waitUntil([&] { return page<NativeHighlightsScreen>() != nullptr; }));
    // All of the player's events, not only the goals.
    ASSERT_TRUE(clipStarted(player, 0, 12000));
    EXPECT_EQ(page()->subtitleLabel()->text(), QStringLiteral("Action 1 / 2"));
    page()->nextButton()->click();
    ASSERT_TRUE(clipStarted(player, 1, 32000));
}

TEST_F(HighlightsPlaylist, TheAnalysisScreenPlaysTheEventsOfItsFilterOverItself)
{
    FakeVideoPlayer* player = openPlayer();
    state()->isMatchStarted = true;
    state()->database = {eventAt(9000, 4), eventAt(std::nullopt, 5), eventAt(30000, 6)};
    state()->openAnalysis();
    auto* analysis = dynamic_cast<AnalysisScreen*>(navigator.top());
    ASSERT_NE(analysis, nullptr);
    analysis->highlightsButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page<NativeHighlightsScreen>() != nullptr; }));
    ASSERT_TRUE(clipStarted(player, 0, 1000));
    EXPECT_EQ(page()->clipCount(), 2);
    // Closing goes back to the analysis screen.
    page()->closeButton()->click();
    EXPECT_TRUE(waitUntil([&] { return navigator.top() == analysis; }));
}

class YoutubeHighlightsPlaylist : public PlaylistStateTest {
protected:
    FakeYoutubePlayer* openYoutube()
    {
        state()->setVideoSourceChoice(2);
        state()->youtubeUrlField.setText(QStringLiteral("https://www.youtube.com/watch?v=abcdefghijk"));
        state()->initYoutube();
        FakeYoutubePlayer* main = youtube->last();
        EXPECT_NE(main, nullptr);
        main->playing = true;
        return main;
    }
};

TEST_F(YoutubeHighlightsPlaylist, OwnPlayerStartsAfterTheFirstMomentsPollsAndIsClosed)
{
    FakeYoutubePlayer* main = openYoutube();
    QElapsedTimer opened;
    opened.start();
    state()->playHighlights({eventAt(3500), eventAt(20250)});
    auto* screen = page<YoutubeHighlightsScreen>();
    ASSERT_NE(screen, nullptr);
    // The main screen's player rests paused; the page has one of its own on the same video.
    EXPECT_FALSE(main->playing);
    QPointer<FakeYoutubePlayer> own = youtube->last();
    ASSERT_TRUE(own);
    ASSERT_NE(own.data(), main);
    EXPECT_EQ(own->loadedId, QStringLiteral("abcdefghijk"));
    EXPECT_EQ(screen->picture(), own->view());
    EXPECT_EQ(screen->progressBar(), nullptr);
    const double ratio = double(screen->pictureFrame()->width()) / screen->pictureFrame()->height();
    EXPECT_NEAR(ratio, 16.0 / 9.0, 0.02);

    // The first clip waits 1.2 s, whether or not the page has loaded.
    ASSERT_TRUE(waitUntil([&] { return !own->seeks.isEmpty(); }, 3000));
    EXPECT_GE(opened.elapsed(), 1150);
    EXPECT_EQ(own->seeks, (QList<double>{0.0}));
    EXPECT_TRUE(own->playing);

    // Unanswered polls are skipped; the end of 11.5 s is seen at a poll.
    own->time.reset();
    QTest::qWait(1100);
    EXPECT_EQ(screen->currentIndex(), 0);
    own->time = 11.4;
    QTest::qWait(1100);
    EXPECT_EQ(screen->currentIndex(), 0);
    const int asked = own->timeRequests;
    own->time = 11.5;
    ASSERT_TRUE(waitUntil([&] { return screen->currentIndex() == 1; }, 2000));
    // Polled every half second.
    EXPECT_LE(own->timeRequests - asked, 2);
    EXPECT_EQ(own->seeks.last(), 12.25);

    // No upper bound: the end of the last clip is its position plus 8 s.
    own->time = 28.2;
    QTest::qWait(1100);
    EXPECT_FALSE(screen->isPaused());
    own->time = 28.25;
    ASSERT_TRUE(waitUntil([&] { return screen->isPaused(); }, 2000));
    EXPECT_FALSE(own->playing);

    QPointer<PlaylistScreen> guard(screen);
    screen->closeButton()->click();
    ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }));
    EXPECT_TRUE(own.isNull()) << "the page's own player goes with it";
    EXPECT_EQ(youtube->closes, 1);
    EXPECT_EQ(main->closes, 0);
    EXPECT_FALSE(main->playing);
    EXPECT_EQ(state()->youtubeController.get(), main);
}

TEST_F(YoutubeHighlightsPlaylist, APageClosedBeforeItsFirstClipPlaysNothing)
{
    openYoutube();
    state()->playHighlights({eventAt(3500)});
    QPointer<FakeYoutubePlayer> own = youtube->last();
    ASSERT_TRUE(own);
    navigator.pop();
    QTest::qWait(1500);
    EXPECT_TRUE(own.isNull());
    EXPECT_EQ(youtube->closes, 1);
}

} // namespace
