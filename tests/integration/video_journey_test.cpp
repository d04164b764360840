/*
 * Covers attaching a video to a match kept in the library. One test saves a match, resets the
 * state and goes through the library to the dialog, then checks that the event received a video
 * position. The other starts from a record that cannot be reopened and checks that the user gets a
 * message instead of the dialog.
 */
#include "fakes/fake_media.h"
#include "journey_fixture.h"
#include "library/match_library.h"
#include "library/saved_matches_screen.h"
#include "video/associate_video_dialog.h"

using namespace kelvoran;
using namespace kelvoran::testing;

class VideoJourney : public JourneyTest {};

TEST_F(VideoJourney, AssociatingFromTheLibraryReopensTheMatchAndAsks)
{
    // The fake factory is kept by reference so the test can later ask which player it made last.
    auto& players = services.add<VideoPlayerFactory>(std::make_shared<FakeVideoPlayerFactory>());
    setupAndLaunch();
    clickPlayPause();
    recordHomeGoal();
    state().saveCurrentMatchToLibrary(true);
    // Clearing the live match after saving means the one found further down must have come from
    // the library.
    state().resetMatch();
    ASSERT_FALSE(state().isMatchStarted);

    state().openSavedMatches();
    SavedMatchesScreen* library = nullptr;
    // The page is assigned inside the condition, so the pointer is set as soon as the wait
    // succeeds.
    ASSERT_TRUE(waitUntil([&] { return (library = navigator->findChild<SavedMatchesScreen*>()) != nullptr; }));
    ASSERT_EQ(library->matches().size(), 1);
    library->onAssociateVideo(library->matches().first());

    auto* dialog = qobject_cast<AssociateVideoDialog*>(waitForDialog(QStringLiteral("Associer une vid\u00e9o")));
    ASSERT_NE(dialog, nullptr);
    // The match is already open while the dialog is still waiting for its answer.
    EXPECT_TRUE(state().isMatchStarted);
    ASSERT_EQ(state().database.size(), 1);
    ASSERT_TRUE(clickButton(dialog, QStringLiteral("Live")));
    dialog->linkField()->setText(QStringLiteral("http://127.0.0.1:8888/live/index.m3u8"));
    dialog->offsetField()->setText(QStringLiteral("30"));
    ASSERT_TRUE(clickButton(dialog, QStringLiteral("Associer")));
    ASSERT_TRUE(waitUntil([&] { return state().videoController && !state().isVideoLoading; }));
    EXPECT_TRUE(players.last()->network);
    // The position is the offset typed in the dialog, 30 s, plus the wall-clock time from the
    // match start to the event. An event captured 12 s after the start would get 30 000 + 12 000 =
    // 42 000 ms.
    EXPECT_EQ(state().database[0].videoPositionMs,
              std::optional<qint64>(30'000 + (*state().database[0].capturedAt - *state().matchStartWallClockMs)));
    EXPECT_TRUE(snackbars.contains(QStringLiteral("Vid\u00e9o associ\u00e9e et actions recal\u00e9es.")));
}

TEST_F(VideoJourney, AssociatingFromTheLibraryARecordThatCannotBeReopenedIsRefused)
{
    // Lists the record as a match, but lacks what a reopening needs.
    MatchLibrary(*state().appDataDirectory)
        .writeRecord(u"match_9"_qs, SavedMatchRecord::fromBytes(R"({"savedMatchId":"match_9","homeName":"Mervaux",
                                                                   "database":[]})")->object());
    state().openSavedMatches();
    SavedMatchesScreen* library = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (library = navigator->findChild<SavedMatchesScreen*>()) != nullptr; }));
    // Having an id, a home name and an empty event list is enough for the record to be listed, so
    // the refusal is met only on opening it.
    ASSERT_EQ(library->matches().size(), 1);
    tapRow(library->list(), 0);
    // The record holds no away name, so the title shows the general word for an opponent in its
    // place.
    AppDialog* sheet = waitForDialog(u"MERVAUX \u2013 Adversaire"_qs);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(clickButton(sheet, u"Associer une vid\u00e9o"_qs));

    const QString refused = u"Ce match ne peut pas \u00eatre ouvert : son fichier est illisible."_qs;
    ASSERT_TRUE(waitUntil([&] { return snackbars.contains(refused); }));
    // The dialog would come one frame later.
    QTest::qWait(100);
    EXPECT_TRUE(AppDialog::openDialogs().isEmpty()) << openDialogTitles().toStdString();
    // A refusal must leave nothing half open: no match started, and the main screen on top again
    // instead of the library.
    EXPECT_FALSE(state().isMatchStarted);
    EXPECT_EQ(navigator->top(), screen);
    EXPECT_FALSE(snackbars.contains(u"Vid\u00e9o associ\u00e9e et actions recal\u00e9es."_qs));
}
