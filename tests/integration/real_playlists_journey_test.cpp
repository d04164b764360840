// The playlists on real media: the host's file player on a generated video whose picture shows
// one colour per second, the host's web player on the stand-in YouTube page serving that same
// kind of video, and voice notes played on the test sound server. Every step is checked on the
// picture painted inside the page.

#include <QElapsedTimer>

#include "app_theme.h"
#include "fakes/fake_services.h"
#include "match/action_keys.h"
#include "recording/recording_test_support.h"
#include "services/qt_audio_player.h"
#include "services/qt_video_player_factory.h"
#include "services/web_youtube_player_factory.h"
#include "support/local_http_server.h"
#include "support/screenshots.h"
#include "support/state_fixture.h"
#include "support/test_media.h"
#include "support/test_support.h"
#include "support/youtube_stand_in.h"
#include "ui/elided_label.h"
#include "ui/icon_button.h"
#include "ui/navigator.h"
#include "video/highlights_screens.h"
#include "video/sequences_screens.h"
#include "video/video_progress_bar.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

namespace {

// A grey that no second of the generated video shows.
constexpr quint32 strokeGrey = 0xFF808080;

bool isStroke(const QColor& pixel)
{
    return std::abs(pixel.red() - 128) < 16 && std::abs(pixel.green() - 128) < 16 && std::abs(pixel.blue() - 128) < 16;
}

MatchEvent eventAt(qint64 videoMs, int player)
{
    MatchEvent event = makeEvent(10s, keys::away, player, keys::goal);
    event.videoPositionMs = videoMs;
    return event;
}

class RealPlaylists : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(media.isValid());
        AppTheme::apply(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        services.filePicker();
        root = new QWidget();
        navigator.setRoot(root);
        navigator.resize(1000, 700);
        navigator.show();
        state().appDataDirectory = fixture.dataDir.path();
        state().attachView(root);
    }

    MainScreenState& state() { return *fixture.state; }
    template <class Page = PlaylistScreen>
    Page* page() const
    {
        return dynamic_cast<Page*>(navigator.top());
    }

    void openFile(int seconds)
    {
        const QString video = media.filePath(QStringLiteral("colours.mp4"));
        ASSERT_TRUE(makeColourVideo(video, seconds));
        services.add<VideoPlayerFactory>(std::make_shared<host::QtVideoPlayerFactory>());
        (void)state().initVideo(video);
        ASSERT_TRUE(waitUntil([&] { return !state().isVideoLoading; }, 15000));
        ASSERT_TRUE(state().videoController && state().videoController->isInitialized());
    }

    // Serves a video of `seconds` seconds to the stand-in web player as the match's video; the
    // player is ready `readyAfterMs` after it is made.
    void openYoutube(int seconds, int readyAfterMs = 0)
    {
        QDir(media.path()).mkpath(QStringLiteral("videos"));
        ASSERT_TRUE(makeColourVideo(media.filePath(QStringLiteral("videos/colours0001.mp4")), seconds));
        server.setRoute(QStringLiteral("/iframe_api"), standInScriptReadyAfter(readyAfterMs),
                        "text/javascript; charset=utf-8");
        ASSERT_TRUE(server.start());
        auto factory = std::make_shared<host::WebYoutubePlayerFactory>();
        factory->setApiScriptUrl(server.url(QStringLiteral("/iframe_api")));
        services.add<YoutubePlayerFactory>(factory);
        state().setVideoSourceChoice(2);
        state().youtubeVideoId = QStringLiteral("colours0001");
    }

    // The second painted at this place of the page's picture.
    std::optional<int> secondAt(double x = 0.5, double y = 0.8) const
    {
        const QImage image = page()->pictureFrame()->grab().toImage();
        return secondShownBy(image.pixelColor(int(image.width() * x), int(image.height() * y)));
    }
    bool strokeShown() const
    {
        const QImage image = page()->pictureFrame()->grab().toImage();
        return isStroke(image.pixelColor(image.width() / 2, image.height() / 2));
    }
    qint64 position() { return state().videoController->positionMs(); }

    QTemporaryDir media;
    FakeServices services;
    StateFixture fixture;
    Navigator navigator;
    QWidget* root = nullptr;
    LocalHttpServer server{media.path()};
};

