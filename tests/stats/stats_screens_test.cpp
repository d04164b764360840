// The maps and the season screen driven as a user does: opened from their buttons, then
// chip taps.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QListView>
#include <QTemporaryDir>
#include <QToolButton>

#include "library/match_library.h"
#include "library/saved_matches_screen.h"
#include "match/action_keys.h"
#include "recording/main_screen_state.h"
#include "stats/goalkeeper_map_screen.h"
#include "stats/player_season_screen.h"
#include "stats/season_fixture.h"
#include "stats/season_line_model.h"
#include "stats/shot_map_painter.h"
#include "stats/shot_map_screen.h"
#include "stats/stats_page.h"
#include "stats/visual_stats_screen.h"
#include "support/match_fixture.h"
#include "support/test_support.h"
#include "ui/navigator.h"
#include "ui/pill_chip.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

const QString H = keys::home;
const QString A = keys::away;

// Events are processed after each pop so that work queued by the closing page runs before the next
// page goes. The last call also covers a navigator that was already at its root.
void popAll(Navigator& navigator)
{
    while (navigator.depth() > 1) {
        navigator.pop();
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
}

// A navigator with the state's view as its root page.
struct StatsFixture {
    // Members are destroyed in reverse order: the state goes first, then the navigator, and the
    // folder on disk last. The destructor body runs before any of them and empties the navigator.
    QTemporaryDir dataDir;
    Navigator navigator;
    QWidget* root = new QWidget();
    MainScreenState state;

    StatsFixture()
    {
        navigator.resize(900, 760);
        navigator.setRoot(root);
        navigator.show();
        // Points the state at the temporary folder, where the season test writes its library.
        state.appDataDirectory = dataDir.path();
        state.attachView(root);
    }

    // Pages still pushed would leave their openers' flows waiting for ever.
    ~StatsFixture() { popAll(navigator); }

    template <typename Screen>
    Screen* top()
    {
        // Null when another kind of page is on top, which is what the waiting loops poll for.
        return qobject_cast<Screen*>(navigator.top());
    }

    // Team summary, then "Voir en graphiques": the visual statistics screen.
    VisualStatsScreen* openVisualStats()
    {
        state.showPlayerStats(true);
        AppDialog* summary = waitForDialog(QStringLiteral("Bilan - ") + state.homeTeamName());
        // Null tells the test that the dialog or its button never came; the callers assert on it
        // before going on.
        if (!summary || !clickButton(summary, QStringLiteral("Voir en graphiques")))
            return nullptr;
        // The result of the wait is not needed: after a timeout the cast on the next line gives
        // null as well.
        waitUntil([&] { return top<VisualStatsScreen>() != nullptr; });
        return top<VisualStatsScreen>();
    }
};

// Chips are found by accessible name because the visible text has its "&" doubled. Visibility is
// asked relative to the given root, so this also works on a page that was never shown.
PillChip* chip(QWidget* root, const QString& text)
{
    for (PillChip* c : root->findChildren<PillChip*>()) {
        if (c->accessibleName() == text && c->isVisibleTo(root))
            return c;
    }
    return nullptr;
}

// False when there is no such visible chip, so a test stops at the tap instead of waiting for a
// change that can't come.
bool tap(QWidget* root, const QString& text)
{
    PillChip* c = chip(root, text);
    if (!c)
        return false;
    QTest::mouseClick(c, Qt::LeftButton);
    return true;
}

bool showsText(QWidget* root, const QString& text)
{
    return visibleLabelTexts(root).contains(text);
}

} // namespace

