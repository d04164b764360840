// The camera source, with the capability switched on for the test and a fake camera service:
// opening the camera, recording with the clock's pauses, and the hand-off of the recording to
// the real main player.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QTest>

#include "core/capabilities.h"
#include "core/file_io.h"
#include "fakes/fake_camera.h"
#include "library/match_snapshot.h"
#include "recording/main_screen_fixture.h"
#include "recording/setup_screen.h"
#include "recording/video_area.h"
#include "services/qt_video_player_factory.h"
#include "support/screenshots.h"
#include "support/test_media.h"
#include "ui/icon_button.h"
#include "video/camera_panel.h"
#include "video/camera_rules.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

// ---- Rules ---------------------------------------------------------------------------------

TEST(CameraRules, DescribesEachKindOfFailure)
{
    const QString denied = QStringLiteral(
        "Acc\u00e8s \u00e0 la cam\u00e9ra refus\u00e9. Active-le dans les r\u00e9glages syst\u00e8me de l'appareil.");
    // Each row fills one of the first two fields: a camera failure with its code and optional
    // description, or the text of some other exception. In the "busy" rows the message ends with
    // the description when there is one and with the code otherwise.
    const struct {
        std::optional<CameraFailure> failure;
        const char* otherError;
        QString message;
    } cases[] = {
        {CameraFailure(QStringLiteral("CameraAccessDenied")), nullptr, denied},
        {CameraFailure(QStringLiteral("CameraAccessDeniedWithoutPrompt"), QStringLiteral("x")), nullptr, denied},
        {CameraFailure(QStringLiteral("CameraAccessRestricted")), nullptr, denied},
        {CameraFailure(QStringLiteral("AudioAccessDenied")), nullptr,
         QStringLiteral("Acc\u00e8s au microphone refus\u00e9. Active-le dans les r\u00e9glages syst\u00e8me de l'appareil.")},
        {CameraFailure(QStringLiteral("no_camera"), QStringLiteral("Aucune cam\u00e9ra d\u00e9tect\u00e9e.")), nullptr,
         QStringLiteral("Aucune cam\u00e9ra d\u00e9tect\u00e9e sur cet appareil.")},
        {CameraFailure(QStringLiteral("busy"), QStringLiteral("Device in use")), nullptr,
         QStringLiteral("Erreur cam\u00e9ra : Device in use")},
        {CameraFailure(QStringLiteral("busy")), nullptr, QStringLiteral("Erreur cam\u00e9ra : busy")},
        {std::nullopt, "d\u00e9lai d\u00e9pass\u00e9", QStringLiteral("Erreur cam\u00e9ra : d\u00e9lai d\u00e9pass\u00e9")},
    };
    for (const auto& c : cases) {
        if (c.failure)
            EXPECT_EQ(camera::describeCameraError(*c.failure), c.message);
        else
            EXPECT_EQ(camera::describeCameraError(std::runtime_error(c.otherError)), c.message);
    }
}

TEST(CameraRules, PrefersTheFirstBackCamera)
{
    const CameraDescription front{QStringLiteral("avant"), CameraLensDirection::Front};
    const CameraDescription usb{QStringLiteral("usb"), CameraLensDirection::External};
    const CameraDescription back1{QStringLiteral("dos 1"), CameraLensDirection::Back};
    const CameraDescription back2{QStringLiteral("dos 2"), CameraLensDirection::Back};
    EXPECT_EQ(camera::preferredCamera({front, back1, back2}), back1);
    // Without a back camera the first one is opened.
    EXPECT_EQ(camera::preferredCamera({usb, front}), usb);
    EXPECT_EQ(camera::preferredCamera({}), std::nullopt);
}

