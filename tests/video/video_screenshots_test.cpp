// Pictures of the video screens for a person to look at, with a fake player whose picture is
// one colour per second. Written only when KELVORAN_SHOTS_DIR names a folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>

#include "app_theme.h"
#include "fakes/fake_media.h"
#include "match/action_keys.h"
#include "match/event_rules.h"
#include "recording/main_screen_fixture.h"
#include "recording/recording_test_support.h"
#include "support/screenshots.h"
#include "ui/navigator.h"
#include "video/fullscreen_video_screen.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

namespace {

// Poses the main screen, the association dialog and the full-screen page in turn and saves a
// picture of each. The assertions only make sure that each pose was reached.
class VideoScreenshots : public MainScreenTest {
protected:
    void SetUp() override
    {
        // The skip comes before anything is built, so a normal run pays nothing for this test. A
        // skip raised in set-up also keeps the test body from running.
        if (shotsDir().isEmpty())
            GTEST_SKIP() << "KELVORAN_SHOTS_DIR is not set";
        // The theme is applied before the base set-up so that the screen is built with it.
        AppTheme::apply(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        MainScreenTest::SetUp();
        players = &services.add<VideoPlayerFactory>(std::make_shared<FakeVideoPlayerFactory>());
        // 45 minutes is 2 700 000 ms, long enough to hold every event placed below.
        players->duration = 45 * 60 * 1000;
    }
    FakeVideoPlayerFactory* players = nullptr;
};

TEST_F(VideoScreenshots, LiveScreenAssociationAndFullScreen)
{
    state().homeNameField.setText(u"QJX Mervaux"_qs);
    state().awayNameField.setText(u"Orvanne HB"_qs);
    state().homeRoster = {1, 4, 7, 9, 10, 11};
    state().homeGoalies = {1};
    state().awayRoster = {3, 5, 8, 12, 14};
    state().awayGoalies = {12};
    state().isMatchStarted = true;
    state().homeScore = 5;
    state().awayScore = 4;
    state().matchDuration = 13min + 42s;
    state().videoOffsetSeconds = 20;
    const QStringList titles{keys::goal, keys::missedShot, keys::save, keys::turnover, keys::interception, keys::foul};
    // Events fall every 53 s from 25 s to 25 + 29 * 53 = 1562 s, alternating between the teams,
    // with player numbers running from 3 to 11. The titles cycle, so the timeline shows each kind
    // several times.
    for (int i = 0; i < 30; ++i)
        state().database.append(makeEvent(std::chrono::seconds(25 + i * 53), i % 2 ? keys::away : keys::home, 3 + i % 9,
                                      titles[i % titles.size()]));
    state().database.append(makeEvent(15min, keys::referee, 0, u"\u23F8\uFE0F MI-TEMPS"_qs));
    // Positions are worked out only after the offset and all the events are set. With an offset of
    // 20 s the first event, at 25 s, lands at 45 s in the video.
    state().recalibrateVideoPositions();
    state().initVideo(u"/videos/match_j5.mp4"_qs);
    // Both conditions are needed: loading may also end without a controller, and the next line
    // dereferences it.
    ASSERT_TRUE(waitUntil([&] { return state().videoController && !state().isVideoLoading; }));
    // This is 782 000 ms, or 13:02, which picks the colour of the fake picture.
    state().videoController->seekTo(13 * 60 * 1000 + 2000);
    state().rebuild();
    saveShot(screen.get(), u"live_screen_with_timeline.png"_qs);

    state().isLiveMode = true;
    state().streamUrlField.setText(u"http://192.168.1.20:8888/terrain/index.m3u8"_qs);
    state().showAssociateVideoDialog();
    AppDialog* dialog = waitForDialog(u"Associer une vid\u00e9o"_qs);
    ASSERT_NE(dialog, nullptr);
    // The field is found by its object name because the dialog is held here as a plain AppDialog.
    dialog->findChild<QLineEdit*>(u"videoOffsetField"_qs)->setText(u"-15"_qs);
    saveShot(dialog->window(), u"association_live.png"_qs);
    ASSERT_TRUE(clickButton(dialog, u"YouTube"_qs));
    saveShot(dialog->window(), u"association_youtube.png"_qs);
    ASSERT_TRUE(clickButton(dialog, u"Fichier"_qs));
    static_cast<FakeFilePicker*>(ServiceRegistry::instance().find<FilePicker>())->answers.push_back(
        u"/home/coach/Vid\u00e9os/match_j5.mp4"_qs);
    ASSERT_TRUE(clickButton(dialog, u"Choisir le fichier vid\u00e9o"_qs));
    ASSERT_TRUE(waitUntil([&] { return findButton(dialog, u"Fichier s\u00e9lectionn\u00e9 \u2713"_qs) != nullptr; }));
    saveShot(dialog->window(), u"association_file.png"_qs);
    dialog->tapOutside();
    ASSERT_TRUE(waitUntil(noDialogOpen));

    Navigator navigator;
    navigator.setRoot(new QWidget());
    navigator.resize(1280, 800);
    navigator.show();
    // The page borrows the state's player, so the picture shows the same position as the main
    // screen.
    navigator.push(new FullscreenVideoScreen(state().videoController.get(), formatMatchClock));
    saveShot(&navigator, u"fullscreen.png"_qs);
}

} // namespace