TEST(ShotMapScreen, OpenedFromTheVisualStatisticsAndFilteredByChips)
{
    StatsFixture f;
    f.state.homeNameField.setText(QStringLiteral("Mervaux"));
    f.state.awayNameField.setText(QStringLiteral("Orvanne"));
    f.state.homeRoster = {9, 7};
    f.state.awayRoster = {3};
    // Number 7 scores twice from the wing, number 9 misses from there and scores a seven-metre
    // goal. That gives the home side 3 of 4, the wing 2 of 3 and one shot without a position. The
    // away goal shows up after the team is changed.
    f.state.database = {goal(1, 0, H, 7, QStringLiteral("Aile G"), false, {}, {}), goal(2, 0, H, 7, QStringLiteral("Aile G"), false, {}, {}),
                        miss(3, 0, H, 9, QStringLiteral("Aile G"), false), goal(4, 0, H, 9, QStringLiteral("7m"), false, {}, {}),
                        goal(5, 0, A, 3, QStringLiteral("Pivot"), true, {}, {})};
    VisualStatsScreen* visual = f.openVisualStats();
    ASSERT_NE(visual, nullptr);
    ASSERT_TRUE(clickButton(visual, QStringLiteral("Carte de tirs")));
    ASSERT_TRUE(waitUntil([&] { return f.top<ShotMapScreen>() != nullptr; }));
    ShotMapScreen* map = f.top<ShotMapScreen>();

    // The map opens on the home team.
    EXPECT_EQ(map->filter().team, H);
    EXPECT_TRUE(showsText(map, QStringLiteral("3 / 4 tirs \u00b7 75%")));
    EXPECT_TRUE(showsText(map, QStringLiteral("(1 tir(s) sans position ne sont pas affich\u00e9s)")));
    EXPECT_TRUE(showsText(map, QStringLiteral("2/3 \u00b7 67%")));
    // Four home shots less the seven-metre goal.
    EXPECT_EQ(map->canvas()->painter().shotPoints.size(), 3);
    EXPECT_TRUE(chip(map, QStringLiteral("Contre-attaque")) != nullptr); // a phase is recorded

    ASSERT_TRUE(tap(map, QStringLiteral("#7")));
    // The labels are awaited here because they need not be rebuilt inside the click itself; what
    // follows then reads the settled page.
    ASSERT_TRUE(waitUntil([&] { return showsText(map, QStringLiteral("Joueur #7")); }));
    EXPECT_TRUE(showsText(map, QStringLiteral("2 / 2 tirs \u00b7 100%")));

    // Another team clears the player.
    ASSERT_TRUE(tap(map, QStringLiteral("ORVANNE")));
    // The chip carries the team name in capitals although "Orvanne" was typed.
    ASSERT_TRUE(waitUntil([&] { return map->filter().team == A; }));
    EXPECT_FALSE(map->filter().player);
    ASSERT_TRUE(waitUntil([&] { return showsText(map, QStringLiteral("Total \u00e9quipe")); }));

    ASSERT_TRUE(tap(map, QStringLiteral("Densit\u00e9")));
    ASSERT_TRUE(waitUntil([&] { return map->canvas()->painter().densityMode; }));
    EXPECT_TRUE(showsText(map, QStringLiteral("Plus c'est rouge, plus les tirs sont concentr\u00e9s")));
    // The "But" label belongs to the display of single shots and must go when the density is
    // shown.
    EXPECT_FALSE(showsText(map, QStringLiteral("But")));

    // Events recorded while the map is open show at once.
    f.state.database.append(goal(6, 0, A, 3, QStringLiteral("Pivot"), true, {}, {}));
    // The event is appended straight to the list, and rebuild is what follows to pass the change
    // on. The map still filters on the away team, which goes from one goal to two.
    f.state.rebuild();
    ASSERT_TRUE(waitUntil([&] { return showsText(map, QStringLiteral("2 / 2 tirs \u00b7 100%")); }));
}

TEST(ShotMapScreen, PhaseChipsHiddenWithoutAnyPhase)
{
    // The title names a position but no phase of play, unlike those made by the goal helper.
    const QList<MatchEvent> events{event(1, 0, H, 4, keys::goal + QStringLiteral(" (Aile G)"), 0.1, 0.2)};
    // The page is built directly and not shown, so absence is judged by visibility relative to the
    // page itself.
    ShotMapScreen map(events, QStringLiteral("A"), QStringLiteral("B"), {4}, {});
    EXPECT_EQ(chip(&map, QStringLiteral("Contre-attaque")), nullptr);
    EXPECT_FALSE(showsText(&map, QStringLiteral("PHASE DE JEU")));
}

