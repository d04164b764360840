// The match video through the real main screen and the host's real players: a generated video
// whose picture shows one colour per second, so every step is checked on the painted picture
// inside the screen as well as on the player's position.

#include <QTest>

#include "journey_fixture.h"
#include "recording/video_area.h"
#include "services/qt_video_player_factory.h"
#include "support/local_http_server.h"
#include "support/test_media.h"
#include "video/video_player_view.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

struct KeyStep {
    int key;
    Qt::KeyboardModifiers modifiers;
    qint64 expectedMs;
    int second;
};

} // namespace

class RealVideoJourney : public JourneyTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(media.isValid());
        video = media.filePath(QStringLiteral("colours.mp4"));
        ASSERT_TRUE(makeColourVideo(video, 8));
        services.add<VideoPlayerFactory>(std::make_shared<host::QtVideoPlayerFactory>());
        JourneyTest::SetUp();
    }

    FakeFilePicker& picker() { return dynamic_cast<FakeFilePicker&>(requireService<FilePicker>()); }

    // Opens the video through the source chosen, as the screen's own button does, and waits for
    // the load to end.
    void openVideo()
    {
        (void)state().initVideo();
        ASSERT_TRUE(waitUntil([&] { return !state().isVideoLoading; }, 15000));
    }

    VideoPlayerView* playerView() const { return screen->videoArea()->playerView(); }

    // The second shown in the middle of the surface as it is painted inside the main screen.
    std::optional<int> secondShown() const
    {
        QWidget* surface = playerView()->surface();
        if (!surface || !surface->isVisible())
            return std::nullopt;
        const QImage picture = surface->grab().toImage();
        return secondShownBy(picture.pixelColor(picture.width() / 2, picture.height() / 2));
    }

    std::string shownText()
    {
        const std::optional<int> second = secondShown();
        return "position " + std::to_string(state().videoController ? state().videoController->positionMs() : -1)
               + ", second shown " + (second ? std::to_string(*second) : std::string("none"));
    }

    qint64 position() { return state().videoController->positionMs(); }

    // Keys go to the main screen itself, as the ones that no control used do.
    void runSteps(const QList<KeyStep>& steps)
    {
        for (const KeyStep& step : steps) {
            QTest::keyClick(screen, Qt::Key(step.key), step.modifiers);
            ASSERT_TRUE(waitUntil([&] { return std::abs(position() - step.expectedMs) <= 40 && secondShown() == step.second; },
                                  5000))
                << "expected " << step.expectedMs << " ms, second " << step.second << "; " << shownText();
        }
    }

    QTemporaryDir media;
    QString video;
};