TEST_F(RealPlaylists, HighlightClipsOnTheFilePlayerStartAndEndOnTheirFrames)
{
    openFile(12);
    ASSERT_FALSE(HasFatalFailure());
    // Clips 0..11 s and 4..12 s (the video's end).
    state().playHighlights({eventAt(3000, 9), eventAt(12000, 0)});
    ASSERT_NE(page<NativeHighlightsScreen>(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return secondAt() == 0 && state().videoController->isPlaying(); }, 5000));
    ASSERT_TRUE(waitUntil([&] { return secondAt() == 1; }, 5000)) << position();
    if (!shotsDir().isEmpty())
        saveShot(&navigator, QStringLiteral("highlights_playlist.png"));

    // Dragging near the clip's end: it ends at 11 s, the next one starts at 4 s.
    VideoProgressBar* bar = page()->progressBar();
    const int x = int(bar->width() * 10.6 / 12.0);
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(x, bar->height() / 2));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(x, bar->height() / 2));
    ASSERT_TRUE(waitUntil([&] { return page()->currentIndex() == 1; }, 5000)) << position();
    ASSERT_TRUE(waitUntil([&] { return secondAt() == 4; }, 5000)) << position();
    EXPECT_EQ(page()->subtitleLabel()->text(), QStringLiteral("Action 2 / 2"));

    // Pause holds the picture.
    page()->pauseButton()->click();
    EXPECT_FALSE(state().videoController->isPlaying());
    const qint64 held = position();
    QTest::qWait(700);
    EXPECT_LE(std::abs(position() - held), 40);
    page()->pauseButton()->click();

    // The last clip ends with the video and rests paused on its last frame.
    const int nearEnd = int(bar->width() * 11.3 / 12.0);
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(nearEnd, bar->height() / 2));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(nearEnd, bar->height() / 2));
    ASSERT_TRUE(waitUntil([&] { return page()->isPaused(); }, 5000))
        << position() << " of " << state().videoController->durationMs() << ", playing " << state().videoController->isPlaying();
    EXPECT_EQ(secondAt(), 11 % 8);
    EXPECT_EQ(page()->pauseButton()->iconName(), QStringLiteral("play_circle_filled"));
}

TEST_F(RealPlaylists, ASequenceShowsItsStrokeFromItsMomentAndPlaysItsVoiceNote)
{
    openFile(8);
    ASSERT_FALSE(HasFatalFailure());
    const bool withSound = !qEnvironmentVariableIsEmpty("KELVORAN_TEST_AUDIO");
    const QString note = media.filePath(QStringLiteral("note.m4a"));
    ASSERT_TRUE(runFfmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                           QStringLiteral("sine=frequency=440:duration=1"), QStringLiteral("-c:a"), QStringLiteral("aac"), note}));
    services.add<AudioPlayerFactory>(std::make_shared<host::QtAudioPlayerFactory>());

    // A stroke drawn 2 s into a sequence from 1 s to 4.5 s.
    const VideoSequence sequence{
        .id = QStringLiteral("seq_1"), .label = QStringLiteral("Repli d\u00e9fensif"), .note = QStringLiteral("Regarder l'ailier"),
        .startMs = 1000, .endMs = 4500,
        .strokes = {DrawStroke{.type = QStringLiteral("arrow"), .points = {QPointF(0.1, 0.5), QPointF(0.9, 0.5)},
                               .colorValue = strokeGrey, .revealAtMs = 2000}},
        .audioNotePath = note};
    state().playSequences({sequence});
    auto* screen = page<NativeSequencesScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return secondAt() == 1 && state().videoController->isPlaying(); }, 5000)) << position();
    EXPECT_FALSE(strokeShown());

    if (withSound)
        screen->voiceButton()->click();

    // Watch the painted frames until the clip rests: the stroke never shows before 2 s into the
    // clip, and does show from then on. The frame on screen may lag the position read by a
    // frame, so the picture's own second is checked only a second before the stroke's moment.
    bool shownBefore = false;
    bool shownAfter = false;
    bool noteStarted = false;
    bool noteEnded = false;
    QElapsedTimer watch;
    watch.start();
    while (!screen->isPaused() && watch.elapsed() < 10000 * waitScale()) {
        const std::optional<int> second = secondAt();
        const bool stroke = strokeShown();
        if (stroke && second == 1)
            shownBefore = true;
        if (stroke && screen->elapsedInClipMs() < 2000)
            shownBefore = true;
        if (stroke)
            shownAfter = true;
        noteStarted = noteStarted || screen->isVoicePlaying();
        noteEnded = noteEnded || (noteStarted && !screen->isVoicePlaying());
        if (shownAfter && !shotsDir().isEmpty() && second == 3)
            saveShot(&navigator, QStringLiteral("sequences_playlist.png"));
        QTest::qWait(40);
    }
    ASSERT_TRUE(screen->isPaused()) << position();
    EXPECT_FALSE(shownBefore);
    EXPECT_TRUE(shownAfter);
    EXPECT_TRUE(strokeShown());
    EXPECT_GE(position(), 4500);
    EXPECT_EQ(secondAt(), 4);
    if (!withSound)
        GTEST_SKIP() << "no test sound server (scripts/run-tests.sh starts one): the voice note was not played";
    // The one-second note played to its end while the video went on.
    EXPECT_TRUE(noteStarted);
    EXPECT_TRUE(noteEnded || waitUntil([&] { return !screen->isVoicePlaying(); }, 3000));
}

