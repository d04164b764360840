/*
 * Exercises the match state's video behaviour against fake players: stepping, jumping to events,
 * rewinding, stamping recorded moments, anchoring events to video positions and attaching a source
 * to a match. A test puts the state in file or YouTube mode, sets the fake's position or time by
 * hand, calls the state, then reads back the seeks the fake recorded, its playing flag, the events
 * in the database and the messages shown. File positions are whole milliseconds, while the YouTube
 * fake works in seconds as doubles. Autosave is checked by flushing it and looking for its file.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "library/match_library.h"
#include "video_test_support.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

namespace {

// Without a position the event has no place in the video, so a jump falls back on its match time.
// Two calls with the same arguments give events that compare equal, which the anchor tests use to
// tell a stored event from a lookalike.
MatchEvent event(std::chrono::milliseconds at, std::optional<qint64> position = std::nullopt)
{
    MatchEvent e;
    e.timestamp = at;
    e.team = u"HOME"_qs;
    e.playerNumber = 7;
    e.actionTitle = u"\U0001F7E2 But"_qs;
    e.videoPositionMs = position;
    return e;
}

using VideoPlayback = VideoStateTest;

TEST_F(VideoPlayback, ArrowKeysStepTheFileOnKeyDownOnly)
{
    state()->isMatchStarted = true;
    FakeVideoPlayer* player = openFile();
    player->position = 30'000;
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool autoRepeat;
        QEvent::Type type;
        std::optional<qint64> seek;
    };
    // From 30'000 a plain arrow moves 1 s, Shift moves 5 s and Alt moves 100 ms; with both held,
    // Alt wins and the target is 30'100. A row without a seek must also be reported as unhandled.
    const Case cases[] = {
        {Qt::Key_Right, Qt::NoModifier, false, QEvent::KeyPress, 31'000},
        {Qt::Key_Left, Qt::ShiftModifier, false, QEvent::KeyPress, 25'000},
        {Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier, false, QEvent::KeyPress, 30'100},
        {Qt::Key_Right, Qt::NoModifier, true, QEvent::KeyPress, std::nullopt},   // held key
        {Qt::Key_Right, Qt::NoModifier, false, QEvent::KeyRelease, std::nullopt},
        {Qt::Key_Up, Qt::NoModifier, false, QEvent::KeyPress, std::nullopt},
    };
    for (const Case& c : cases) {
        // Position and recorded seeks are reset per row, so a row's target doesn't depend on the
        // one before it.
        player->position = 30'000;
        player->seeks.clear();
        const bool handled = pressKey(c.key, c.modifiers, c.autoRepeat, c.type);
        EXPECT_EQ(handled, c.seek.has_value()) << c.key;
        if (c.seek)
            EXPECT_EQ(player->seeks, QList<qint64>{*c.seek}) << c.key;
        else
            EXPECT_TRUE(player->seeks.isEmpty()) << c.key;
    }
}

// The conditions are met one at a time: first nothing, then a started match without a video, then
// a video without a started match. Either one missing leaves the key unhandled.
TEST_F(VideoPlayback, ArrowKeysNeedAStartedMatchAndASeekableVideo)
{
    EXPECT_FALSE(pressKey(Qt::Key_Right)); // no match, no video
    state()->isMatchStarted = true;
    EXPECT_FALSE(pressKey(Qt::Key_Right)); // no video
    FakeVideoPlayer* player = openFile();
    state()->isMatchStarted = false;
    EXPECT_FALSE(pressKey(Qt::Key_Right));
    EXPECT_TRUE(player->seeks.isEmpty());
}

TEST_F(VideoPlayback, SteppingStaysWithinTheFile)
{
    FakeVideoPlayer* player = openFile();
    // With a 60'000 ms file, 400 - 1000 gives -600 and is held at 0, and 59'500 + 1000 gives
    // 60'500 and is held at 60'000.
    player->duration = 60'000;
    player->position = 400;
    state()->stepVideo(-1000);
    player->position = 59'500;
    state()->stepVideo(1000);
    EXPECT_EQ(player->seeks, (QList<qint64>{0, 60'000}));
    // Stepping moves the position without touching the play state, unlike jumping to an event,
    // which starts playback.
    player->playing = false;
    state()->stepVideo(1000);
    EXPECT_FALSE(player->playing) << "a paused video stays paused";
}

TEST_F(VideoPlayback, SteppingYoutubeAsksThePlayerAndHasNoUpperBound)
{
    state()->isYoutubeMode = true;
    state()->youtubeUrlField.setText(u"dQw4w9WgXcQ"_qs);
    state()->initYoutube();
    FakeYoutubePlayer* web = youtube->last();
    // The length is set below the first target on purpose: 119 + 5 asks for 124 s although the
    // video has 120, and the seek goes out uncut. The lower bound still holds, as 2 - 5 becomes 0.
    web->length = 120.0;
    web->time = 119.0;
    state()->stepVideo(5000);
    web->time = 2.0;
    state()->stepVideo(-5000);
    // The seeks are awaited because a step first has to ask the web player for its time. The first
    // step still works from 119, although the time is changed to 2 before this wait.
    ASSERT_TRUE(waitUntil([&] { return web->seeks.size() == 2; }));
    EXPECT_DOUBLE_EQ(web->seeks[0], 124.0);
    EXPECT_DOUBLE_EQ(web->seeks[1], 0.0);
}

TEST_F(VideoPlayback, JumpingToAnEventStartsAStoppedFileAndClock)
{
    FakeVideoPlayer* player = openFile();
    ASSERT_FALSE(state()->isClockRunning);
    // A jump lands five seconds before the event, so 3 s gives -2 s and is held at the start of
    // the file.
    state()->seekToEvent(event(3s));
    EXPECT_EQ(player->seeks, QList<qint64>{0});
    EXPECT_TRUE(player->playing);
    EXPECT_TRUE(state()->isClockRunning);
    // Already running: nothing is toggled back.
    state()->seekToEvent(event(90s, 65'000));
    // The stored video position takes precedence over the match time: 65'000 - 5'000 is 60'000,
    // whereas the 90 s timestamp would have given 85'000.
    EXPECT_EQ(player->seeks.last(), 60'000);
    EXPECT_TRUE(player->playing);
    EXPECT_TRUE(state()->isClockRunning);
}

TEST_F(VideoPlayback, JumpingToAnEventOnYoutubeLeavesTheClock)
{
    state()->isYoutubeMode = true;
    state()->youtubeUrlField.setText(u"dQw4w9WgXcQ"_qs);
    state()->initYoutube();
    FakeYoutubePlayer* web = youtube->last();
    state()->seekToEvent(event(3s));
    // 47'500 ms less the five-second lead is 42'500 ms, handed to the web player as 42.5 s. The
    // match time of 0 s plays no part once a position is stored.
    state()->seekToEvent(event(0s, 47'500));
    EXPECT_EQ(web->seeks, (QList<double>{0.0, 42.5}));
    EXPECT_TRUE(web->playing);
    EXPECT_FALSE(state()->isClockRunning);
}

// With no source loaded the jump ends in a message, and the clock must stay stopped, since there
// is no playback for it to follow.
TEST_F(VideoPlayback, JumpingWithoutVideoSaysSo)
{
    state()->seekToEvent(event(3s));
    EXPECT_EQ(texts(), QStringList{u"Aucune vid\u00e9o charg\u00e9e pour ce match."_qs});
    EXPECT_FALSE(state()->isClockRunning);
}

TEST_F(VideoPlayback, RewindAndToggle)
{
    FakeVideoPlayer* player = openFile();
    // Ten seconds back from 4'000 would be negative and is held at 0; from 25'000 it gives 15'000.
    player->position = 4'000;
    state()->rewindVideo10s();
    player->position = 25'000;
    state()->rewindVideo10s();
    EXPECT_EQ(player->seeks, (QList<qint64>{0, 15'000}));
    state()->toggleVideoPlayback();
    EXPECT_TRUE(player->playing);
    state()->toggleVideoPlayback();
    EXPECT_FALSE(player->playing);
}

TEST_F(VideoPlayback, RecordedMomentsCarryTheVideoPosition)
{
    state()->isMatchStarted = true;
    FakeVideoPlayer* player = openFile();
    // The player is moved between the two triggers, so the stored positions show that each moment
    // takes the position at its own call and that the later one leaves the earlier one alone.
    player->position = 42'317;
    state()->triggerTimeOut(true);
    player->position = 50'000;
    state()->triggerHalfTime();
    ASSERT_EQ(state()->database.size(), 2);
    EXPECT_EQ(state()->database[0].videoPositionMs, std::optional<qint64>(42'317));
    EXPECT_EQ(state()->database[1].videoPositionMs, std::optional<qint64>(50'000));
}

// ---- Synchronisation through the state -----------------------------------------------------

TEST_F(VideoPlayback, AnchorsFindTheStoredEventFromACopy)
{
    state()->isMatchStarted = true;
    state()->videoOffsetSeconds = 30;
    state()->database = {event(60s, 1), event(600s, 2), event(1200s, 3)};
    // Equal in value to the stored event but created separately. If lookup went by equality, the
    // three calls below would change the stored event.
    const MatchEvent stranger = event(600s, 2);
    ASSERT_EQ(state()->database[1], stranger);

    // An equal event that never was in the list changes nothing and writes nothing.
    state()->setVideoSyncAnchor(stranger, 700'000);
    state()->clearVideoSyncAnchor(stranger);
    state()->adjustEventTime(stranger, 10s, 5);
    // Flushing writes out a pending autosave at once, so the absence of the file afterwards shows
    // that none of the three calls had scheduled one.
    state()->flushAutosave();
    EXPECT_FALSE(QFile::exists(state()->autosaveFile()));
    EXPECT_EQ(state()->database[1], stranger);

    // A copy of the stored event, as views hand it, finds it.
    const MatchEvent copy = state()->database[1];
    // Match time 600 s pinned at 700'000 ms means the video runs 100'000 ms ahead of the match,
    // replacing the 30 s offset for the other events: 60 s goes to 160'000 and 1200 s to
    // 1'300'000.
    state()->setVideoSyncAnchor(copy, 700'000);
    state()->flushAutosave();
    EXPECT_TRUE(QFile::exists(state()->autosaveFile()));
    EXPECT_TRUE(state()->database[1].videoSyncAnchor);
    QList<std::optional<qint64>> positions;
    for (const MatchEvent& e : state()->database)
        positions.append(e.videoPositionMs);
    EXPECT_EQ(positions, (QList<std::optional<qint64>>{160'000, 700'000, 1'300'000}));

    // Clearing the only anchor puts every event back at offset plus match time; the copy
    // taken before the anchor still names the event.
    state()->clearVideoSyncAnchor(copy);
    // The list is reused, so the positions gathered under the anchor have to go first. With the 30
    // s offset back in force, 60 s gives 90'000 and 600 s gives 630'000.
    positions.clear();
    for (const MatchEvent& e : state()->database)
        positions.append(e.videoPositionMs);
    EXPECT_EQ(positions, (QList<std::optional<qint64>>{90'000, 630'000, 1'230'000}));
    EXPECT_FALSE(state()->database[1].videoSyncAnchor);
}

TEST_F(VideoPlayback, AdjustingAnAnchorMovesOnlyThatEvent)
{
    state()->isMatchStarted = true;
    state()->database = {event(60s, 1), event(600s, 2)};
    state()->setVideoSyncAnchor(state()->database[1], 700'000);
    // Read after the anchor is set, because anchoring has already retimed this event to 160'000.
    // If the adjustment below spread too, the shift would grow to 110'000 and this event would
    // move to 170'000.
    const std::optional<qint64> before = state()->database[0].videoPositionMs;
    state()->adjustEventTime(state()->database[1], 610s, 720'000);
    EXPECT_EQ(state()->database[1].timestamp, 610s);
    EXPECT_EQ(state()->database[1].videoPositionMs, std::optional<qint64>(720'000));
    EXPECT_TRUE(state()->database[1].videoSyncAnchor);
    EXPECT_EQ(state()->database[0].videoPositionMs, before);
    // A position left out keeps the old one.
    state()->adjustEventTime(state()->database[1], 620s, std::nullopt);
    EXPECT_EQ(state()->database[1].videoPositionMs, std::optional<qint64>(720'000));
}

TEST_F(VideoPlayback, ThePinAnchorsAtThePlayerPosition)
{
    state()->isMatchStarted = true;
    state()->database = {event(60s, 1), event(120s, 2)};
    FakeVideoPlayer* player = openFile();
    // Pinning 120 s at 95'000 gives a shift of -25'000, so the event at 60 s moves to 35'000: the
    // video may start after the match clock does.
    player->position = 95'000;
    state()->anchorEventToCurrentVideoPosition(state()->database[1]);
    EXPECT_TRUE(state()->database[1].videoSyncAnchor);
    EXPECT_EQ(state()->database[1].videoPositionMs, std::optional<qint64>(95'000));
    EXPECT_EQ(state()->database[0].videoPositionMs, std::optional<qint64>(35'000));
    EXPECT_EQ(texts().last(), u"Rep\u00e8re vid\u00e9o confirm\u00e9 sur cette action."_qs);
}

// ---- Association ---------------------------------------------------------------------------

TEST_F(VideoPlayback, AssociatingRetimesSavesAndStartsTheSource)
{
    state()->isMatchStarted = true;
    state()->isLiveMode = true;
    state()->streamUrlField.setText(u"http://old/live.m3u8"_qs);
    state()->youtubeUrlField.setText(u"https://youtu.be/dQw4w9WgXcQ"_qs);
    // Wall-clock mode; the confirmed event has no capture time, so it pins nothing but stays.
    state()->matchStartWallClockMs = 1'765'000'000'000;
    // Both events start with positions that a plain offset would not give, so a kept value can be
    // told from a recomputed one. The first is given a capture time 60'000 ms after the start
    // below, and with the 15 s offset it must end at 75'000.
    state()->database = {event(60s, 61'234), event(120s, 999'000)};
    state()->database.edit([&](QList<MatchEvent>& events) { events[0].capturedAt = 1'765'000'000'000 + 60'000; });
    state()->database.edit([&](QList<MatchEvent>& events) { events[1].videoSyncAnchor = true; });
    // Set before the association, as the player it starts must already be due to fail; the message
    // order checked at the end depends on that.
    players->init = FakeVideoPlayer::Init::Fail;

    state()->applyAssociatedVideo(u"/videos/j5.mp4"_qs, 0, 15, u""_qs);
    EXPECT_FALSE(state()->isLiveMode);
    EXPECT_FALSE(state()->isYoutubeMode);
    EXPECT_EQ(state()->lastLocalVideoPath, u"/videos/j5.mp4"_qs);
    EXPECT_EQ(state()->streamUrlField.text(), u"http://old/live.m3u8"_qs) << "the other source's texts stay";
    EXPECT_EQ(state()->videoOffsetSeconds, 15);
    EXPECT_EQ(state()->database[0].videoPositionMs, std::optional<qint64>(75'000));
    EXPECT_EQ(state()->database[1].videoPositionMs, std::optional<qint64>(999'000));
    ASSERT_TRUE(state()->savedMatchId.has_value()) << "saved silently into the library";
    state()->flushAutosave();
    EXPECT_TRUE(QFile::exists(state()->autosaveFile()));
    EXPECT_TRUE(state()->isVideoLoading) << "started, not awaited";
    EXPECT_EQ(players->last()->source, u"/videos/j5.mp4"_qs);

    // The association is told even when the video then fails to load.
    ASSERT_TRUE(waitUntil([&] { return !state()->isVideoLoading; }));
    // Two messages in this order: success belongs to the association, which is complete by then,
    // and the load error follows without undoing it.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].text, u"Vid\u00e9o associ\u00e9e et actions recal\u00e9es."_qs);
    EXPECT_EQ(messages[0].duration, 3s);
    EXPECT_TRUE(messages[1].text.startsWith(u"\u274C Impossible de charger la vid\u00e9o : "_qs));
}

TEST_F(VideoPlayback, AssociatingYoutubeLoadsTheLink)
{
    state()->isMatchStarted = true;
    // Here the source is chosen by 2, where the file test passes 0, and no path is given. A
    // negative offset is stored as it is, and the player receives the id taken from the link while
    // the field keeps the full link.
    state()->applyAssociatedVideo(std::nullopt, 2, -20, u"https://www.youtube.com/watch?v=dQw4w9WgXcQ"_qs);
    EXPECT_TRUE(state()->isYoutubeMode);
    EXPECT_EQ(state()->youtubeUrlField.text(), u"https://www.youtube.com/watch?v=dQw4w9WgXcQ"_qs);
    ASSERT_NE(youtube->last(), nullptr);
    EXPECT_EQ(youtube->last()->loadedId, u"dQw4w9WgXcQ"_qs);
    EXPECT_EQ(state()->videoOffsetSeconds, -20);
}

} // namespace
