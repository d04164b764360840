/*
 * Drives the video widgets with real clicks and key presses while fake file and YouTube players
 * stand in for the media back ends. The main-screen tests share a fixture that registers the fake
 * factories and starts a match before the test body runs. A test then changes the state, calls
 * rebuild() where values were written straight into it, acts on a widget, and reads the outcome
 * from the widget, the state or the fake player. The full-screen test builds its own navigator
 * instead and lends the page a player that lives on the test's stack.
 */
#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QLineEdit>
#include <QTextDocument>
#include <QToolTip>
#include <QTest>

#include "fakes/fake_media.h"
#include "match/event_rules.h"
#include "recording/main_screen_fixture.h"
#include "recording/video_area.h"
#include "ui/icon_button.h"
#include "ui/navigator.h"
#include "ui/snackbar_host.h"
#include "video/associate_video_dialog.h"
#include "video/fullscreen_video_screen.h"
#include "video/video_player_view.h"
#include "video/video_progress_bar.h"
#include "video/video_timeline.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

namespace {

// Two separate times go into an event: at is the match clock, position is the place in the video
// in milliseconds. A position of nullopt makes an event that has no place in the video, which the
// timeline leaves out of its count.
MatchEvent eventAt(std::chrono::milliseconds at, std::optional<qint64> position, const QString& title = u"\U0001F7E2 But"_qs)
{
    MatchEvent e;
    e.timestamp = at;
    e.team = u"HOME"_qs;
    e.playerNumber = 9;
    e.actionTitle = title;
    e.videoPositionMs = position;
    return e;
}

// Whether a painted pixel shows this colour (the surface's colours go through RGB rounding).
bool shows(const QColor& painted, const QColor& expected)
{
    // Each channel may be off by 2, so an expected red of 100 accepts 98 to 102. An exact
    // comparison would fail on the rounding alone.
    return std::abs(painted.red() - expected.red()) <= 2 && std::abs(painted.green() - expected.green()) <= 2
           && std::abs(painted.blue() - expected.blue()) <= 2;
}

class VideoScreens : public MainScreenTest {
protected:
    // The base set-up runs first because services and state() come from it. The factories go in
    // before a test opens a source, and the closing rebuild() lets the screen see that the match
    // has started, since the flag is written directly into the state.
    void SetUp() override
    {
        MainScreenTest::SetUp();
        players = &services.add<VideoPlayerFactory>(std::make_shared<FakeVideoPlayerFactory>());
        youtube = &services.add<YoutubePlayerFactory>(std::make_shared<FakeYoutubePlayerFactory>());
        state().isMatchStarted = true;
        state().rebuild();
    }

    // Opens a video through the state, as the app does, and returns the fake made for it. Loading
    // finishes asynchronously, so the wait comes first. The event pass after it lets the screen
    // swap its content before a test looks at the player view.
    FakeVideoPlayer* openFile()
    {
        state().initVideo(u"/videos/match.mp4"_qs);
        EXPECT_TRUE(waitUntil([&] { return !state().isVideoLoading; }));
        QCoreApplication::processEvents();
        return players->last();
    }

    // The colour in the middle of the video picture as it is painted now.
    QColor pictureColour()
    {
        // Grabs the widget's current painting, so a stale frame shows up as a wrong colour even
        // when the player's position is right. The sample is taken on the vertical centre line, a
        // third of the way down.
        QWidget* frame = screen->videoArea()->playerView()->pictureFrame();
        return frame->grab().toImage().pixelColor(frame->width() / 2, frame->height() / 3);
    }

