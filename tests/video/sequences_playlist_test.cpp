// Sequence playlists over a fake file player (one colour per second) and a fake audio player:
// exact clip bounds, the strokes appearing on the painted frame at their moment, the voice note.

#include "fakes/fake_audio.h"
#include "video/playlist_test_support.h"
#include "video/sequences_screens.h"
#include "video/video_progress_bar.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

// A grey no second of the fake picture shows.
constexpr quint32 strokeGrey = 0xFF808080;

DrawStroke stroke(double y, std::optional<qint64> revealAtMs, std::optional<qint64> visibleForMs)
{
    return DrawStroke{.type = QStringLiteral("freehand"),
                      .points = {QPointF(0.1, y), QPointF(0.9, y)},
                      .colorValue = strokeGrey,
                      .revealAtMs = revealAtMs,
                      .visibleForMs = visibleForMs};
}

bool isStroke(const QColor& pixel)
{
    return std::abs(pixel.red() - 128) < 12 && std::abs(pixel.green() - 128) < 12 && std::abs(pixel.blue() - 128) < 12;
}

class SequencesPlaylist : public PlaylistStateTest {
protected:
    void SetUp() override
    {
        PlaylistStateTest::SetUp();
        audio = FakeAudio::install();
        player = openFile();
        ASSERT_TRUE(player && player->initialized);
        player->duration = 120000;
    }

    SequencesScreen* screen() const { return page<SequencesScreen>(); }