TEST_F(RealPlaylists, YoutubeSequencesOnTheStandInPagePlayFromStartToEnd)
{
    // The page asks for the first clip 1.2 s after it opens; the web player is ready later, as
    // on a slow line, and the clip still starts.
    openYoutube(5, 2500);
    ASSERT_FALSE(HasFatalFailure());
    const VideoSequence first{.id = QStringLiteral("seq_1"), .label = QStringLiteral("Attaque"), .startMs = 1000,
                              .endMs = 2000,
                              .strokes = {DrawStroke{.type = QStringLiteral("freehand"),
                                                     .points = {QPointF(0.1, 0.5), QPointF(0.9, 0.5)},
                                                     .colorValue = strokeGrey}}};
    VideoSequence second = first;
    second.id = QStringLiteral("seq_2");
    second.startMs = 3000;
    second.endMs = 4000;
    second.strokes.clear();
    state().playSequences({first, second});
    auto* screen = page<YoutubeSequencesScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->youtubePlayer(), nullptr);

    ASSERT_TRUE(waitUntil([&] { return secondAt() == 1; }, 10000));
    // The strokes lie over the whole player.
    EXPECT_TRUE(strokeShown());
    if (!shotsDir().isEmpty())
        saveShot(&navigator, QStringLiteral("youtube_sequences_playlist.png"));
    ASSERT_TRUE(waitUntil([&] { return screen->currentIndex() == 1; }, 5000));
    EXPECT_TRUE(waitUntil([&] { return secondAt() == 3; }, 5000));
    EXPECT_FALSE(screen->strokeLayer()->isVisible());
    ASSERT_TRUE(waitUntil([&] { return screen->isPaused(); }, 5000));
    // The pause reaches the web player a moment after the page decides it, and its picture can
    // lag behind on a busy machine: the picture settles, then stays.
    std::optional<int> rested = secondAt();
    QElapsedTimer still;
    still.start();
    QElapsedTimer overall;
    overall.start();
    while (still.elapsed() < 800 && overall.elapsed() < 5000 * waitScale()) {
        QTest::qWait(50);
        if (const std::optional<int> now = secondAt(); now != rested) {
            rested = now;
            still.restart();
        }
    }
    EXPECT_GE(still.elapsed(), 800) << "the picture never rested";
    EXPECT_TRUE(rested == 3 || rested == 4) << (rested ? *rested : -1);
}

TEST_F(RealPlaylists, YoutubeHighlightsOnTheStandInPageSkipAndPause)
{
    openYoutube(5);
    ASSERT_FALSE(HasFatalFailure());
    // Clips from 0 s and from 4 s.
    state().playHighlights({eventAt(3000, 5), eventAt(12000, 6)});
    auto* screen = page<YoutubeHighlightsScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return secondAt() == 0 && screen->isPolling(); }, 10000));
    screen->nextButton()->click();
    ASSERT_TRUE(waitUntil([&] { return secondAt() == 4; }, 5000));
    screen->prevButton()->click();
    ASSERT_TRUE(waitUntil([&] { return secondAt() == 0; }, 5000));
    ASSERT_TRUE(waitUntil([&] { return secondAt() == 1; }, 5000));
    screen->pauseButton()->click();
    QTest::qWait(300);
    const std::optional<int> held = secondAt();
    QTest::qWait(1200);
    EXPECT_EQ(secondAt(), held);
    if (!shotsDir().isEmpty())
        saveShot(&navigator, QStringLiteral("youtube_highlights_playlist.png"));

    QPointer<QWidget> view = screen->youtubePlayer()->view();
    screen->closeButton()->click();
    EXPECT_TRUE(waitUntil([&] { return view.isNull(); }));
    EXPECT_EQ(navigator.depth(), 1);
}

} // namespace