TEST(GoalkeeperMapScreen, OpenedFromTheVisualStatisticsWithGoalkeeperChoice)
{
    StatsFixture f;
    f.state.awayNameField.setText(QStringLiteral("Orvanne"));
    // Number 16 makes two saves, one of them without a zone, and the away goal names number 1. So
    // the team has 2 of 3, "Haut G" has 1 of 2, and one shot is listed as not shown.
    f.state.database = {event(1, 0, H, 16, keys::save + QStringLiteral(" \u00b7 Cage: Haut G")),
                        goal(2, 0, A, 5, QStringLiteral("Pivot"), false, QStringLiteral("Haut G"), 1),
                        event(3, 0, H, 16, keys::save)};
    VisualStatsScreen* visual = f.openVisualStats();
    ASSERT_NE(visual, nullptr);
    ASSERT_TRUE(clickButton(visual, QStringLiteral("Statistiques gardien")));
    ASSERT_TRUE(waitUntil([&] { return f.top<GoalkeeperMapScreen>() != nullptr; }));
    GoalkeeperMapScreen* map = f.top<GoalkeeperMapScreen>();

    EXPECT_TRUE(showsText(map, QStringLiteral("GARDIEN")));
    EXPECT_TRUE(showsText(map, QStringLiteral("2 / 3 arr\u00eats \u00b7 67%")));
    EXPECT_TRUE(showsText(map, QStringLiteral("(1 tir(s) sans zone ne sont pas affich\u00e9s)")));
    EXPECT_TRUE(showsText(map, QStringLiteral("1/2 \u00b7 50%")));

    ASSERT_TRUE(tap(map, QStringLiteral("#16")));
    ASSERT_TRUE(waitUntil([&] { return showsText(map, QStringLiteral("Gardien #16")); }));
    // The goal against number 1 drops out and leaves the two saves of number 16.
    EXPECT_TRUE(showsText(map, QStringLiteral("2 / 2 arr\u00eats \u00b7 100%")));

    ASSERT_TRUE(tap(map, QStringLiteral("ORVANNE")));
    ASSERT_TRUE(waitUntil([&] { return map->team() == A; }));
    // Changing the team also clears the goalkeeper, as number 16 belongs to the home side.
    EXPECT_FALSE(map->player());
    // The away side has no save and no home goal was scored against it, so no goalkeeper can be
    // named and the zone heading is hidden.
    ASSERT_TRUE(waitUntil([&] { return showsText(map, QStringLiteral("Aucun gardien identifi\u00e9 pour cette \u00e9quipe.")); }));
    EXPECT_FALSE(showsText(map, QStringLiteral("ARR\u00caTS PAR ZONE")));
}

