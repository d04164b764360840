// Pictures of the screens built on card lists, for a person to look at: the live screen with a
// long history and the library. Written only when KELVORAN_SHOTS_DIR names a folder; otherwise
// the tests are skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>

#include "app_theme.h"
#include "library/match_library.h"
#include "library/saved_matches_screen.h"
#include "match/action_keys.h"
#include "recording/main_screen_fixture.h"
#include "recording/recording_test_support.h"
#include "support/screenshots.h"

using namespace kelvoran;
using namespace kelvoran::testing;
using namespace std::chrono_literals;

namespace {

// Puts a check for the output folder and the application theme in front of the main screen
// fixture.
class ListScreenshots : public MainScreenTest {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp at once, so neither the theme nor the base fixture is set
        // up, and the test body does not run.
        if (shotsDir().isEmpty())
            GTEST_SKIP() << "KELVORAN_SHOTS_DIR is not set";
        // The theme comes before the base setup, so whatever that builds starts out with it.
        AppTheme::apply(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        MainScreenTest::SetUp();
    }
};

} // namespace

TEST_F(ListScreenshots, LiveScreenWithALongHistory)
{
    state().homeNameField.setText(u"QJX Mervaux"_qs);
    state().awayNameField.setText(u"HBC Nantes Atlantique"_qs);
    state().homeRoster = {1, 4, 7, 9, 10, 11, 14, 16};
    state().awayRoster = {3, 5, 12};
    // The loop below takes titles by index. It needs exactly seven of them, with the time-out at
    // index 4.
    const QString titles[] = {
        u"🟢 But (Aile D) · Contre-attaque · Cage: Haut G · GB 12"_qs,
        u"🔴 Tir Raté (Arrière G) · Attaque placée"_qs,
        u"⚠️ Perte de Balle (Jeu passif)"_qs,
        u"🛡️ Arrêt Gardien (Tir 6m) · Cage: Bas D"_qs,
        keys::timeOut,
        u"⚠️ Faute (2 min)"_qs,
        u"⚡ Interception"_qs,
    };
    for (int i = 0; i < 400; ++i) {
        // Event 4 is a time-out at 36 s with number 0, as no player owns it; event 5 is an away
        // event of number 6. Numbers run from 1 to 16, and the last event falls at 3591 s, just
        // under an hour.
        const int kind = i % 7;
        MatchEvent e = makeEvent(std::chrono::seconds(i * 9), i % 2 ? u"AWAY"_qs : u"HOME"_qs, kind == 4 ? 0 : i % 16 + 1,
                                 titles[kind]);
        e.videoSyncAnchor = i % 5 == 0;
        state().database.append(e);
    }
    // The state is set directly, without going through the start controls, so rebuild is needed to
    // bring the screen in line with it.
    state().isMatchStarted = true;
    state().rebuild();
    // Leaves time for layout and painting, so the picture does not catch a half-built screen.
    QTest::qWait(100);
    saveShot(screen.get(), u"live_long_history_top.png"_qs);
    auto* strip = screen->findChild<QScrollArea*>(u"lowerStrip"_qs);
    ASSERT_NE(strip, nullptr);
    // Half of the maximum shows rows from the middle of the history, after a long jump and not a
    // gradual scroll.
    strip->verticalScrollBar()->setValue(strip->verticalScrollBar()->maximum() / 2);
    QTest::qWait(50);
    saveShot(screen.get(), u"live_long_history_middle.png"_qs);
}

TEST_F(ListScreenshots, LibraryScreen)
{
    // Each record varies what a card must cope with: a label with blanks around it, a null one or
    // none at all, an empty team name, and a creation date where the saved date is absent. The
    // results include wins, losses and a draw, and the video is online, streamed, local or
    // missing.
    const char* files[] = {
        R"({"savedMatchId":"match_5","savedAt":"2026-03-07T09:05:41.123","label":"  Finale de la coupe départementale  ","homeName":" Mervaux",
  "opponentName":"HBC Nantes Atlantique","homeScore":21,"awayScore":19,"database":[{},{}],"isYoutubeMode":true,"youtubeUrl":"https://youtu.be/x"})",
        R"({"savedMatchId":"match_4","createdAt":"2026-03-01T20:00:00.000","label":null,"homeName":"",
  "opponentName":"Orvanne","homeScore":3,"awayScore":4,"database":[{}],"isLiveMode":true,"streamUrl":"https://x/live.m3u8"})",
        R"({"savedMatchId":"match_3","savedAt":"2026-02-21T18:30:00.000","homeName":"Mervaux","opponentName":"Cholet",
  "homeScore":28,"awayScore":28,"database":[],"lastLocalVideoPath":"/v.mp4"})",
        R"({"savedMatchId":"match_2","savedAt":"2026-02-14T15:00:00.000","label":"J12","homeName":"Mervaux","opponentName":"Saint-Herblain",
  "homeScore":30,"awayScore":22,"database":[{},{},{}]})",
        R"({"savedMatchId":"match_1","savedAt":"2026-02-01T11:00:00.000","homeName":"Mervaux","opponentName":"Rezé",
  "homeScore":12,"awayScore":25,"database":[{}]})",
    };
    QList<SavedMatchRecord> records;
    for (const char* text : files)
        records.append(SavedMatchRecord::fromBytes(QByteArray(text)).value());
    auto* library = new SavedMatchesScreen(screen.get());
    // The callbacks are set before refresh, which needs them to fill the list. The records are
    // captured by value, so the callback does not depend on the local list.
    library->loadMatches = [records] { return records; };
    library->formatDate = [](const std::optional<QString>& iso) { return formatSavedDate(iso); };
    library->resize(900, 700);
    library->refresh();
    library->show();
    QTest::qWait(100);
    saveShot(library, u"library.png"_qs);

    // Shares its parent with the filled screen and has the same size, so it is raised above it
    // before the picture is taken.
    auto* empty = new SavedMatchesScreen(screen.get());
    empty->loadMatches = [] { return QList<SavedMatchRecord>(); };
    empty->resize(900, 700);
    empty->refresh();
    empty->show();
    empty->raise();
    QTest::qWait(50);
    saveShot(empty, u"library_empty.png"_qs);
}
