// Pictures of the maps and the season screen for a person to look at. They are written only
// when KELVORAN_SHOTS_DIR names a folder; otherwise the test is skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QTemporaryDir>

#include "app_theme.h"
#include "library/match_library.h"
#include "match/action_keys.h"
#include "match/court_geometry.h"
#include "stats/shot_map_painter.h"
#include "stats/goalkeeper_map_screen.h"
#include "stats/player_season_screen.h"
#include "stats/season_fixture.h"
#include "stats/shot_map_screen.h"
#include "support/match_fixture.h"
#include "support/test_support.h"

using namespace kelvoran;
using namespace kelvoran::testing;

namespace {

QString shotsDir()
{
    return qEnvironmentVariable("KELVORAN_SHOTS_DIR");
}

// ASSERT_TRUE returns from this helper alone, which is why it must return void: a picture that
// can't be written marks the test failed, yet the caller goes on to the next one.
void save(QWidget* widget, const QString& name)
{
    QDir().mkpath(shotsDir());
    // Lets pending layout and paint events run first; grab() could otherwise catch the widget in
    // its state before them.
    QCoreApplication::processEvents();
    ASSERT_TRUE(widget->grab().save(shotsDir() + QLatin1Char('/') + name));
}

// Scrolls the page's list down to its map so that the picture shows it.
void scrollTo(QWidget* screen, int y)
{
    if (auto* scroll = screen->findChild<QScrollArea*>())
        scroll->ensureVisible(0, y, 0, 0);
}

// Thirty-six shots, one a minute, then a 7 m goal and six away goals, in clock order. The values
// come from arithmetic on the index, not from random numbers, so two runs build the same match.
QList<MatchEvent> matchWithShots()
{
    const QString H = keys::home;
    const QString A = keys::away;
    QList<MatchEvent> events;
    const QStringList zones{QStringLiteral("Aile G"), QStringLiteral("Pivot"), QStringLiteral("Aile D"),
                            QStringLiteral("Arri\u00e8re G"), QStringLiteral("Central"), QStringLiteral("Arri\u00e8re D")};
    for (int i = 0; i < 36; ++i) {
        const QString zone = zones[i % 6];
        const CourtSpot spot = spotIn(zone);
        // Moves the shot off its zone's spot by up to 0.05 in x and 0.04 in y, so that repeated
        // shots from one zone don't pile up on a single point.
        const double dx = ((i * 7) % 11 - 5) / 100.0;
        const double dy = ((i * 5) % 9 - 4) / 100.0;
        // The limit adds a bool: it is 2, or 3 for the Pivot (i % 6 == 1). For i = 19, 57 % 5 = 2
        // is a goal only thanks to the higher limit; i = 4 also gives 2 but is a miss.
        const bool scored = (i * 3) % 5 < 2 + (i % 6 == 1);
        const QString cage = goalZoneKey(i % 3, (i / 3) % 3);
        const QString title = (scored ? goalTitle(zone, i % 4 == 0, cage, i % 2 ? 1 : 16) : missTitle(zone, i % 4 == 0));
        events.append(event(i, 0, i % 5 == 4 ? A : H, 4 + i % 5, title, spot.x + dx, spot.y + dy));
        if (i % 4 == 1)
            events.append(event(i, 30, H, i % 2 ? 1 : 16, keys::save + keys::cagePart + goalZoneKey((i + 1) % 3, i % 3)));
    }
    events.append(event(40, 0, H, 7, goalTitle(QStringLiteral("7m"), false, QStringLiteral("Bas G"), 12)));
    // (i * 5) % 6 runs through 0, 5, 4, 3, 2, 1: one goal per zone. The cells stay on a diagonal,
    // (0,2), (1,1), (2,0), gone through twice, so each is conceded once by 16 and once by 1.
    for (int i = 0; i < 6; ++i)
        events.append(goal(41 + i, 0, A, 9, zones[(i * 5) % 6], false, goalZoneKey(i % 3, 2 - i % 3), i % 2 ? 1 : 16));
    return events;
}

} // namespace

TEST(StatsScreenshots, MapsInEachViewAndSeasonInBothModes)
{
    if (shotsDir().isEmpty())
        GTEST_SKIP() << "KELVORAN_SHOTS_DIR is not set";
    AppTheme::apply(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    const QList<MatchEvent> events = matchWithShots();

    ShotMapScreen shots(events, QStringLiteral("QJX MERVAUX"), QStringLiteral("ORVANNE"), {4, 5, 6, 7, 8}, {9});
    shots.resize(720, 1500);
    shots.show();
    save(&shots, QStringLiteral("shot_map_efficiency.png"));
    ASSERT_TRUE(clickButton(&shots, QStringLiteral("Densit\u00e9")));
    // The picture has to wait until the painter itself has changed mode; a successful click alone
    // doesn't prove that.
    ASSERT_TRUE(waitUntil([&] { return shots.canvas()->painter().densityMode; }));
    save(&shots, QStringLiteral("shot_map_density.png"));

    GoalkeeperMapScreen keepers(events, QStringLiteral("QJX MERVAUX"), QStringLiteral("ORVANNE"));
    keepers.resize(720, 1300);
    keepers.show();
    save(&keepers, QStringLiteral("goalkeeper_map_all.png"));
    ASSERT_TRUE(clickButton(&keepers, QStringLiteral("#16")));
    ASSERT_TRUE(waitUntil([&] { return keepers.player() == 16; }));
    save(&keepers, QStringLiteral("goalkeeper_map_one_goalkeeper.png"));
    ASSERT_TRUE(clickButton(&keepers, QStringLiteral("ORVANNE")));
    ASSERT_TRUE(waitUntil([&] { return keepers.team() == keys::away; }));
    save(&keepers, QStringLiteral("goalkeeper_map_no_goalkeeper.png"));
    scrollTo(&shots, 0);

    // Deleted with its contents at the end of the test. It must be filled before MatchLibrary
    // lists it.
    QTemporaryDir dir;
    writeSeasonLibrary(dir.path());
    PlayerSeasonScreen season(MatchLibrary(dir.path()).list(), formatSavedDate);
    season.resize(720, 1000);
    season.show();
    save(&season, QStringLiteral("season_player_none.png"));
    season.setPlayer(9);
    save(&season, QStringLiteral("season_player.png"));
    season.setMode(PlayerSeasonScreen::Mode::Team);
    save(&season, QStringLiteral("season_team.png"));
    season.setOpponent(QStringLiteral("ADVERSAIRE"));
    save(&season, QStringLiteral("season_team_one_opponent.png"));
}
