/*
 * Tests the video player against real media: generated files, HLS served by a local server, and
 * sources that fail. The fixture makes a video whose colour changes with the second, so one pixel
 * grabbed from the surface tells which second is on screen. A typical test creates a player
 * through the factory, waits for initialize to settle, attaches a ShownSurface and then polls
 * while it plays, pauses or seeks. Other tests use the paused-frame decoder and the surface
 * geometry directly, without a player. Most checks wait for a condition, because pictures and
 * state arrive after the call that caused them.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <memory>

#include "services/paused_frame_reader.h"
#include "services/qt_video_player.h"
#include "services/qt_video_player_factory.h"
#include "services/video_frame_source.h"
#include "services/video_surface.h"
#include "support/local_http_server.h"
#include "support/task_outcome.h"
#include "support/test_media.h"
#include "support/test_support.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

std::shared_ptr<TaskOutcome<void>> startInitialize(VideoPlayer& player)
{
    // Returns at once. The shared outcome is filled in later, and it can outlive the player, which
    // the test that destroys a waiting player relies on.
    return startTask(player.initialize());
}

// Initializes and fails the test on an error or when nothing settles within the time given.
bool initializeNow(VideoPlayer& player, int timeoutMs = 10000)
{
    const auto out = startInitialize(player);
    // Waiting by condition gives the player the chance to finish opening. An outcome that is never
    // done becomes a test failure here instead of a hang.
    if (!waitUntil([&] { return out->done; }, timeoutMs)) {
        ADD_FAILURE() << "initialize did not settle";
        return false;
    }
    if (out->error) {
        ADD_FAILURE() << "initialize failed: " << out->error->toStdString();
        return false;
    }
    return true;
}

// A 4:3 picture in a wide surface: the picture sits in the middle with black bars on the sides.
struct ShownSurface {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QWidget* surface = nullptr;

    explicit ShownSurface(VideoPlayer& player)
    {
        // A 320 x 240 picture fits at full height and covers x from 80 to 399. So x = 240 lies in
        // the picture, and x = 10 lies in the left bar.
        window->resize(480, 240);
        surface = player.createSurface(window.get());
        surface->setGeometry(0, 0, 480, 240);
        window->show();
    }
    // grab makes the widget paint itself into an image, so this reads what the surface draws at
    // the moment of the call.
    QColor centre() const { return surface->grab().toImage().pixelColor(240, 120); }
    QColor leftBar() const { return surface->grab().toImage().pixelColor(10, 120); }
    std::optional<int> secondShown() const { return secondShownBy(centre()); }
};

class VideoPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can rely on the
        // folder and the video.
        ASSERT_TRUE(folder.isValid());
        video = folder.filePath(QStringLiteral("colours.mp4"));
        ASSERT_TRUE(makeColourVideo(video, 5));
    }

    // The video cut into HLS segments, served by `server` and opened; none on a failure.
    std::unique_ptr<VideoPlayer> openHls(bool live)
    {
        // The same word names the output folder and the first part of the address, because the
        // server serves the fixture folder.
        const QString kind = live ? QStringLiteral("live") : QStringLiteral("vod");
        if (!makeHls(video, folder.filePath(kind), live) || !server.start())
            return nullptr;
        std::unique_ptr<VideoPlayer> player = factory.createNetworkPlayer(server.url(QStringLiteral("/%1/index.m3u8").arg(kind)));
        // The move is written out because a conditional expression does not move a local by
        // itself. On a failure initializeNow has already recorded the reason, and the caller gets
        // null.
        return initializeNow(*player) ? std::move(player) : nullptr;
    }

    // Six seconds with one key frame for the whole file, as far apart as a camera's, opened.
    std::unique_ptr<VideoPlayer> openSparse()
    {
        const QString sparse = folder.filePath(QStringLiteral("sparse.mp4"));
        // With no second key frame to jump to, reaching a later second means decoding from the
        // start of the file.
        if (!makeColourVideo(sparse, 6, QSize(320, 240), 300))
            return nullptr;
        std::unique_ptr<VideoPlayer> player = factory.createFilePlayer(sparse);
        return initializeNow(*player) ? std::move(player) : nullptr;
    }

    // Must stay above the server: members are initialized in the order they are declared, and the
    // server's initializer reads this folder's path.
    QTemporaryDir folder;
    QString video;
    LocalHttpServer server{folder.path()};
    host::QtVideoPlayerFactory factory;
};

} // namespace

TEST_F(VideoPlayerTest, FileOpensPaintsPlaysAndSeeksToTheSecondAsked)
{
    std::unique_ptr<VideoPlayer> player = factory.createFilePlayer(video);
    ASSERT_TRUE(initializeNow(*player));
    EXPECT_TRUE(player->isInitialized());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_NEAR(player->durationMs(), 5000, 100);
    EXPECT_EQ(player->videoSize(), QSize(320, 240));
    EXPECT_DOUBLE_EQ(player->aspectRatio(), 4.0 / 3.0);
    EXPECT_FALSE(player->errorDescription());

    ShownSurface shown(*player);
    // The first picture shows before anything plays, letterboxed on black.
    ASSERT_TRUE(waitUntil([&] { return shown.secondShown() == 0; })) << shown.centre().name().toStdString();
    EXPECT_EQ(shown.leftBar(), QColor(Qt::black));

    // Attached after opening, so it counts only the changes from play onwards.
    QSignalSpy changes(player.get(), &VideoPlayer::valueChanged);
    player->play();
    EXPECT_TRUE(waitUntil([&] { return player->isPlaying(); }));
    ASSERT_TRUE(waitUntil([&] { return shown.secondShown() == 1; }, 4000)) << shown.centre().name().toStdString();
    // Allows the reported position to lag up to 100 ms behind the picture, which shows second 1
    // from 1000 ms on.
    EXPECT_GE(player->positionMs(), 900);
    EXPECT_GT(changes.count(), 0);

    player->pause();
    ASSERT_TRUE(waitUntil([&] { return !player->isPlaying(); }));
    player->seekTo(3500);
    ASSERT_TRUE(waitUntil([&] { return shown.secondShown() == 3; }, 4000)) << shown.centre().name().toStdString();
    EXPECT_NEAR(player->positionMs(), 3500, 100);
    EXPECT_FALSE(player->isPlaying());

    // Seeks stay inside the video.
    player->seekTo(-2000);
    ASSERT_TRUE(waitUntil([&] { return shown.secondShown() == 0; }, 4000)) << shown.centre().name().toStdString();
    EXPECT_LT(player->positionMs(), 100);
    player->seekTo(60000);
    // The target lies far beyond the 5 seconds, so the position has to end up close to the end,
    // and the next check keeps it within the duration.
    ASSERT_TRUE(waitUntil([&] { return player->positionMs() >= 4800; }, 4000)) << player->positionMs();
    EXPECT_LE(player->positionMs(), player->durationMs());
}

TEST_F(VideoPlayerTest, PausedStepsShowTheSecondAskedAndPlayGoesOnFromThere)
{
    std::unique_ptr<VideoPlayer> player = openSparse();
    ASSERT_TRUE(player);
    ShownSurface shown(*player);
    ASSERT_TRUE(waitUntil([&] { return shown.secondShown() == 0; })) << shown.centre().name().toStdString();

    // Steps forward and back while paused: each shows its own second and stands there.
    for (const auto& [positionMs, second] : std::vector<std::pair<qint64, int>>{{2500, 2}, {3500, 3}, {1400, 1}, {4600, 4}}) {
        player->seekTo(positionMs);
        // The copy `second = second` is there because older C++ standards don't let a lambda
        // capture a structured binding directly.
        ASSERT_TRUE(waitUntil([&, second = second] { return shown.secondShown() == second; }, 4000))
            << positionMs << ": " << shown.centre().name().toStdString();
        // Compared exactly: while paused, the player reports the position asked for and not the
        // time of the nearest picture.
        EXPECT_EQ(player->positionMs(), positionMs);
        EXPECT_FALSE(player->isPlaying());
    }
    // Playing goes on from the second stepped to, not from where the player had paused.
    player->play();
    // From 4600 ms, second 5 is 400 ms of play away.
    ASSERT_TRUE(waitUntil([&] { return shown.secondShown() == 5; }, 4000)) << shown.centre().name().toStdString();
    EXPECT_GE(player->positionMs(), 4900);
}

// A jump that plays at once (a tap on an action while paused): the pictures go from the one
// shown to the jump's and then only forward, whichever of the paused reader and the pipeline
// has its picture first.
TEST_F(VideoPlayerTest, AJumpThatPlaysAtOnceShowsTheTargetThenOnlyGoesForward)
{
    std::unique_ptr<VideoPlayer> player = openSparse();
    ASSERT_TRUE(player);
    ShownSurface shown(*player);
    ASSERT_TRUE(waitUntil([&] { return shown.secondShown() == 0; })) << shown.centre().name().toStdString();

    for (const qint64 positionMs : {3400, 1500}) {
        // The wait before the loop, and the end of each round, leave a known second on screen, so
        // the value is there. The first round starts from 0, the second from 4.
        const int before = *shown.secondShown();
        const int second = int(positionMs / 1000);
        player->seekTo(positionMs);
        player->play();
        std::vector<int> seen;
        const bool reached = waitUntil([&] {
            const std::optional<int> now = shown.secondShown();
            // Records a second only when it changes, so repeated polls of one picture add a single
            // entry.
            if (now && (seen.empty() || seen.back() != *now))
                seen.push_back(*now);
            // Waits one second beyond the target, so the record also covers the change from the
            // sought picture to normal play. For 3400 the target is 3 and the wait ends at 4.
            return now == second + 1;
        }, 5000);
        std::string sequence;
        for (const int s : seen)
            sequence += std::to_string(s) + " ";
        ASSERT_TRUE(reached) << sequence;
        // Skips the old picture, which may still show for a moment after the seek. What comes next
        // must be the target.
        const auto first = std::find_if(seen.begin(), seen.end(), [&](int s) { return s != before; });
        ASSERT_NE(first, seen.end()) << sequence;
        EXPECT_EQ(*first, second) << sequence;
        // Catches a late picture from before the jump: 0 3 4 passes, while 0 3 0 4 is not sorted
        // from the 3 onwards.
        EXPECT_TRUE(std::is_sorted(first, seen.end())) << sequence;
        // Puts the player back into a pause, since the next round must also jump from one.
        player->pause();
        ASSERT_TRUE(waitUntil([&] { return !player->isPlaying(); }));
    }
}

// A step forward decodes on from the picture shown; the picture is the one a fresh seek reads.
TEST_F(VideoPlayerTest, PausedReaderDecodesOnForwardAndSeeksBack)
{
    const QString sparse = folder.filePath(QStringLiteral("sparse.mp4"));
    ASSERT_TRUE(makeColourVideo(sparse, 6, QSize(320, 240), 300));
    host::PausedFrameReader::Decoder decoder(sparse);
    ASSERT_TRUE(decoder.isOpen());
    // Converts to a small 4:3 image and reads its centre. An invalid frame or a failed conversion
    // gives no second, which then fails the comparison.
    const auto secondOf = [](const QVideoFrame& frame) -> std::optional<int> {
        QImage image;
        if (!frame.isValid() || !host::VideoFrameSource::convertYuv(frame, QSize(32, 24), image))
            return std::nullopt;
        return secondShownBy(image.pixelColor(16, 12));
    };
    struct Step {
        qint64 positionMs;
        int second;
        bool decodedOn;
    };
    // One decoder takes these steps in turn, so their order matters. The first has no earlier
    // picture and 600 lies behind 4200, so both seek; 2500 and 4200 lie ahead and decode on. 99000
    // is past the six seconds and gives the last picture, second 5.
    for (const Step& step : std::vector<Step>{
             {1500, 1, false}, {2500, 2, true}, {4200, 4, true}, {600, 0, false}, {99000, 5, true}}) {
        const QVideoFrame frame = decoder.frameAt(step.positionMs);
        EXPECT_EQ(secondOf(frame), step.second) << step.positionMs;
        EXPECT_EQ(decoder.decodedOn(), step.decodedOn) << step.positionMs;
        // A new decoder has no earlier position, so its picture shows what the step must give
        // however it was reached.
        host::PausedFrameReader::Decoder fresh(sparse);
        EXPECT_EQ(secondOf(fresh.frameAt(step.positionMs)), step.second) << step.positionMs;
    }
    // A file that is not a video answers nothing.
    EXPECT_FALSE(host::PausedFrameReader::Decoder(folder.filePath(QStringLiteral("missing.mp4"))).isOpen());
}

TEST_F(VideoPlayerTest, HlsVideoOnDemandOverHttpIsSeekable)
{
    std::unique_ptr<VideoPlayer> player = openHls(false);
    ASSERT_TRUE(player);
    EXPECT_NEAR(player->durationMs(), 5000, 100);
    EXPECT_EQ(player->videoSize(), QSize(320, 240));

    ShownSurface shown(*player);
    player->seekTo(2500);
    ASSERT_TRUE(waitUntil([&] { return shown.secondShown() == 2; }, 5000)) << shown.centre().name().toStdString();
    player->play();
    ASSERT_TRUE(waitUntil([&] { return shown.secondShown() == 3; }, 5000)) << shown.centre().name().toStdString();
}

TEST_F(VideoPlayerTest, LiveHlsHasNoDurationAndIgnoresSeeks)
{
    std::unique_ptr<VideoPlayer> player = openHls(true);
    ASSERT_TRUE(player);
    // Zero stands for an unknown duration, as a live stream has no end to measure.
    EXPECT_EQ(player->durationMs(), 0);

    ShownSurface shown(*player);
    player->play();
    ASSERT_TRUE(waitUntil([&] { return shown.secondShown().has_value(); }, 5000)) << shown.centre().name().toStdString();
    EXPECT_EQ(player->videoSize(), QSize(320, 240));
    const std::optional<int> before = shown.secondShown();
    player->seekTo(0);
    // Gives a wrongly accepted seek time to show itself before the picture is checked.
    QTest::qWait(300);
    // The two fallbacks make a missing second fail: -1 is below any second shown, and 99 is above
    // what the stream can reach.
    EXPECT_GE(shown.secondShown().value_or(-1), before.value_or(99)) << "a live stream went back in time";
}

TEST_F(VideoPlayerTest, SourcesThatCannotBeOpenedFailWithThePlatformText)
{
    QFile junk(folder.filePath(QStringLiteral("junk.mp4")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    QByteArray noise(20000, '\0');
    // Fills the file from a fixed formula, so the bytes are the same on every run. Byte 0 is 0 and
    // byte 1 is 7919 % 251 = 138.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + i / 13) % 251);
    junk.write(noise);
    // Closed before a player opens it, so that the buffered bytes are in the file.
    junk.close();
    // Listening and then closing yields a port number on which nothing answers, so a connection to
    // it is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 refusedPort = closed.serverPort();
    closed.close();
    ASSERT_TRUE(server.start());

    struct Case {
        const char* name;
        std::unique_ptr<VideoPlayer> player;
        QString expected; // empty: any text
    };
    // Creating a player for a bad source does not fail by itself. The error comes out of
    // initialize, which the loop starts for one case at a time.
    Case cases[] = {
        {"not a video", factory.createFilePlayer(junk.fileName()), QStringLiteral("Could not determine type of stream.")},
        {"missing file", factory.createFilePlayer(folder.filePath(QStringLiteral("nothing.mp4"))),
         QStringLiteral("Resource not found.")},
        {"missing playlist", factory.createNetworkPlayer(server.url(QStringLiteral("/nothing.m3u8"))),
         QStringLiteral("Not Found")},
        {"refused connection",
         factory.createNetworkPlayer(QUrl(QStringLiteral("http://127.0.0.1:%1/live.m3u8").arg(refusedPort))), {}},
    };
    for (Case& c : cases) {
        const auto out = startInitialize(*c.player);
        ASSERT_TRUE(waitUntil([&] { return out->done; }, 10000)) << c.name;
        ASSERT_TRUE(out->error) << c.name;
        EXPECT_FALSE(out->error->isEmpty()) << c.name;
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(out->error->toStdString(), c.expected.toStdString()) << c.name;
        }
        EXPECT_FALSE(c.player->isInitialized()) << c.name;
        // After a failed opening play must have no effect, rather than start something or report
        // playing.
        c.player->play();
        EXPECT_FALSE(c.player->isPlaying()) << c.name;
    }
}

TEST_F(VideoPlayerTest, PlayerDestroyedWhileAnAddressNeverAnswersWakesTheWaiterWithAnError)
{
    LocalHttpServer silent;
    silent.setSilent(true);
    ASSERT_TRUE(silent.start());
    auto player = factory.createNetworkPlayer(silent.url(QStringLiteral("/live.m3u8")));
    const auto out = startInitialize(*player);
    // The request has reached the server, so from here the player is waiting for an answer and no
    // longer for a connection.
    ASSERT_TRUE(waitUntil([&] { return silent.requestCount() > 0; }));
    QTest::qWait(1500);
    EXPECT_FALSE(out->done);
    QWidget* surface = player->createSurface(nullptr);
    // Created without a parent, so the test has to own the surface. That also lets it live on
    // after the player.
    std::unique_ptr<QWidget> ownedSurface(surface);

    // Destroys the player with its initialize still pending. The waiting task must then end with
    // an error instead of waiting for good.
    player.reset();
    ASSERT_TRUE(waitUntil([&] { return out->done; }, 2000));
    EXPECT_TRUE(out->error);
    // The surface outlives its player and paints black.
    surface->resize(64, 48);
    EXPECT_EQ(surface->grab().toImage().pixelColor(32, 24), QColor(Qt::black));
}

TEST_F(VideoPlayerTest, StreamServerStoppedMidPlayIsReportedOnce)
{
    std::unique_ptr<VideoPlayer> player = openHls(true);
    ASSERT_TRUE(player);
    player->play();
    ASSERT_TRUE(waitUntil([&] { return player->isPlaying(); }));

    int errorChanges = 0;
    std::optional<QString> seen;
    // valueChanged also fires for other changes, so this counts changes of the error text rather
    // than signals.
    QObject::connect(player.get(), &VideoPlayer::valueChanged, [&] {
        if (player->errorDescription() != seen) {
            seen = player->errorDescription();
            ++errorChanges;
        }
    });
    server.stop();
    // The long limit leaves room for what is already buffered to play out and for the lost server
    // to be noticed.
    ASSERT_TRUE(waitUntil([&] { return player->errorDescription().has_value(); }, 20000));
    EXPECT_FALSE(player->errorDescription()->isEmpty());
    // Keeps watching for another second, so that a repeated or reworded report would raise the
    // count.
    QTest::qWait(1000);
    EXPECT_EQ(errorChanges, 1);
}

TEST_F(VideoPlayerTest, ReleasedPlayerStopsAndItsSurfaceGoesBlank)
{
    std::unique_ptr<VideoPlayer> player = factory.createFilePlayer(video);
    ASSERT_TRUE(initializeNow(*player));
    ShownSurface shown(*player);
    ASSERT_TRUE(waitUntil([&] { return shown.secondShown() == 0; }));
    player->play();
    // Checked without waiting: release must be complete by the time the call returns.
    ASSERT_TRUE(startTask(player->release())->done);
    EXPECT_FALSE(player->isInitialized());
    EXPECT_FALSE(player->isPlaying());
    ASSERT_TRUE(waitUntil([&] { return shown.centre() == QColor(Qt::black); }));
    // Both calls come after release and must be ignored. The pause after them gives a late picture
    // or a restart time to appear.
    player->play();
    player->seekTo(2000);
    QTest::qWait(300);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(shown.centre(), QColor(Qt::black));
    const auto again = startInitialize(*player);
    // A released player can't be opened again, and the attempt must settle at once instead of
    // staying pending.
    EXPECT_TRUE(again->done && again->error);
}

TEST(VideoSurfaceGeometry, PictureIsCentredAtItsOwnAspectRatio)
{
    struct Case {
        QSize widget;
        QSize picture;
        QRect expected;
    };
    // The picture is scaled to the tighter side and centred. For 1920 x 1080 in 320 x 400, the
    // width limits it: the height is 320 * 1080 / 1920 = 180, and y is (400 - 180) / 2 = 110.
    const Case cases[] = {
        {{480, 240}, {320, 240}, {80, 0, 320, 240}},     // pillar-boxed
        {{320, 400}, {1920, 1080}, {0, 110, 320, 180}},  // letter-boxed
        {{640, 360}, {1280, 720}, {0, 0, 640, 360}},     // exact fit
        {{640, 360}, {}, {}},                            // nothing to show yet
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::VideoSurface::pictureRect(c.widget, c.picture), c.expected) << c.widget.width() << "x" << c.widget.height();
}

// A busy moment of the interface right when the file is ready: the pipeline hands its first
// picture over while nobody takes it, and the picture must still show.
TEST_F(VideoPlayerTest, TheFirstPictureShowsEvenWhenTheInterfaceIsBusyAsTheFileOpens)
{
    // Zero is the plain case without a delay; the other two hold the interface up for longer and
    // longer.
    for (const int busyMs : {0, 600, 1500}) {
        SCOPED_TRACE(busyMs);
        std::unique_ptr<VideoPlayer> player = factory.createFilePlayer(video);
        bool busied = false;
        QObject::connect(player.get(), &VideoPlayer::valueChanged, player.get(), [&] {
            // The signal can fire several times, so the flag limits the sleep to the first one
            // that finds the player initialized.
            if (!busied && player->isInitialized()) {
                busied = true;
                // Sleeps inside the slot, which blocks the thread that would otherwise take the
                // first picture.
                QThread::msleep(busyMs);
            }
        });
        ASSERT_TRUE(initializeNow(*player));
        ShownSurface shown(*player);
        EXPECT_TRUE(waitUntil([&] { return shown.secondShown() == 0; }, 4000)) << shown.centre().name().toStdString();
    }
}

// A pause that comes once the video has played to its end (a playlist's last clip ends with it)
// leaves the last picture, not the first.
TEST_F(VideoPlayerTest, APauseAtTheEndOfTheVideoKeepsItsLastPicture)
{
    std::unique_ptr<VideoPlayer> player = factory.createFilePlayer(video);
    ASSERT_TRUE(initializeNow(*player));
    ShownSurface shown(*player);
    // Starts 600 ms before the end, so the video finishes by itself soon after play.
    player->seekTo(4400);
    player->play();
    // Not playing is also true before play has taken effect, so the position is needed to tell the
    // end from the start.
    ASSERT_TRUE(waitUntil([&] { return !player->isPlaying() && player->positionMs() >= 4900; }, 5000)) << player->positionMs();
    ASSERT_EQ(shown.secondShown(), 4) << shown.centre().name().toStdString();
    player->pause();
    // Watches for a whole second, because a wrong picture could arrive some time after pause
    // returns.
    EXPECT_TRUE(staysFalseFor([&] { return shown.secondShown() != 4; }, 1000)) << shown.centre().name().toStdString();
    EXPECT_GE(player->positionMs(), 4900);
    EXPECT_FALSE(player->isPlaying());
    // Steps and play go on from there as from any pause.
    player->seekTo(3500);
    ASSERT_TRUE(waitUntil([&] { return shown.secondShown() == 3; }, 4000)) << shown.centre().name().toStdString();
    EXPECT_EQ(player->positionMs(), 3500);
    player->play();
    // Second 4 is 500 ms of play away from 3500, so play has to leave the end state and run on
    // from the step.
    EXPECT_TRUE(waitUntil([&] { return shown.secondShown() == 4; }, 4000)) << shown.centre().name().toStdString();
}