    ::testing::AssertionResult clipStarted(int index, qint64 startMs)
    {
        if (waitUntil([&] {
                return screen() && screen()->currentIndex() == index && !player->seeks.isEmpty()
                       && player->seeks.last() == startMs && player->playing && screen()->isPolling();
            }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "clip " << index << " did not start at " << startMs;
    }

    // Moves the player and waits for a poll to have read it.
    void playTo(qint64 positionMs)
    {
        PlaylistStateTest::playTo(player, positionMs);
        const qint64 elapsed = positionMs - screen()->current().startMs;
        ASSERT_TRUE(waitUntil([&] { return screen()->elapsedInClipMs() == elapsed; }, 2000)) << positionMs;
    }

    std::shared_ptr<FakeAudio> audio;
    FakeVideoPlayer* player = nullptr;
};

TEST_F(SequencesPlaylist, EachSequenceFromItsExactStartToItsExactEndWithItsStrokesOnTime)
{
    const VideoSequence attack{.id = QStringLiteral("seq_1"), .label = QStringLiteral("Attaque plac\u00e9e"),
                               .note = QStringLiteral("Bloc haut"), .startMs = 62000, .endMs = 75500,
                               .strokes = {stroke(0.5, 4000, 2000), stroke(0.3, std::nullopt, std::nullopt)}};
    const VideoSequence defence{.id = QStringLiteral("seq_2"), .label = QStringLiteral("D\u00e9fense"), .startMs = 80000,
                                .endMs = 84000};
    state()->playSequences({attack, defence});
    ASSERT_NE(page<NativeSequencesScreen>(), nullptr);
    ASSERT_TRUE(clipStarted(0, 62000));
    EXPECT_EQ(screen()->titleLabel()->text(), QStringLiteral("Attaque plac\u00e9e"));
    EXPECT_EQ(screen()->subtitleLabel()->text(), QStringLiteral("Bloc haut \u00b7 S\u00e9quence 1 / 2"));
    EXPECT_FALSE(screen()->voiceButton()->isVisible());
    EXPECT_EQ(screen()->progressBar()->playedColor(), argb(0xFFFFC107));
    EXPECT_EQ(screen()->elapsedInClipMs(), 0);
    EXPECT_TRUE(screen()->strokeLayer()->isVisible());

    // The timed stroke shows from 4000 to 6000 ms into the clip, both ends included; the
    // untimed one all along.
    struct Moment {
        qint64 elapsed;
        bool timedShown;
    };
    for (const Moment& moment : {Moment{3999, false}, Moment{4000, true}, Moment{6000, true}, Moment{6001, false}}) {
        playTo(62000 + moment.elapsed);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(isStroke(pictureAt(0.5, 0.5)), moment.timedShown) << moment.elapsed;
        EXPECT_TRUE(isStroke(pictureAt(0.5, 0.3))) << moment.elapsed;
        // Beneath the strokes, the picture of that moment.
        EXPECT_TRUE(shows(62000 + moment.elapsed, 0.5, 0.8));
    }

    // Ends at the first poll that reads 75 500 ms.
    PlaylistStateTest::playTo(player, 75499);
    twoPolls();
    EXPECT_EQ(screen()->currentIndex(), 0);
    PlaylistStateTest::playTo(player, 75500);
    ASSERT_TRUE(clipStarted(1, 80000));
    // No note: the counter begins the line; no strokes: no layer.
    EXPECT_EQ(screen()->subtitleLabel()->text(), QStringLiteral("S\u00e9quence 2 / 2"));
    EXPECT_FALSE(screen()->strokeLayer()->isVisible());
    EXPECT_TRUE(shows(80000, 0.5, 0.5));

    PlaylistStateTest::playTo(player, 84000);
    ASSERT_TRUE(waitUntil([&] { return screen()->isPaused() && !player->playing; }));
    EXPECT_TRUE(shows(84000));
    EXPECT_TRUE(state()->sequences.isEmpty());
}

TEST_F(SequencesPlaylist, TheVoiceNotePlaysOnDemandAndStopsWhenAClipStarts)
{
    VideoSequence first{.id = QStringLiteral("seq_1"), .label = QStringLiteral("Transition"), .startMs = 1000,
                        .endMs = 9000, .audioNotePath = QStringLiteral("/notes/one.m4a")};
    VideoSequence second = first;
    second.id = QStringLiteral("seq_2");
    second.startMs = 20000;
    second.endMs = 25000;
    state()->playSequences({first, second});
    ASSERT_TRUE(clipStarted(0, 1000));
    IconButton* voice = screen()->voiceButton();
    ASSERT_TRUE(voice->isVisible());
    EXPECT_EQ(voice->toolTip(), QStringLiteral("\u00c9couter la note vocale"));

    voice->click();
    ASSERT_TRUE(waitUntil([&] { return screen()->isVoicePlaying(); }));
    EXPECT_EQ(audio->log.played, QStringList{QStringLiteral("/notes/one.m4a")});
    EXPECT_EQ(voice->toolTip(), QStringLiteral("Arr\u00eater la note vocale"));
    EXPECT_EQ(voice->iconName(), QStringLiteral("stop_circle"));
    // The video goes on meanwhile, and a pause leaves the note alone.
    EXPECT_TRUE(player->playing);
    screen()->togglePause();
    EXPECT_TRUE(screen()->isVoicePlaying());
    screen()->togglePause();

    // The next clip stops the note first.
    screen()->nextButton()->click();
    ASSERT_TRUE(clipStarted(1, 20000));
    EXPECT_FALSE(screen()->isVoicePlaying());
    EXPECT_EQ(voice->toolTip(), QStringLiteral("\u00c9couter la note vocale"));

    // A note that plays to its end gives the button back.
    voice->click();
    ASSERT_TRUE(waitUntil([&] { return screen()->isVoicePlaying(); }));
    ASSERT_EQ(audio->log.playersCreated, 1);
    // The fake player has no end of its own: its signal is sent for it.
    ASSERT_NE(screen()->voicePlayer(), nullptr);
    Q_EMIT screen()->voicePlayer()->completed();
    EXPECT_FALSE(screen()->isVoicePlaying());
    EXPECT_EQ(voice->iconName(), QStringLiteral("play_circle_outline"));
    EXPECT_EQ(audio->log.playersReleased, 0);

    QPointer<PlaylistScreen> guard(screen());
    screen()->closeButton()->click();
    ASSERT_TRUE(waitUntil([&] { return guard.isNull(); }));
    EXPECT_EQ(audio->log.playersReleased, 1);
}

} // namespace
