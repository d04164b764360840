/*
 * Checks how the match state opens, replaces, pauses and releases its video sources, without any
 * widgets. A test sets the mode flags and address fields, calls an init, restore or associate
 * function, waits for loading to end, and then compares the controllers, the messages and the
 * calls counted by the fakes. Two rules recur: a failed or refused source leaves the match data
 * alone, and a player is released only when another load of its kind or a disposal takes its
 * place. The reattachment tests at the end apply this to sources that come from snapshots and
 * saved matches.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryFile>
#include <QUrl>

#include "fakes/fake_media.h"
#include "support/fifo_watchdog.h"
#include "video_test_support.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

// The reason for the failure is appended to this prefix, so the tests build the full expected text
// by joining the two.
const QString loadFailedPrefix = QStringLiteral("\u274C Impossible de charger la vid\u00e9o : ");
const QString interrupted = QStringLiteral("\u26A0\uFE0F Le flux vid\u00e9o a \u00e9t\u00e9 interrompu.");
const QString timeoutText = QStringLiteral(
    "\u274C Connexion trop longue. V\u00e9rifie l'IP, le Wi-Fi, et que le serveur (ex: MediaMTX) tourne bien.");
const QString unavailable = QStringLiteral(
    "La vid\u00e9o YouTube de ce match semble indisponible (supprim\u00e9e ou priv\u00e9e). Vos statistiques restent "
    "accessibles, mais les images ne peuvent plus \u00eatre affich\u00e9es.");

using VideoSources = VideoStateTest;

TEST_F(VideoSources, AFileOpensInitialisedAndIsSaved)
{
    state()->isMatchStarted = true;
    FakeVideoPlayer* player = openFile(QStringLiteral("/videos/j5.mp4"));
    ASSERT_NE(player, nullptr);
    // The state must hold the very player that the factory made, compared by address, and not just
    // one with the same source.
    EXPECT_EQ(state()->videoController.get(), player);
    EXPECT_EQ(player->source, QStringLiteral("/videos/j5.mp4"));
    EXPECT_FALSE(player->network);
    EXPECT_EQ(state()->lastLocalVideoPath, QStringLiteral("/videos/j5.mp4"));
    EXPECT_TRUE(state()->videoSeekAvailable());
    EXPECT_TRUE(messages.isEmpty());
    // The autosave holds the new path.
    state()->flushAutosave();
    QFile autosave(state()->autosaveFile());
    ASSERT_TRUE(autosave.open(QIODevice::ReadOnly));
    EXPECT_TRUE(autosave.readAll().contains("/videos/j5.mp4"));
}

TEST_F(VideoSources, PickedFileReplacesThePreviousPlayerAfterThePick)
{
    // Held through a guarded pointer because this player is destroyed when the picked file opens.
    // The null check further down then proves the destruction without touching freed memory.
    QPointer<FakeVideoPlayer> first = openFile();
    picker->answers.push_back(QStringLiteral("/videos/other.mkv"));
    state()->initVideo();
    ASSERT_TRUE(waitUntil([&] { return !state()->isVideoLoading; }));
    // Extensions are given without dots, and their order counts in this comparison. value(0)
    // returns an empty list if the picker was never asked, so that case fails the check instead of
    // crashing.
    EXPECT_EQ(picker->requests.value(0),
              (QStringList{u"mp4"_qs, u"mov"_qs, u"m4v"_qs, u"avi"_qs, u"mkv"_qs, u"webm"_qs, u"wmv"_qs, u"3gp"_qs}));
    EXPECT_TRUE(first.isNull()) << "the previous player is released and destroyed";
    EXPECT_EQ(players->last()->source, QStringLiteral("/videos/other.mkv"));
}

TEST_F(VideoSources, CancellingThePickerLeavesAPlayingVideoPlaying)
{
    FakeVideoPlayer* player = openFile();
    state()->toggleVideoPlayback();
    ASSERT_TRUE(player->playing);
    state()->initVideo(); // the picker's queue is empty: cancelled
    // Cancelling also ends the loading phase. If the flag stayed set, this wait would run out even
    // though the player was left alone.
    ASSERT_TRUE(waitUntil([&] { return !state()->isVideoLoading; }));
    EXPECT_EQ(state()->videoController.get(), player);
    EXPECT_TRUE(player->playing);
    EXPECT_EQ(player->releases, 0);
}

TEST_F(VideoSources, FailureTimeOutAndMissingServiceGiveRedMessages)
{
    // Each row makes the load fail at another point: init is how the fake answers its
    // initialisation, and registered says whether a factory exists at all. For the row without
    // one, init has no effect.
    struct Case {
        const char* name;
        FakeVideoPlayer::Init init;
        bool registered;
        QString expected;
    };
    const Case cases[] = {
        {"unreadable", FakeVideoPlayer::Init::Fail, true, loadFailedPrefix + u"fichier illisible"_qs},
        {"never answers", FakeVideoPlayer::Init::Hang, true, timeoutText},
        {"no service", FakeVideoPlayer::Init::Succeed, false,
         loadFailedPrefix + u"aucun lecteur vid\u00e9o n'est disponible sur cet ordinateur."_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // One event is stored again for every row so that the size check at the end shows whether
        // a failed load touched the match.
        state()->database = {MatchEvent{.timestamp = std::chrono::milliseconds(1000), .team = u"HOME"_qs}};
        if (c.registered) {
            // A new factory per row starts with no players made and takes over whatever the row
            // before left registered.
            players = &services.add<VideoPlayerFactory>(std::make_shared<FakeVideoPlayerFactory>());
            players->init = c.init;
        } else {
            // An empty shared pointer stands for a computer without a video player. The fixture's
            // pointer is cleared with it, because the fake it pointed at is no longer the
            // registered one.
            ServiceRegistry::instance().registerService<VideoPlayerFactory>(std::shared_ptr<VideoPlayerFactory>());
            players = nullptr;
        }
        state()->initVideo(u"/videos/broken.mp4"_qs);
        // The hanging player never answers, so only the state's own time limit can end the
        // loading. The 3000 ms here bound the wait for that.
        ASSERT_TRUE(waitUntil([&] { return !state()->isVideoLoading; }, 3000));
        EXPECT_EQ(state()->videoController, nullptr);
        // Exactly one message: a time-out must not be followed by a second, general failure text.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].text, c.expected);
        EXPECT_EQ(messages[0].background, std::optional<quint32>(snackbarColors::errorRed));
        EXPECT_EQ(state()->database.size(), 1) << "nothing of the match is lost";
    }
}

TEST_F(VideoSources, RefusedAndEmptyStreamAddressesOpenNothing)
{
    state()->isLiveMode = true;
    // Each address is paired with the message it must give. The first is blank, and the second has
    // spaces around it, so the scheme has to be recognised after trimming.
    const std::pair<QString, QString> refused[] = {
        {u"   "_qs, u"Indique une URL de flux avant de te connecter."_qs},
        {u"  rtsp://192.168.1.20:8554/cam  "_qs,
         u"\u26A0\uFE0F Cette appli ne peut pas lire du RTMP/RTSP directement. Utilise une URL HLS (.m3u8), via un relais comme MediaMTX."_qs},
        {u"rtmp://relay/live"_qs,
         u"\u26A0\uFE0F Cette appli ne peut pas lire du RTMP/RTSP directement. Utilise une URL HLS (.m3u8), via un relais comme MediaMTX."_qs},
    };
    for (const auto& [address, text] : refused) {
        messages.clear();
        state()->streamUrlField.setText(address);
        state()->initVideo();
        // Checked without waiting, because a refusal happens inside the call and never enters the
        // loading phase.
        EXPECT_FALSE(state()->isVideoLoading);
        ASSERT_EQ(messages.size(), 1) << address.toStdString();
        EXPECT_EQ(messages[0].text, text);
        // The text tells the cases apart: only the blank-address message begins with the letter I.
        // It stays for 4000 ms, and the longer explanation of the relay stays for 6000 ms.
        EXPECT_EQ(messages[0].duration.count(), text.startsWith(u'I') ? 4000 : 6000);
        // The field keeps what was typed, spaces included, so the user can correct it.
        EXPECT_EQ(state()->streamUrlField.text(), address);
    }
    EXPECT_TRUE(players->made.empty());

    // Capitals are not the refused scheme: the player gets the address.
    state()->streamUrlField.setText(u"RTSP://192.168.1.20/cam"_qs);
    state()->initVideo();
    ASSERT_TRUE(waitUntil([&] { return !state()->isVideoLoading; }));
    ASSERT_NE(players->last(), nullptr);
    EXPECT_TRUE(players->last()->network);
    EXPECT_EQ(players->last()->source, u"rtsp://192.168.1.20/cam"_qs);
}

TEST_F(VideoSources, AnInterruptionIsReportedOnceAndReconnectOpensAgain)
{
    state()->isLiveMode = true;
    state()->streamUrlField.setText(u"http://127.0.0.1:8888/live/index.m3u8"_qs);
    state()->initVideo();
    ASSERT_TRUE(waitUntil([&] { return !state()->isVideoLoading; }));
    QPointer<FakeVideoPlayer> player = players->last();
    ASSERT_FALSE(player.isNull());
    player->breakOff(u"Stream ended"_qs);
    player->breakOff(u"Stream ended again"_qs);
    // The second break comes with a different reason, yet the count stays at one: repeats are
    // dropped per load, not by comparing texts.
    ASSERT_EQ(texts().count(interrupted), 1);
    const SnackbarMessage& message = messages.last();
    // The message has no time limit since it carries the only offer to reconnect, which would
    // vanish with it.
    EXPECT_TRUE(message.persistent());
    EXPECT_EQ(message.actionLabel, QStringLiteral("Reconnecter"));
    EXPECT_EQ(message.background, std::optional<quint32>(snackbarColors::errorRed));

    // Runs what the button would run. The wait also asks for a second player because the loading
    // flag alone could still be false from before and let the test go on too early.
    message.action();
    ASSERT_TRUE(waitUntil([&] { return !state()->isVideoLoading && players->made.size() == 2; }));
    EXPECT_TRUE(player.isNull()) << "the broken player was released";
    // A new load may report its own interruption again.
    players->last()->breakOff(u"again"_qs);
    EXPECT_EQ(texts().count(interrupted), 2);
}

TEST_F(VideoSources, AFileThatVanishesWhilePlayingIsReportedToo)
{
    FakeVideoPlayer* player = openFile();
    player->breakOff(u"Resource not found"_qs);
    // For a file the player's own reason is not shown either; the same interruption text is used
    // as for a stream.
    EXPECT_EQ(texts(), QStringList{interrupted});
    EXPECT_EQ(state()->videoController.get(), player) << "nothing is released behind the user's back";
}

TEST_F(VideoSources, YoutubeLinkLoadsThePlayerAndPollsIt)
{
    state()->isYoutubeMode = true;
    state()->youtubeUrlField.setText(u"https://youtu.be/dQw4w9WgXcQ"_qs);
    state()->initYoutube();
    FakeYoutubePlayer* player = youtube->last();
    ASSERT_NE(player, nullptr);
    // The player is given the id taken out of the short link, not the link itself. The state keeps
    // the same id.
    EXPECT_EQ(player->loadedId, u"dQw4w9WgXcQ"_qs);
    EXPECT_EQ(state()->youtubeVideoId, u"dQw4w9WgXcQ"_qs);
    // Seconds become rounded milliseconds: 12.3456 s is 12 345.6 ms and gives 12 346, where
    // cutting off would give 12 345. The length of 95.5 s gives 95 500.
    player->time = 12.3456;
    player->length = 95.5;
    ASSERT_TRUE(waitUntil([&] { return state()->youtubeDurationMs == 95'500; }));
    EXPECT_EQ(state()->youtubePositionMs, 12'346);
    EXPECT_EQ(state()->currentVideoPositionMs(), std::optional<qint64>(12'346));
    // The main screen never keeps the picture in full screen.
    Q_EMIT player->fullScreenChanged(true);
    EXPECT_EQ(player->fullScreenExits, 1);
}

TEST_F(VideoSources, ASilentYoutubeVideoIsReportedAfterFourteenTicks)
{
    state()->isYoutubeMode = true;
    state()->youtubeUrlField.setText(u"dQw4w9WgXcQ"_qs);
    state()->initYoutube();
    FakeYoutubePlayer* player = youtube->last();
    // The page answers, but the video shows neither a time nor a duration.
    player->time = 0.0;
    player->length = 0.0;
    ASSERT_TRUE(waitUntil([&] { return state()->videoNotice.has_value(); }));
    // At least 14 rather than exactly 14, since more polls may run before the wait notices the
    // banner.
    EXPECT_GE(player->timeRequests, 14);
    EXPECT_EQ(state()->videoNotice, unavailable);
    // Closing the banner brings it back while the video stays silent.
    state()->videoNotice.reset();
    EXPECT_TRUE(waitUntil([&] { return state()->videoNotice.has_value(); }));
}

TEST_F(VideoSources, AYoutubeVideoThatReportsADurationIsNeverUnavailable)
{
    state()->isYoutubeMode = true;
    state()->youtubeUrlField.setText(u"dQw4w9WgXcQ"_qs);
    state()->initYoutube();
    FakeYoutubePlayer* player = youtube->last();
    player->time = 0.0;
    player->length = 300.0;
    // Thirty requests is more than twice the limit of 14, so a count that ignored the duration
    // would have raised the banner by now. The position stays at 0 the whole time, which is how a
    // paused video looks.
    ASSERT_TRUE(waitUntil([&] { return player->timeRequests >= 30; }));
    EXPECT_FALSE(state()->videoNotice.has_value());
}

TEST_F(VideoSources, UnrecognisedYoutubeLinkChangesNothing)
{
    state()->isYoutubeMode = true;
    state()->youtubeUrlField.setText(u"dQw4w9WgXcQ"_qs);
    state()->initYoutube();
    FakeYoutubePlayer* first = youtube->last();
    // A working player is loaded first, so that the checks below can show the bad link being
    // turned down before the old player is closed or its id is replaced.
    state()->youtubeUrlField.setText(u"https://vimeo.com/12345"_qs);
    state()->initYoutube();
    EXPECT_EQ(texts().last(), u"Lien YouTube non reconnu. Colle l'URL compl\u00e8te de la vid\u00e9o."_qs);
    EXPECT_EQ(state()->youtubeController.get(), first);
    EXPECT_EQ(first->closes, 0);
    EXPECT_EQ(state()->youtubeVideoId, u"dQw4w9WgXcQ"_qs);
}

TEST_F(VideoSources, ChangingTheSourceKindReleasesNothing)
{
    FakeVideoPlayer* file = openFile();
    state()->isYoutubeMode = true;
    state()->youtubeUrlField.setText(u"dQw4w9WgXcQ"_qs);
    state()->initYoutube();
    // The file player and the YouTube player are held side by side. Opening one kind leaves the
    // other loaded, so the user can go back to it.
    EXPECT_EQ(state()->videoController.get(), file);
    EXPECT_EQ(file->releases, 0);
    // A new YouTube load closes the previous embedded player.
    QPointer<FakeYoutubePlayer> first = youtube->last();
    // Loading the same link again still makes a new player, and the old one is destroyed within
    // the call, hence no wait here.
    state()->initYoutube();
    EXPECT_TRUE(first.isNull());
}

TEST_F(VideoSources, ResetPausesTheFilePlayerAndEndPausesBoth)
{
    FakeVideoPlayer* file = openFile();
    state()->toggleVideoPlayback();
    state()->youtubeUrlField.setText(u"dQw4w9WgXcQ"_qs);
    state()->initYoutube();
    FakeYoutubePlayer* web = youtube->last();
    // Both players run at this point, so the checks that follow can tell which of them each call
    // pauses.
    web->play();
    state()->resetMatch();
    // resetMatch() stops the file player but not the embedded one. The explicit call with true
    // below is what pauses that one as well.
    EXPECT_FALSE(file->playing);
    EXPECT_TRUE(web->playing);
    EXPECT_EQ(state()->videoController.get(), file) << "the loaded players stay for the next match";
    state()->pauseVideoPlayers(true);
    EXPECT_FALSE(web->playing);
}

TEST_F(VideoSources, DisposeReleasesEveryPlayer)
{
    openFile();
    state()->youtubeUrlField.setText(u"dQw4w9WgXcQ"_qs);
    state()->initYoutube();
    QPointer<FakeYoutubePlayer> web = youtube->last();
    // Releases both kinds of player and the poll timer. A timer left behind would go on asking a
    // player that no longer exists.
    state()->dispose();
    EXPECT_EQ(state()->videoController, nullptr);
    EXPECT_TRUE(web.isNull());
    EXPECT_EQ(state()->youtubePollTimer, nullptr);
}

} // namespace

namespace {

using VideoReattachment = VideoStateTest;

// Each row puts a source into the state, takes a snapshot and restores it into the same state,
// then looks at whether a new player was made and whether the user is told that the video is
// missing.
TEST_F(VideoReattachment, RestoringAMatchOpensItsSourceAgain)
{
    // The file has to be opened for Qt to create it and give it a real name. It lives until the
    // end of the test, so its path still exists when the row that uses it runs.
    QTemporaryFile existing(fixture.dataDir.path() + u"/match_XXXXXX.mp4"_qs);
    ASSERT_TRUE(existing.open());
    // Only the path is built and no file is created, which stands for a video moved or deleted
    // since the match was saved.
    const QString missing = fixture.dataDir.path() + u"/gone.mp4"_qs;
    struct Case {
        const char* name;
        bool live;
        bool youtube;
        QString stream;
        std::optional<QString> file;
        std::optional<QString> openedSource; // what a new player was made for, if any
        bool notice;
    };
    // The stream row expects its address trimmed. A blank stream opens nothing and gives no
    // notice, while a missing file does give one because the match once had a video there.
    const Case cases[] = {
        {"stream", true, false, u" http://10.0.0.2/live.m3u8 "_qs, std::nullopt, u"http://10.0.0.2/live.m3u8"_qs, false},
        {"blank stream", true, false, u"  "_qs, std::nullopt, std::nullopt, false},
        {"existing file", false, false, QString(), existing.fileName(), existing.fileName(), false},
        {"moved file", false, false, QString(), missing, std::nullopt, true},
        {"youtube", false, true, QString(), std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state()->isMatchStarted = true;
        state()->isLiveMode = c.live;
        state()->isYoutubeMode = c.youtube;
        state()->streamUrlField.setText(c.stream);
        // The link is filled in for every row, so a row without the YouTube flag also shows that
        // the link alone decides nothing.
        state()->youtubeUrlField.setText(u"https://youtu.be/dQw4w9WgXcQ"_qs);
        state()->lastLocalVideoPath = c.file;
        const json::bj::value snapshot(state()->buildSnapshot());
        // The factory keeps the players of earlier rows, so each row compares with its own
        // starting count and not with zero.
        const size_t before = players->made.size();
        state()->restoreSnapshot(snapshot);
        ASSERT_TRUE(waitUntil([&] { return !state()->isVideoLoading; }));
        if (c.openedSource) {
            ASSERT_EQ(players->made.size(), before + 1);
            EXPECT_EQ(players->last()->source, *c.openedSource);
            EXPECT_EQ(state()->videoController.get(), players->last());
        } else {
            EXPECT_EQ(players->made.size(), before);
        }
        EXPECT_EQ(state()->videoNotice.has_value(), c.notice);
        EXPECT_EQ(state()->youtubeController, nullptr) << "a restored YouTube link starts no player";
    }
}

// A player handed a FIFO waits on the screen's thread for a writer that never comes: whatever
// names one (a reopened match, a stream address, a pick, an association) is refused before any
// player is made, with the failed-load message, and changes nothing.
TEST_F(VideoReattachment, AFifoNamedAsTheVideoIsRefusedBeforeAnyPlayerIsMade)
{
    // The FIFO has an ordinary .mp4 name, so neither the name nor a plain test for existence gives
    // it away. The kind of file has to be looked at.
    FifoWatchdog fifo(fixture.dataDir.path() + u"/match.mp4"_qs);
    ASSERT_TRUE(fifo.made());
    const QString refused = loadFailedPrefix + u"ce chemin ne d\u00e9signe pas un fichier vid\u00e9o."_qs;
    // Shared check for the four ways in. It takes the number of players made so far, since a
    // refusal must not add one. The assertion on the message list comes before last(), which needs
    // a list that is not empty.
    auto refusedWithoutPlayer = [&](size_t playersBefore) {
        EXPECT_TRUE(waitUntil([&] { return !state()->isVideoLoading; }));
        EXPECT_EQ(players->made.size(), playersBefore);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(messages.last().text, refused);
        EXPECT_EQ(messages.last().background, snackbarColors::errorRed);
    };

    // A saved match reopened from the library.
    state()->isMatchStarted = true;
    state()->database = {MatchEvent{.timestamp = std::chrono::milliseconds(1000), .team = u"HOME"_qs}};
    state()->lastLocalVideoPath = fifo.path();
    ASSERT_TRUE(state()->saveMatchToLibrary(std::nullopt).has_value());
    const QList<SavedMatchRecord> records = state()->listSavedMatches();
    ASSERT_EQ(records.size(), 1);
    // The state is emptied between saving and reopening, so the event and the path checked below
    // can only come from the saved record.
    state()->resetMatch();
    state()->reopenSavedMatch(records[0], false);
    refusedWithoutPlayer(0);
    // The match itself is restored in spite of the refusal, and it keeps the path it was saved
    // with.
    EXPECT_EQ(state()->database.size(), 1);
    EXPECT_EQ(state()->lastLocalVideoPath, fifo.path());

    // A live address naming it.
    messages.clear();
    state()->isLiveMode = true;
    // The same path written as a file URL. The check therefore has to turn a local address back
    // into a path before it looks at the file.
    state()->streamUrlField.setText(QUrl::fromLocalFile(fifo.path()).toString());
    state()->restoreSnapshot(json::bj::value(state()->buildSnapshot()));
    refusedWithoutPlayer(0);

    // Picked while a video plays: it goes on playing.
    state()->isLiveMode = false;
    // This ordinary file makes the first player of the test, which is why the two checks after it
    // expect a count of 1.
    FakeVideoPlayer* playing = openFile(u"/videos/j5.mp4"_qs);
    ASSERT_NE(playing, nullptr);
    state()->toggleVideoPlayback();
    messages.clear();
    picker->answers.push_back(fifo.path());
    state()->initVideo();
    // The refusal comes before the running player is released, so it stays in place and goes on
    // playing, and the path remembered for the match is still its own.
    refusedWithoutPlayer(1);
    EXPECT_EQ(state()->videoController.get(), playing);
    EXPECT_TRUE(playing->playing);
    EXPECT_EQ(state()->lastLocalVideoPath, u"/videos/j5.mp4"_qs);

    // Associated: the match keeps its video and its offset.
    messages.clear();
    // Source 0 is a file, and 30 is the new offset. The offset must not be stored before the file
    // is accepted, or the events would shift against the old video; it therefore stays at 0.
    state()->applyAssociatedVideo(fifo.path(), 0, 30, QString());
    refusedWithoutPlayer(1);
    EXPECT_EQ(state()->lastLocalVideoPath, u"/videos/j5.mp4"_qs);
    EXPECT_EQ(state()->videoOffsetSeconds, 0);
    // The watchdog is stopped after the last of the four attempts, and its result is read only
    // then.
    fifo.stop();
    EXPECT_FALSE(fifo.fired());
}

// Reopening a match from the library starts its YouTube player, while restoring a snapshot, in the
// first test of this group, starts none.
TEST_F(VideoReattachment, ReopeningASavedYoutubeMatchStartsItsPlayer)
{
    state()->isMatchStarted = true;
    state()->isYoutubeMode = true;
    state()->youtubeUrlField.setText(u"https://www.youtube.com/watch?v=dQw4w9WgXcQ"_qs);
    state()->database = {MatchEvent{.timestamp = std::chrono::milliseconds(1000), .team = u"HOME"_qs}};
    const std::optional<QString> id = state()->saveMatchToLibrary(std::nullopt);
    ASSERT_TRUE(id.has_value());
    const QList<SavedMatchRecord> records = state()->listSavedMatches();
    ASSERT_EQ(records.size(), 1);
    // Resetting first means that the id loaded below has to come from the saved record.
    state()->resetMatch();
    state()->reopenSavedMatch(records[0], false);
    ASSERT_NE(youtube->last(), nullptr);
    EXPECT_EQ(youtube->last()->loadedId, u"dQw4w9WgXcQ"_qs);
    EXPECT_EQ(state()->youtubeController.get(), youtube->last());
}

} // namespace