TEST(CameraRules, PositionLeavesOutThePauses)
{
    const qint64 start = 1'000'000;
    // The position is the time since the start less the finished pauses; during a pause, the
    // moment it began stands in for now. In the third row that is 750'000 - 120'000 = 630'000. The
    // last row has a clock five milliseconds before the start, and the position stops at 0 rather
    // than going negative.
    const struct {
        camera::RecordingTimes times;
        qint64 now;
        qint64 position;
    } cases[] = {
        {{start, 0ms, std::nullopt}, start + 600'000, 600'000},
        // Paused at 10:00 for two minutes: the position stays at 10:00...
        {{start, 0ms, start + 600'000}, start + 720'000, 600'000},
        // ...and after the restart counts without those two minutes.
        {{start, 120'000ms, std::nullopt}, start + 750'000, 630'000},
        {{start, 0ms, std::nullopt}, start - 5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(camera::recordingPositionMs(c.times, c.now), c.position);
    EXPECT_EQ(camera::recordingFileName(1765432109876), QStringLiteral("match_1765432109876.mp4"));
}

// ---- Without the capability -----------------------------------------------------------------

class CameraCapabilityOff : public MainScreenTest {};

// With the capability off, source 3 has no button, and choosing it directly on the state must be
// refused as well, so hiding the button isn't the sole barrier.
TEST_F(CameraCapabilityOff, NothingOfTheCameraIsOfferedOrReached)
{
    ASSERT_FALSE(capabilities::cameraRecordingEnabled());
    EXPECT_EQ(screen->videoArea()->cameraPanel(), nullptr);
    EXPECT_EQ(screen->setupScreen()->sourceSegment(3), nullptr);
    state().setVideoSourceChoice(3);
    EXPECT_FALSE(state().isCameraMode);
    (void)state().initCamera();
    EXPECT_FALSE(state().isCameraInitializing);
    EXPECT_EQ(state().cameraController, nullptr);
}

// ---- With the capability and a fake camera ---------------------------------------------------

class CameraRecording : public MainScreenTest {
protected:
    // The services are registered before the base SetUp, so they are there when the screen is
    // built. The clock and the source choice are set on the state afterwards. Each test then
    // begins in a started match with the camera panel shown and no camera open.
    void SetUp() override
    {
        ASSERT_TRUE(media.isValid());
        script.sourceVideo = media.filePath(QStringLiteral("filmed.mp4"));
        script.recordedFile = media.filePath(QStringLiteral("camera_tmp.mp4"));
        ASSERT_TRUE(makeColourVideo(script.sourceVideo, 3));
        services.add<CameraService>(std::make_shared<FakeCameraService>(script));
        services.add<VideoPlayerFactory>(std::make_shared<host::QtVideoPlayerFactory>());
        MainScreenTest::SetUp();
        // Reads the member at each call, so a test moves recording time by adding to clockMs and
        // needs no real waiting.
        state().recordingClockMs = [this] { return clockMs; };
        state().isMatchStarted = true;
        state().setVideoSourceChoice(3);
        ASSERT_TRUE(state().isCameraMode);
        ASSERT_EQ(screen->videoArea()->content(), VideoAreaContent::CameraPanel);
    }

    CameraPanel* panel() const { return screen->videoArea()->cameraPanel(); }
    template <class W>
    W* panelChild(const char* name) const { return panel()->findChild<W*>(QString::fromLatin1(name)); }

    // Clicks the real button and waits until the controller exists, since opening finishes later.
    // A failed ASSERT leaves this helper but not the calling test.
    void openCamera()
    {
        QPushButton* start = panelChild<QPushButton>("startCameraButton");
        ASSERT_TRUE(start && start->isVisible());
        QTest::mouseClick(start, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return state().cameraController != nullptr; }));
    }
    void startRecording()
    {
        QPushButton* record = panelChild<QPushButton>("recordButton");
        ASSERT_TRUE(record && record->isVisible());
        QTest::mouseClick(record, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return state().isCameraRecording; }));
    }
    // The hand-off has ended with the recording open as the match's video: the player is ready,
    // and the screen, the library and the autosave have been brought to it.
    bool handedOff()
    {
        // The flag alone isn't enough: it is also false before a hand-off starts and after one
        // whose result was dropped. The initialized player tells success apart.
        return !state().cameraHandOffRunning() && state().videoController && state().videoController->isInitialized();
    }
    QStringList recordings()
    {
        return QDir(state().appDataDir() + QStringLiteral("/recordings")).entryList(QDir::Files);
    }

    // A member, so the capability is on before SetUp builds the screen and stays on until the
    // fixture is destroyed.
    CameraCapabilityOn capability;
    // Shared with the fake service: tests change it to steer the camera and read back from it what
    // was opened, which calls were made and how many controllers are still alive.
    FakeCameraScript script;
    QTemporaryDir media;
    qint64 clockMs = 1'700'000'000'000;
};

TEST_F(CameraRecording, SetupOffersTheCameraAsFourthChoice)
{
    QPushButton* segment = screen->setupScreen()->sourceSegment(3);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->text(), QStringLiteral("Cam\u00e9ra"));
    state().setVideoSourceChoice(1);
    EXPECT_FALSE(state().isCameraMode);
    // The choice was moved away first, because SetUp had already selected the camera and the click
    // would otherwise prove nothing.
    segment->click();
    EXPECT_TRUE(state().isCameraMode);
    EXPECT_FALSE(state().isLiveMode || state().isYoutubeMode);
}

// Follows one recording from opening the camera to the library entry: pauses are left out of the
// event positions, and stopping turns the file into the match's video. The times in the comments
// below count from the start of the recording.
TEST_F(CameraRecording, RecordingPausesWithTheClockAndBecomesTheMatchVideo)
{
    openCamera();
    EXPECT_EQ(script.opened->lensDirection, CameraLensDirection::Back);
    EXPECT_EQ(script.preset, CameraResolutionPreset::High);
    EXPECT_EQ(script.audio, true);
    ASSERT_TRUE(panel()->preview() && panel()->preview()->isVisible());
    EXPECT_FALSE(state().videoSeekAvailable());

    startRecording();
    EXPECT_EQ(state().recordingStartedAt, clockMs);
    // The recording started is in the autosave file once its writer is done.
    state().flushAutosave();
    EXPECT_TRUE(QFile::exists(state().autosaveFile()));

    // The first toggle starts the match clock. The recording already runs, so the camera gets no
    // call for it.
    state().toggleTimer();
    clockMs += 600'000;
    EXPECT_EQ(state().currentVideoPositionMs(), 600'000);
    // The clock stopped at 10:00 for two minutes: the recording pauses with it.
    state().toggleTimer();
    EXPECT_TRUE(state().isCameraPaused);
    // The recording clock now stands at 720'000, but the time-out noted next gets 600'000, the
    // moment the pause began.
    clockMs += 120'000;
    state().triggerTimeOut(true); // noted during the pause
    state().toggleTimer();
    EXPECT_FALSE(state().isCameraPaused);
    EXPECT_EQ(state().recordingPausedTotal, 120'000ms);
    // The second time-out comes at 750'000, less 120'000 of pause, which gives 630'000.
    clockMs += 30'000;
    state().triggerTimeOut(false);
    ASSERT_EQ(state().database.size(), 2);
    EXPECT_EQ(state().database[0].videoPositionMs, 600'000);
    EXPECT_EQ(state().database[1].videoPositionMs, 630'000);
    // The last pause comes from the second time-out, not from a toggle, so the stop below is made
    // from a paused recording.
    EXPECT_EQ(script.calls, (QStringList{QStringLiteral("initialize"), QStringLiteral("start"), QStringLiteral("pause"),
                                         QStringLiteral("resume"), QStringLiteral("pause")}));

    // The file is named after the system clock and not after clockMs, so the moment in its name is
    // bounded by two readings around the hand-off.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    IconButton* stop = panelChild<IconButton>("stopRecordingButton");
    ASSERT_TRUE(stop && stop->isVisible());
    EXPECT_EQ(stop->toolTip(), QStringLiteral("Arr\u00eater l'enregistrement"));
    QTest::mouseClick(stop, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return handedOff(); }, 15000));
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    // The recording lies in "recordings" under its name rule and is the match's local video.
    const QStringList files = recordings();
    ASSERT_EQ(files.size(), 1);
    const QRegularExpressionMatch name = QRegularExpression(QStringLiteral("^match_(\\d+)\\.mp4$")).match(files.first());
    ASSERT_TRUE(name.hasMatch()) << files.first().toStdString();
    EXPECT_GE(name.captured(1).toLongLong(), before);
    EXPECT_LE(name.captured(1).toLongLong(), after);
    const QString copy = state().appDataDir() + QStringLiteral("/recordings/") + files.first();
    EXPECT_EQ(readWholeFile(copy), readWholeFile(script.sourceVideo));
    // With an empty path the next check would pass without testing anything.
    ASSERT_FALSE(script.recordedFile.isEmpty());
    EXPECT_FALSE(QFile::exists(script.recordedFile));
    EXPECT_EQ(state().lastLocalVideoPath, copy);
    EXPECT_FALSE(state().isCameraMode || state().isLiveMode || state().isYoutubeMode);
    EXPECT_EQ(state().cameraController, nullptr);
    // The camera is let go at the very end, and the count of live controllers shows that no other
    // owner still holds one.
    EXPECT_EQ(script.calls.last(), QStringLiteral("release"));
    EXPECT_EQ(script.liveControllers, 0);
    EXPECT_NEAR(double(state().videoController->durationMs()), 3000.0, 200.0);
    EXPECT_TRUE(state().videoSeekAvailable());
    EXPECT_EQ(screen->videoArea()->content(), VideoAreaContent::PlayerView);

    // Saved silently into the library and into the autosave file with the new video.
    ASSERT_TRUE(state().savedMatchId.has_value());
    const QList<SavedMatchRecord> saved = state().listSavedMatches();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().text("lastLocalVideoPath"), copy);
    state().flushAutosave();
    const MatchSnapshot autosaved = MatchSnapshot::fromJson(*readJsonFile(state().autosaveFile()));
    EXPECT_EQ(autosaved.lastLocalVideoPath, copy);
}

// The match is ended while the recording still runs: the hand-off has to finish between the
// confirmation and the save, or the library entry would lack the video.
TEST_F(CameraRecording, EndingTheMatchHandsOffBeforeSaving)
{
    openCamera();
    startRecording();
    state().triggerTimeOut(true);
    // Set by track once endMatch is through. The call waits at each dialog, so the test answers
    // them one by one and checks at the end that it really finished.
    bool ended = false;
    track(state().endMatch(), &ended);
    ASSERT_TRUE(clickButton(waitForDialog(QStringLiteral("Fin du match ?")), QStringLiteral("Terminer le match")));
    AppDialog* saved = waitForDialog(QStringLiteral("Match sauvegard\u00e9"), 15000);
    ASSERT_NE(saved, nullptr);
    // By the time the match is saved, the recording is its local video.
    ASSERT_EQ(recordings().size(), 1);
    const QString copy = state().appDataDir() + QStringLiteral("/recordings/") + recordings().first();
    EXPECT_EQ(state().lastLocalVideoPath, copy);
    EXPECT_FALSE(state().isCameraMode);
    ASSERT_TRUE(state().savedMatchId.has_value());
    const QList<SavedMatchRecord> library = state().listSavedMatches();
    ASSERT_EQ(library.size(), 1);
    EXPECT_EQ(library.first().text("lastLocalVideoPath"), copy);
    saved->finish(QString());
    ASSERT_TRUE(clickButton(waitForDialog(QStringLiteral("Exporter le match ?")), QStringLiteral("Passer")));
    AppDialog* next = waitForDialog(QStringLiteral("Et maintenant ?"));
    ASSERT_NE(next, nullptr);
    next->finish(QVariant());
    EXPECT_TRUE(waitUntil([&] { return ended; }));
}

TEST_F(CameraRecording, ASecondStopTapDuringTheHandOffStartsNothing)
{
    openCamera();
    startRecording();
    IconButton* stop = panelChild<IconButton>("stopRecordingButton");
    // Both taps reach the screen in one batch, before the first hand-off has ended.
    queueClick(stop);
    queueClick(stop);
    deliverQueuedInput();
    ASSERT_TRUE(waitUntil([&] { return handedOff(); }, 15000));
    // Gives a wrongly started second hand-off the chance to run before the counts are taken.
    QCoreApplication::processEvents();
    EXPECT_EQ(script.calls.count(QStringLiteral("stop")), 1);
    EXPECT_EQ(recordings().size(), 1);
    EXPECT_EQ(state().cameraError, std::nullopt);
}

TEST_F(CameraRecording, TheMatchGoesOnWhileTheRecordingIsCopiedAndNoSecondRecordingStarts)
{
    // A recording of many copy steps: the hand-off is caught while it copies.
    script.recordedPadding = 64 << 20;
    openCamera();
    startRecording();
    QTest::mouseClick(panelChild<IconButton>("stopRecordingButton"), Qt::LeftButton);
    // The recording flag drops before the copy ends, so this wait ends in the middle of the
    // hand-off.
    ASSERT_TRUE(waitUntil([&] { return !state().isCameraRecording; }));
    ASSERT_NE(state().cameraController, nullptr);
    ASSERT_TRUE(state().isCameraMode);

    // "Enregistrer" shows again over the preview, but nothing starts until the hand-off ends.
    QPushButton* record = panelChild<QPushButton>("recordButton");
    ASSERT_TRUE(record->isVisible());
    // Tried through the button and again directly on the state, so the refusal can't rest on the
    // button alone.
    QTest::mouseClick(record, Qt::LeftButton);
    (void)state().startCameraRecording();

    // The match goes on meanwhile: the time-out is recorded and the clock starts at the tap.
    auto* home = screen->findChild<QWidget*>(QStringLiteral("HomeTeamPanel"));
    ASSERT_NE(home, nullptr);
    QTest::mouseClick(findButton(home, QStringLiteral("Temps mort")), Qt::LeftButton);
    EXPECT_EQ(state().database.size(), 1);
    state().toggleTimer();
    EXPECT_TRUE(state().isClockRunning);
    EXPECT_NE(state().cameraController, nullptr); // all of this while the copy ran

    ASSERT_TRUE(waitUntil([&] { return handedOff(); }, 15000));
    QCoreApplication::processEvents();
    // A single start: neither attempt was carried out, nor kept back and carried out after the
    // hand-off.
    EXPECT_EQ(script.calls.count(QStringLiteral("start")), 1);
    EXPECT_FALSE(state().isCameraRecording);
    EXPECT_FALSE(state().cameraHandOffRunning());
    EXPECT_EQ(state().cameraController, nullptr);
    EXPECT_EQ(script.liveControllers, 0);
    ASSERT_EQ(recordings().size(), 1);
    EXPECT_EQ(state().lastLocalVideoPath, state().appDataDir() + QStringLiteral("/recordings/") + recordings().first());
    EXPECT_EQ(state().database.size(), 1);
}

TEST_F(CameraRecording, ACopyThatEndsAfterANewMatchStartedLandsInNone)
{
    // 64 << 20 is 67'108'864 bytes (64 MiB), so that the copy is still running when the match is
    // replaced.
    script.recordedPadding = 64 << 20;
    openCamera();
    startRecording();
    const std::optional<QString> videoBefore = state().lastLocalVideoPath;
    QTest::mouseClick(panelChild<IconButton>("stopRecordingButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !state().isCameraRecording; }));
    ASSERT_TRUE(state().cameraHandOffRunning());
    // Declares the match replaced while the copy runs; the hand-off has to notice this when the
    // copy ends and drop its result.
    state().matchReplaced();
    // handedOff() would never become true here, since it needs a player and this recording must
    // not open one.
    ASSERT_TRUE(waitUntil([&] { return !state().cameraHandOffRunning(); }, 15000));
    EXPECT_EQ(state().lastLocalVideoPath, videoBefore);
    EXPECT_EQ(state().videoController, nullptr);
    EXPECT_FALSE(state().savedMatchId.has_value());
}

TEST_F(CameraRecording, FailedCopyKeepsTheCameraAndTheTemporaryFile)
{
    // A file where the folder should be: the folder can't be made.
    ASSERT_TRUE(tryWriteFileAtomically(state().appDataDir() + QStringLiteral("/recordings"), "x"));
    openCamera();
    startRecording();
    QTest::mouseClick(panelChild<IconButton>("stopRecordingButton"), Qt::LeftButton);
    // Waits for the error instead of handedOff(), because a failed copy opens no player.
    ASSERT_TRUE(waitUntil([&] { return state().cameraError.has_value(); }));
    // The beginning alone is compared, as the reason after it can differ between systems.
    EXPECT_TRUE(state().cameraError->startsWith(QStringLiteral("Vid\u00e9o non sauvegard\u00e9e : ")));
    ASSERT_FALSE(snackbars.isEmpty());
    EXPECT_EQ(snackbars.last(), QStringLiteral("\u26A0\uFE0F ") + *state().cameraError);
    EXPECT_TRUE(state().isCameraMode);
    EXPECT_NE(state().cameraController, nullptr);
    EXPECT_FALSE(state().isCameraRecording);
    // After a failed copy the temporary file is the sole copy of the recording, so it must not be
    // removed.
    EXPECT_TRUE(QFile::exists(script.recordedFile));
    EXPECT_EQ(state().videoController, nullptr);
    // The panel offers a new recording.
    EXPECT_TRUE(panelChild<QPushButton>("recordButton")->isVisible());
}

TEST_F(CameraRecording, OpeningFailuresShowTheirMessage)
{
    // Shortens the limit for opening, so the case in which the camera never answers ends soon.
    state().videoTimings.loadLimit = 200ms;
    const struct {
        const char* what;
        std::function<void(FakeCameraScript&)> arrange;
        QString message;
    } cases[] = {
        {"no camera", [](FakeCameraScript& s) { s.cameras.clear(); },
         QStringLiteral("Aucune cam\u00e9ra d\u00e9tect\u00e9e sur cet appareil.")},
        {"access denied",
         [](FakeCameraScript& s) { s.listFailure = CameraFailure(QStringLiteral("CameraAccessDenied")); },
         QStringLiteral("Acc\u00e8s \u00e0 la cam\u00e9ra refus\u00e9. Active-le dans les r\u00e9glages syst\u00e8me de l'appareil.")},
        {"init failure",
         [](FakeCameraScript& s) { s.initFailure = CameraFailure(QStringLiteral("busy"), QStringLiteral("Device busy")); },
         QStringLiteral("Erreur cam\u00e9ra : Device busy")},
        {"no answer", [](FakeCameraScript& s) { s.initHangs = true; },
         QStringLiteral("Erreur cam\u00e9ra : la cam\u00e9ra n'a pas r\u00e9pondu \u00e0 temps.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Assigns into the same object the service uses, so the settings of the previous case are
        // gone and the new ones take effect. The video paths are cleared too, which doesn't matter
        // as nothing is recorded here.
        script = FakeCameraScript{};
        c.arrange(script);
        QTest::mouseClick(panelChild<QPushButton>("startCameraButton"), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return !state().isCameraInitializing; }));
        EXPECT_EQ(state().cameraError, c.message);
        EXPECT_EQ(state().cameraController, nullptr);
        // A controller made before the failure has to be released too, even when its
        // initialization hangs.
        EXPECT_EQ(script.liveControllers, 0);
        QLabel* text = panelChild<QLabel>("cameraErrorText");
        EXPECT_TRUE(text->isVisible());
        EXPECT_EQ(text->text(), c.message);
    }
}

TEST_F(CameraRecording, OpeningWithoutACameraServiceIsAFailureToo)
{
    // Empties the registry, as if no camera service had ever been added. Opening then has to end
    // as a message on the state, with the initializing flag down again, and not as an exception
    // out of the call.
    ServiceRegistry::instance().clear();
    (void)state().initCamera();
    ASSERT_TRUE(waitUntil([&] { return !state().isCameraInitializing; }));
    ASSERT_TRUE(state().cameraError.has_value());
    EXPECT_TRUE(state().cameraError->startsWith(QStringLiteral("Erreur cam\u00e9ra : ")));
}

TEST_F(CameraRecording, ReleasingTheScreenStopsTheRecordingWithoutKeepingIt)
{
    openCamera();
    startRecording();
    // Copied out now, because the state isn't asked for anything after the screen is gone.
    const QString dataDir = state().appDataDir();
    screen.reset();
    // Stopping and releasing may outlast the screen's destruction, so the test waits for them to
    // finish.
    ASSERT_TRUE(waitUntil([&] { return script.liveControllers == 0; }));
    EXPECT_EQ(script.calls.mid(script.calls.size() - 2), (QStringList{QStringLiteral("stop"), QStringLiteral("release")}));
    // No folder means that no copy was even begun: without a hand-off the recording isn't kept.
    EXPECT_FALSE(QDir(dataDir + QStringLiteral("/recordings")).exists());
}

TEST_F(CameraRecording, PanelScreenshots)
{
    if (shotsDir().isEmpty())
        GTEST_SKIP() << "KELVORAN_SHOTS_DIR not set";
    QWidget* area = screen->videoArea();
    saveShot(area, QStringLiteral("camera_panel_closed.png"));
    // The error and starting states are set by hand and drawn with rebuild(), which avoids having
    // to catch them during a real opening.
    state().cameraError = QStringLiteral("Acc\u00e8s \u00e0 la cam\u00e9ra refus\u00e9. Active-le dans les r\u00e9glages syst\u00e8me de l'appareil.");
    state().rebuild();
    saveShot(area, QStringLiteral("camera_panel_error.png"));
    state().cameraError.reset();
    state().isCameraInitializing = true;
    state().rebuild();
    saveShot(area, QStringLiteral("camera_panel_starting.png"));
    // Cleared again because openCamera() needs a visible start button.
    state().isCameraInitializing = false;
    state().rebuild();
    openCamera();
    saveShot(area, QStringLiteral("camera_panel_open.png"));
    startRecording();
    state().toggleTimer();
    // 754'000 ms puts the recording at 12 minutes 34 seconds without waiting for it.
    clockMs += 754'000;
    state().rebuild();
    saveShot(area, QStringLiteral("camera_panel_recording.png"));
    state().toggleTimer();
    saveShot(area, QStringLiteral("camera_panel_paused.png"));
    saveShot(screen.get(), QStringLiteral("camera_main_screen_recording.png"));
}