TEST(PlayerSeasonScreen, OpenedFromTheLibraryAndDrivenByChips)
{
    StatsFixture f;
    // The files must be in place before the library screen opens and lists them.
    writeSeasonLibrary(f.dataDir.path());
    f.state.openSavedMatches();
    auto* library = f.top<SavedMatchesScreen>();
    ASSERT_NE(library, nullptr);
    QToolButton* button = nullptr;
    // The button is recognised by its tooltip.
    for (QToolButton* b : library->findChildren<QToolButton*>()) {
        if (b->toolTip() == QStringLiteral("Stats de la saison (par joueur)"))
            button = b;
    }
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return f.top<PlayerSeasonScreen>() != nullptr; }));
    PlayerSeasonScreen* season = f.top<PlayerSeasonScreen>();
    // Four of the five files; the cut one is not part of the season.
    ASSERT_EQ(season->season().size(), 4);

    EXPECT_TRUE(showsText(season, QStringLiteral("Choisis un joueur pour voir ses statistiques cumul\u00e9es.")));
    ASSERT_TRUE(tap(season, QStringLiteral("#9")));
    EXPECT_EQ(season->player(), 9);
    // Unlike on the map screens, the labels are read right after the tap without waiting, so the
    // season screen must update within the click.
    EXPECT_TRUE(showsText(season, QStringLiteral("Joueur #9")));
    EXPECT_TRUE(showsText(season, QStringLiteral("3 matchs")));
    EXPECT_TRUE(showsText(season, QStringLiteral("3 (33%)")));
    ASSERT_EQ(season->playerLines()->rowCount(), 3);
    // Row 1 is the 7 March match, the one where number 9 has events that count: one goal and two
    // misses.
    EXPECT_EQ(season->playerLines()->index(1).data(SeasonLineModel::FiguresRole).toString(), QStringLiteral("1 buts \u00b7 3 tirs"));

    // What the screen shows came from the files read when it opened.
    QDir(f.dataDir.path() + QStringLiteral("/saved_matches")).removeRecursively();

    // The folder is gone by now, so a screen that went back to disk when changing mode would lose
    // its four matches.
    ASSERT_TRUE(tap(season, QStringLiteral("\u00c9quipe")));
    EXPECT_EQ(season->mode(), PlayerSeasonScreen::Mode::Team);
    EXPECT_TRUE(showsText(season, QStringLiteral("Bilan de la saison")));
    // 97 scored less 75 conceded over the four matches.
    EXPECT_TRUE(showsText(season, QStringLiteral("+22")));
    ASSERT_EQ(season->teamLines()->rowCount(), 4);
    // The newest match comes first, lost 18 to 30.
    EXPECT_EQ(season->teamLines()->index(0).data(SeasonLineModel::BadgeRole).toString(), QStringLiteral("D"));
    // The name keeps the blank it was typed with, so the chip has it too and the heading below
    // shows two blanks in a row.
    ASSERT_TRUE(tap(season, QStringLiteral(" ORVANNE")));
    EXPECT_TRUE(showsText(season, QStringLiteral("Face \u00e0  ORVANNE")));
    EXPECT_TRUE(showsText(season, QStringLiteral("1 match")));
    // The 7 March match against "ORVANNE" is another opponent for the filter, since that name has
    // no leading blank.
    EXPECT_EQ(season->teamLines()->rowCount(), 1);

    // Back in player mode the player is still chosen.
    ASSERT_TRUE(tap(season, QStringLiteral("Joueur")));
    EXPECT_EQ(season->player(), 9);
    // The opponent filter of the team mode does not reach the player lines: all three are back.
    EXPECT_EQ(season->playerLines()->rowCount(), 3);
    EXPECT_TRUE(showsText(season, QStringLiteral("Joueur #9")));
}

TEST(PlayerSeasonScreen, EmptyLibraryShowsBothEmptyTexts)
{
    // Built directly with no matches; the date function is passed in, as it is to decodeSeason.
    PlayerSeasonScreen season({}, formatSavedDate);
    season.resize(800, 600);
    season.show();
    EXPECT_TRUE(showsText(&season, QStringLiteral("Aucun joueur trouv\u00e9 : sauvegarde au moins un match avec un effectif renseign\u00e9 "
                                                  "pour voir appara\u00eetre des statistiques ici.")));
    // The mode is set from code and the text is read at once, so setMode must refresh the page
    // itself.
    season.setMode(PlayerSeasonScreen::Mode::Team);
    EXPECT_TRUE(showsText(&season, QStringLiteral("Aucun match sauvegard\u00e9 pour l'instant.")));
}

TEST(StatsChip, NamesFromFilesAreShownAsTyped)
{
    // An "&" would otherwise mark a keyboard shortcut and vanish from the chip.
    QWidget page;
    PillChip* c = statsPage::chip(QStringLiteral("R&D <b>CLUB</b>"), false, {});
    // The page takes ownership, so the chip is deleted with it at the end of the test.
    c->setParent(&page);
    // The doubled "&" is drawn as a single one. The tags are left as they are, and the accessible
    // name keeps the original text, which the chip lookup above relies on.
    EXPECT_EQ(c->text(), QStringLiteral("R&&D <b>CLUB</b>"));
    EXPECT_EQ(c->accessibleName(), QStringLiteral("R&D <b>CLUB</b>"));
}