TEST_F(RealVideoJourney, LocalFilePlaysStepsRecordsAndSeeksToTheEventOnThePaintedPicture)
{
    setupAndLaunch();
    picker().answers.push_back(video);
    openVideo();
    ASSERT_TRUE(state().videoController) << snackbars.join(u'|').toStdString();
    EXPECT_EQ(screen->videoArea()->content(), VideoAreaContent::PlayerView);
    ASSERT_TRUE(waitUntil([&] { return secondShown() == 0; })) << shownText();

    // Play and pause through the video area's own button.
    QTest::mouseClick(playerView()->playPauseButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return state().videoController->isPlaying(); }));
    ASSERT_TRUE(waitUntil([&] { return secondShown() == 1; }, 5000)) << shownText();
    QTest::mouseClick(playerView()->playPauseButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !state().videoController->isPlaying(); }));
    EXPECT_FALSE(state().isClockRunning);

    // Steps from the start, each target in the middle of its second's frames.
    runSteps({
        {Qt::Key_Left, Qt::ShiftModifier, 0, 0},
        {Qt::Key_Right, Qt::AltModifier, 100, 0},
        {Qt::Key_Right, Qt::AltModifier, 200, 0},
        {Qt::Key_Right, Qt::AltModifier, 300, 0},
        {Qt::Key_Right, Qt::AltModifier, 400, 0},
        {Qt::Key_Right, Qt::AltModifier, 500, 0},
        {Qt::Key_Right, Qt::NoModifier, 1500, 1},
        {Qt::Key_Right, Qt::ShiftModifier, 6500, 6},
        {Qt::Key_Left, Qt::AltModifier, 6400, 6},
        {Qt::Key_Left, Qt::NoModifier, 5400, 5},
        {Qt::Key_Right, Qt::NoModifier, 6400, 6},
        {Qt::Key_Right, Qt::NoModifier, 7400, 7},
    });
    ASSERT_FALSE(HasFatalFailure());

    // An action recorded now carries the player's position.
    const qint64 recordedAt = position();
    recordHomeGoal();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(state().database.size(), 1);
    EXPECT_EQ(state().database.last().videoPositionMs, std::optional<qint64>(recordedAt));
    EXPECT_FALSE(state().isClockRunning);

    // The card takes the video back to five seconds before the event and starts it and the
    // stopped clock; the picture can only show second 2 if it went back.
    ASSERT_EQ(historyCards().size(), 1);
    tapRow(screen->historyView()->list(), 0);
    ASSERT_TRUE(waitUntil([&] { return secondShown() == 2; }, 5000)) << shownText();
    EXPECT_TRUE(state().videoController->isPlaying());
    EXPECT_TRUE(state().isClockRunning);
    EXPECT_GE(position(), recordedAt - 5000 - 40);
    EXPECT_TRUE(waitUntil([&] { return secondShown() == 3; }, 5000)) << shownText();
    EXPECT_EQ(state().database.size(), 1);
}

TEST_F(RealVideoJourney, HlsVideoOnDemandOpensThroughTheLiveFieldAndSteps)
{
    ASSERT_TRUE(makeHls(video, media.filePath(QStringLiteral("vod")), false));
    LocalHttpServer server(media.path());
    ASSERT_TRUE(server.start());
    setupAndLaunch();
    state().setVideoSourceChoice(1);
    state().streamUrlField.setText(server.url(QStringLiteral("/vod/index.m3u8")).toString());
    openVideo();
    ASSERT_TRUE(state().videoController) << snackbars.join(u'|').toStdString();
    ASSERT_TRUE(waitUntil([&] { return secondShown() == 0; }, 5000)) << shownText();

    runSteps({
        {Qt::Key_Right, Qt::AltModifier, 100, 0},
        {Qt::Key_Right, Qt::NoModifier, 1100, 1},
        {Qt::Key_Right, Qt::ShiftModifier, 6100, 6},
        {Qt::Key_Left, Qt::NoModifier, 5100, 5},
    });
    ASSERT_FALSE(HasFatalFailure());
    QTest::mouseClick(playerView()->playPauseButton(), Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return secondShown() == 6; }, 5000)) << shownText();
}

TEST_F(RealVideoJourney, UnreadableFileIsReportedAndTheMatchKept)
{
    const QString broken = media.filePath(QStringLiteral("broken.mp4"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(QByteArray(4096, 'x')), 4096);
    file.close();

    setupAndLaunch();
    recordHomeGoal();
    ASSERT_FALSE(HasFatalFailure());
    picker().answers.push_back(broken);
    openVideo();

    EXPECT_FALSE(state().videoController);
    const QString prefix = QStringLiteral("\u274C Impossible de charger la vid\u00e9o : ");
    EXPECT_TRUE(waitUntil([&] {
        return std::any_of(snackbars.begin(), snackbars.end(), [&](const QString& text) {
            return text.startsWith(prefix) && text.size() > prefix.size();
        });
    })) << snackbars.join(u'|').toStdString();
    EXPECT_TRUE(state().isMatchStarted);
    ASSERT_EQ(state().database.size(), 1);
    EXPECT_EQ(historyCards().size(), 1);
}