    // Non-owning pointers to the fakes handed to services. Tests use them to reach the players
    // made behind the state's back, through last() and made.
    FakeVideoPlayerFactory* players = nullptr;
    FakeYoutubePlayerFactory* youtube = nullptr;
};

TEST_F(VideoScreens, ThePlayerViewPaintsTheFrameAndFollowsTheKeys)
{
    // With no source loaded the area asks for a file. The player view replaces the prompt only
    // once a player is there.
    EXPECT_EQ(screen->videoArea()->content(), VideoAreaContent::FilePrompt);
    FakeVideoPlayer* player = openFile();
    ASSERT_EQ(screen->videoArea()->content(), VideoAreaContent::PlayerView);
    EXPECT_TRUE(shows(pictureColour(), fakeSecondColor(0)));

    screen->bodyWidget()->setFocus();
    // Shift with an arrow moves five seconds and Alt with an arrow moves a tenth of a second: 0 +
    // 5000 = 5000, then 5000 - 100 = 4900. The colour is checked after each step because the
    // picture must follow the position while the video is paused.
    QTest::keyClick(screen->bodyWidget(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(player->position, 5000);
    EXPECT_TRUE(shows(pictureColour(), fakeSecondColor(5000)));
    QTest::keyClick(screen->bodyWidget(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(player->position, 4900);
    EXPECT_TRUE(shows(pictureColour(), fakeSecondColor(4900)));

    IconButton* playPause = screen->videoArea()->playerView()->playPauseButton();
    // The tooltip names what a click will do, not the current condition, so it changes from play
    // to pause once the player runs.
    EXPECT_EQ(playPause->toolTip(), u"Lecture vid\u00e9o"_qs);
    playPause->click();
    EXPECT_TRUE(player->playing);
    EXPECT_EQ(playPause->toolTip(), u"Pause vid\u00e9o"_qs);
}

TEST_F(VideoScreens, TheProgressBarScrubs)
{
    FakeVideoPlayer* player = openFile();
    // The length is set on the fake after opening, giving a round scale: a click at a quarter of
    // the width should seek to 25 000 of 100 000 ms. The tolerance of 1 000 ms is one percent of
    // the bar and absorbs whole-pixel positions.
    player->duration = 100'000;
    VideoProgressBar* bar = screen->videoArea()->playerView()->progressBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 4, bar->height() / 2));
    ASSERT_FALSE(player->seeks.isEmpty());
    EXPECT_NEAR(double(player->seeks.last()), 25'000.0, 1'000.0);
}

TEST_F(VideoScreens, TheOverlayLiesOverThePictureAndItsControls)
{
    openFile();
    VideoPlayerView* view = screen->videoArea()->playerView();
    auto* overlay = new QWidget();
    // setOverlay() makes the picture frame the parent and stretches the overlay over all of it.
    // The event pass lets pending layout work finish before the geometry is compared.
    view->setOverlay(overlay);
    QCoreApplication::processEvents();
    EXPECT_EQ(overlay->parentWidget(), view->pictureFrame());
    EXPECT_EQ(overlay->geometry(), view->pictureFrame()->rect());
    const QPoint onPlay = view->playPauseButton()->geometry().center();
    // childAt() returns the topmost child at a point, so getting the overlay here proves it is
    // stacked above the play button. It skips widgets that are transparent for mouse events, which
    // is why the same point gives the button once the attribute is set.
    EXPECT_EQ(view->pictureFrame()->childAt(onPlay), overlay);
    // Shown only: taps go through to the controls beneath.
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    EXPECT_EQ(view->pictureFrame()->childAt(onPlay), view->playPauseButton());
}

TEST_F(VideoScreens, AnInterruptionStaysOnScreenUntilDismissed)
{
    FakeVideoPlayer* player = openFile();
    // Two breaks in a row stand for a player that repeats its error. One message is on show
    // afterwards, and the count of one waiting message below shows that the second break queued
    // nothing.
    player->breakOff(u"Stream ended"_qs);
    player->breakOff(u"Stream ended"_qs);
    SnackbarHost* host = screen->snackbars();
    ASSERT_TRUE(host->isShowing());
    EXPECT_EQ(host->currentText(), u"\u26A0\uFE0F Le flux vid\u00e9o a \u00e9t\u00e9 interrompu."_qs);
    EXPECT_EQ(host->actionButton()->text(), u"Reconnecter"_qs);
    // The interruption still holds the host after this pause, so even a message that would last
    // only 10 ms has to queue instead of taking its place.
    QTest::qWait(200);
    state().showSnackbar({.text = u"plus tard"_qs, .duration = 10ms});
    EXPECT_EQ(host->waitingCount(), 1) << "later messages wait behind it";
}

TEST_F(VideoScreens, TimelineWithoutVideoShowsTheCountOnly)
{
    // Five events get positions from 0 to 40 000 ms and a sixth gets none, so six events are
    // stored and five are counted.
    for (int i = 0; i < 5; ++i)
        state().database.append(eventAt(std::chrono::seconds(10 * i), 10'000 * i));
    state().database.append(eventAt(60s, std::nullopt));
    state().rebuild();
    VideoTimeline* timeline = screen->timeline();
    EXPECT_EQ(timeline->shownCount(), 5);
    EXPECT_EQ(timeline->accessibleName(), u"Timeline vid\u00e9o : 5 action(s)"_qs);
    // A dot's place is a fraction of the video's length. Without a player there is no length, so
    // no dot has a centre, although the count and the fixed height remain.
    EXPECT_EQ(timeline->dotCentre(1), std::nullopt);
    EXPECT_EQ(timeline->height(), 54);
}

TEST_F(VideoScreens, TimelineDotsSitOnTheVideoAndJump)
{
    FakeVideoPlayer* player = openFile();
    player->duration = 100'000;
    // Positions against a length of 100 000 ms: the first is halfway, the second lies past the
    // end, and the last two coincide. The duration and the list are both written directly, so
    // rebuild() has to run before the dots are measured.
    state().database = {eventAt(10s, 50'000), eventAt(20s, 250'000), eventAt(30s, 70'000),
                        eventAt(40s, 70'000, u"\U0001F534 Tir Rat\u00e9"_qs)};
    state().rebuild();
    VideoTimeline* timeline = screen->timeline();
    const QRect track = timeline->trackRect();
    ASSERT_GT(track.width(), 100);
    EXPECT_NEAR(timeline->dotCentre(0)->x(), track.left() + track.width() / 2.0, 1.0);
    EXPECT_NEAR(timeline->dotCentre(1)->x(), track.left() + track.width(), 1.0) << "beyond the end: at the right end";
    // Two dots at the same place: the later one is on top and answers the tap.
    const QPoint shared = *timeline->dotCentre(2);
    // Indexes 2 and 3 share one centre, and the answer is 3, the one later in the list. Hit
    // testing has to search in the reverse of the painting order to agree with what the user sees.
    EXPECT_EQ(timeline->eventAt(shared), std::optional<qsizetype>(3));
    QTest::mouseClick(timeline, Qt::LeftButton, {}, shared);
    // A tap lands five seconds ahead of the event so that the action's build-up is seen: 70 000 -
    // 5 000 = 65 000. It also starts both the player and the match clock.
    EXPECT_EQ(player->seeks.last(), 65'000);
    EXPECT_TRUE(player->playing);
    EXPECT_TRUE(state().isClockRunning);
}

TEST_F(VideoScreens, TimelineInYoutubeModeWaitsForADuration)
{
    state().database = {eventAt(10s, 5'000)};
    state().isYoutubeMode = true;
    state().youtubeUrlField.setText(u"dQw4w9WgXcQ"_qs);
    // A short poll interval keeps the wait for the duration brief. It is set before initYoutube(),
    // which starts the polling.
    state().videoTimings.youtubePoll = 5ms;
    state().initYoutube();
    FakeYoutubePlayer* web = youtube->last();
    ASSERT_EQ(screen->videoArea()->content(), VideoAreaContent::YoutubePlayer);
    EXPECT_EQ(web->view()->parentWidget(), screen->videoArea()->page(VideoAreaContent::YoutubePlayer));
    EXPECT_EQ(screen->timeline()->dotCentre(0), std::nullopt);
    // The web player counts in seconds and the state in milliseconds, so 0.001 becomes 1. Even
    // that smallest length is enough for a dot to get a place.
    web->length = 0.001;
    ASSERT_TRUE(waitUntil([&] { return state().youtubeDurationMs == 1; }));
    state().rebuild();
    EXPECT_NE(screen->timeline()->dotCentre(0), std::nullopt);
}

TEST_F(VideoScreens, TimelineTooltipShowsTheNamesAsTyped)
{
    FakeVideoPlayer* player = openFile();
    player->duration = 100'000;
    // Names are shown in capitals, and whatever looks like markup must come out as typed. In the
    // second case the tags and the entity are capitalised like other letters, which shows they are
    // handled as text and not rendered.
    const struct {
        QString home;
        QString shown;
    } cases[] = {
        {u"Tom & Jerry"_qs, u"TOM & JERRY"_qs},
        {u"<b>Lions</b> &amp; co"_qs, u"<B>LIONS</B> &AMP; CO"_qs},
        {u"Mervaux"_qs, u"MERVAUX"_qs},
    };
    state().database = {eventAt(70s, 50'000)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.home.toStdString());
        state().homeNameField.setText(c.home);
        state().rebuild();
        VideoTimeline* timeline = screen->timeline();
        const QString text = hoverTooltip(timeline, *timeline->dotCentre(0));
        // The clock part comes from the timestamp, not from the video position: 70 s gives 01:10.
        // The label after the team name is compared with eventLabel(), so its wording is not fixed
        // here.
        EXPECT_TRUE(text.startsWith(u"01:10 \u00b7 "_qs + c.shown + u" \u00b7 "_qs)) << text.toStdString();
        EXPECT_TRUE(text.endsWith(state().eventLabel(state().database.at(0)))) << text.toStdString();
    }
    // The tooltip is one shared window, so it is hidden here to keep it from lingering into the
    // next test.
    QToolTip::hideText();
}

// ---- Association dialog ---------------------------------------------------------------------

TEST_F(VideoScreens, TheAssociationDialogKeepsTheLinkAndForgetsThePickedFile)
{
    // The dialog opens on the source the match already uses: live mode selects segment 1 and fills
    // the link field from the stream address.
    state().isLiveMode = true;
    state().streamUrlField.setText(u"http://10.0.0.2:8888/cam/index.m3u8"_qs);
    state().showAssociateVideoDialog();
    auto* dialog = qobject_cast<AssociateVideoDialog*>(waitForDialog(u"Associer une vid\u00e9o"_qs));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->source(), 1);
    EXPECT_EQ(dialog->linkField()->text(), u"http://10.0.0.2:8888/cam/index.m3u8"_qs);
    EXPECT_EQ(dialog->linkField()->placeholderText(), u"URL du flux (HLS / .m3u8)"_qs);
    // Live and YouTube share one link field. Changing between them swaps the placeholder but
    // leaves the typed text alone.
    ASSERT_TRUE(clickButton(dialog, u"YouTube"_qs));
    EXPECT_EQ(dialog->linkField()->text(), u"http://10.0.0.2:8888/cam/index.m3u8"_qs);
    EXPECT_EQ(dialog->linkField()->placeholderText(), u"Lien YouTube"_qs);

    ASSERT_TRUE(clickButton(dialog, u"Fichier"_qs));
    auto* picker = ServiceRegistry::instance().find<FilePicker>();
    // The fake picker takes its answers from a queue, so the path must be in it before the button
    // is clicked.
    static_cast<FakeFilePicker*>(picker)->answers.push_back(u"/home/coach/Vid\u00e9os/j5 <b>.mp4"_qs);
    ASSERT_TRUE(clickButton(dialog, u"Choisir le fichier vid\u00e9o"_qs));
    ASSERT_TRUE(waitUntil([&] { return dialog->pickedPath().has_value(); }));
    EXPECT_EQ(dialog->fileButton()->text(), u"Fichier s\u00e9lectionn\u00e9 \u2713"_qs);
    EXPECT_EQ(dialog->fileNameLabel()->text(), u"j5 <b>.mp4"_qs);
    // A file name may hold characters such as <b>. Plain text format makes the label show them
    // instead of reading them as formatting.
    EXPECT_EQ(dialog->fileNameLabel()->textFormat(), Qt::PlainText);
    // Going to another source and back drops the picked path, so a file chosen earlier cannot be
    // associated unnoticed.
    ASSERT_TRUE(clickButton(dialog, u"Live"_qs));
    ASSERT_TRUE(clickButton(dialog, u"Fichier"_qs));
    EXPECT_FALSE(dialog->pickedPath().has_value());

    // Nothing picked: the dialog says so and stays open.
    ASSERT_TRUE(clickButton(dialog, u"Associer"_qs));
    EXPECT_EQ(snackbars.last(), u"Choisis un fichier vid\u00e9o."_qs);
    EXPECT_TRUE(AppDialog::openDialogs().contains(dialog));
    ASSERT_TRUE(clickButton(dialog, u"Live"_qs));
    // Three spaces count as no link, so the same refusal applies as for an empty field.
    dialog->linkField()->setText(u"   "_qs);
    ASSERT_TRUE(clickButton(dialog, u"Associer"_qs));
    EXPECT_EQ(snackbars.last(), u"Renseigne le lien / l'URL."_qs);
    ASSERT_TRUE(clickButton(dialog, u"Annuler"_qs));
    ASSERT_TRUE(waitUntil(noDialogOpen));
    // Cancelling writes nothing back: the state keeps its address although the dialog's field was
    // blanked, and no player was made.
    EXPECT_EQ(state().streamUrlField.text(), u"http://10.0.0.2:8888/cam/index.m3u8"_qs);
    EXPECT_TRUE(players->made.empty());
}

TEST_F(VideoScreens, ClickingTheChosenSegmentKeepsThePickedFile)
{
    state().showAssociateVideoDialog();
    auto* dialog = qobject_cast<AssociateVideoDialog*>(waitForDialog(u"Associer une vid\u00e9o"_qs));
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->source(), 0);
    auto* picker = static_cast<FakeFilePicker*>(ServiceRegistry::instance().find<FilePicker>());
    picker->answers.push_back(u"/home/coach/Vid\u00e9os/j5.mp4"_qs);
    ASSERT_TRUE(clickButton(dialog, u"Choisir le fichier vid\u00e9o"_qs));
    ASSERT_TRUE(waitUntil([&] { return dialog->pickedPath().has_value(); }));

    QPushButton* file = findButton(dialog, u"Fichier"_qs);
    ASSERT_NE(file, nullptr);
    // The segment is already chosen, so this click is no change of source. It must neither uncheck
    // the button nor clear the path, unlike the round trip through Live in the test above.
    QTest::mouseClick(file, Qt::LeftButton);
    EXPECT_TRUE(file->isChecked());
    EXPECT_EQ(dialog->fileButton()->text(), u"Fichier s\u00e9lectionn\u00e9 \u2713"_qs);
    EXPECT_TRUE(dialog->fileNameLabel()->isVisible());
    EXPECT_EQ(dialog->fileNameLabel()->text(), u"j5.mp4"_qs);

    ASSERT_TRUE(clickButton(dialog, u"Associer"_qs));
    ASSERT_TRUE(waitUntil(noDialogOpen));
    EXPECT_TRUE(waitUntil([&] { return snackbars.contains(u"Vid\u00e9o associ\u00e9e et actions recal\u00e9es."_qs); }));
    EXPECT_FALSE(snackbars.contains(u"Choisis un fichier vid\u00e9o."_qs));
}

TEST_F(VideoScreens, AssociatingAStreamWithAnOffset)
{
    // The stored position of 1 000 ms is deliberately out of step with the offset used below, so a
    // recalculation cannot be missed.
    state().database = {eventAt(60s, 1'000)};
    state().showAssociateVideoDialog();
    auto* dialog = qobject_cast<AssociateVideoDialog*>(waitForDialog(u"Associer une vid\u00e9o"_qs));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->source(), 0);
    EXPECT_EQ(dialog->offsetField()->text(), u"0"_qs);
    ASSERT_TRUE(clickButton(dialog, u"Live"_qs));
    // Both fields are given surrounding spaces, which must be trimmed before the address is stored
    // and the offset is read as a number.
    dialog->linkField()->setText(u"  http://127.0.0.1:8888/live/index.m3u8 "_qs);
    dialog->offsetField()->setText(u" -15 "_qs);
    ASSERT_TRUE(clickButton(dialog, u"Associer"_qs));
    ASSERT_TRUE(waitUntil([&] { return state().isLiveMode; }));
    EXPECT_EQ(state().streamUrlField.text(), u"http://127.0.0.1:8888/live/index.m3u8"_qs);
    EXPECT_EQ(state().videoOffsetSeconds, -15);
    // A position is the match clock plus the offset: 60 000 - 15 000 = 45 000 ms. The old value of
    // 1 000 plays no part.
    EXPECT_EQ(state().database[0].videoPositionMs, std::optional<qint64>(45'000));
    ASSERT_TRUE(waitUntil([&] { return !players->made.empty(); }));
    EXPECT_TRUE(players->last()->network);
}

// ---- Full-screen page ------------------------------------------------------------------------

TEST(FullscreenVideo, ControlsSeekWithinTheVideoAndHideOnATap)
{
    // Declared before the navigator so that it is destroyed after it: locals go in reverse order,
    // and the page holds a plain pointer to this player.
    FakeVideoPlayer player;
    player.initialized = true;
    player.duration = 3'930'000; // 1:05:30
    player.position = 4'000;
    Navigator navigator;
    auto* root = new QWidget();
    navigator.setRoot(root);
    navigator.resize(1024, 640);
    navigator.show();
    auto* page = new FullscreenVideoScreen(&player, [](std::chrono::milliseconds d) { return formatMatchClock(d); });
    // The page deletes itself from the test's point of view once it is left. The guarded pointer
    // turns null at that moment, where a raw one would dangle.
    QPointer<FullscreenVideoScreen> guard(page);
    navigator.push(page);
    QCoreApplication::processEvents();

    // The clock shows minutes within the hour, so 3 930 s, which is 65 min 30 s, reads 05:30.
    EXPECT_EQ(page->timesText(), u"00:04  /  05:30"_qs);
    // Relative seeks take seconds and are held inside the video. From 4 s, ten back would be -6 s
    // and becomes 0; from 3 s before the end, ten forward stops at the duration.
    page->seekRelative(-10);
    EXPECT_EQ(player.position, 0);
    player.position = player.duration - 3'000;
    page->seekRelative(10);
    EXPECT_EQ(player.position, player.duration);

    // The picture is the player's own surface, painted full size.
    ASSERT_TRUE(page->controlsPanel()->isVisible());
    // A tap on the picture toggles the controls. They have to be back on screen before the play
    // button is used below.
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(page->width() / 2, page->height() / 3));
    EXPECT_FALSE(page->controlsPanel()->isVisible());
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(page->width() / 2, page->height() / 3));
    ASSERT_TRUE(page->controlsPanel()->isVisible());

    page->playPauseButton()->click();
    EXPECT_TRUE(player.playing);
    EXPECT_EQ(page->playPauseButton()->toolTip(), u"Pause"_qs);
    // Leaving keeps the borrowed player playing where it is.
    IconButton* exit = nullptr;
    for (IconButton* button : page->findChildren<IconButton*>()) {
        if (button->toolTip() == u"Quitter le plein \u00e9cran"_qs)
            exit = button;
    }
    ASSERT_NE(exit, nullptr);
    exit->click();
    // The page goes away some time after the click, so the test waits for it. The player must
    // still run with no release counted, and the root alone is left on the navigator.
    ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }));
    EXPECT_TRUE(player.playing);
    EXPECT_EQ(player.releases, 0);
    EXPECT_EQ(navigator.depth(), 1);
}

} // namespace
