/*
 * Opens the statistics views over the main screen's own match data. showPlayerStats asks a summary
 * dialog first, and the answer leads to the graphs or to a player's highlights; signals from the
 * graphs lead on to the two map screens. The dialog works on figures taken once, whereas the
 * pushed screens refer to the live list and are notified through changed.
 */
#include "recording/main_screen_state.h"

#include <QPointer>

#include "match/action_keys.h"
#include "stats/goalkeeper_map_screen.h"
#include "stats/shot_map_screen.h"
#include "stats/team_summary.h"
#include "stats/team_summary_dialog.h"
#include "stats/visual_stats_screen.h"
#include "ui/navigator.h"

namespace kelvoran {

QCoro::Task<> MainScreenState::showPlayerStats(bool isHome)
{
    if (!mounted())
        co_return;
    // The state can be destroyed while the dialog is awaited. The guard then turns null and must
    // be tested before mounted(), which would otherwise be called on a dead object.
    QPointer<MainScreenState> guard(this);
    // The figures are taken now; the dialog does not follow events recorded while it is open.
    const TeamSummary summary = computeTeamSummary({
        .events = database,
        .isHome = isHome,
        .displayName = isHome ? homeTeamName() : awayTeamName(),
        .roster = isHome ? homeRoster : awayRoster,
        .goalkeepers = isHome ? homeGoalies : awayGoalies,
        .periodsCount = periodsCount,
        .customActions = customActions,
    });
    auto* dialog = new TeamSummaryDialog(view(), summary, videoSeekAvailable());
    const QVariant answer = co_await AppDialog::ask(dialog);
    if (!guard || !mounted())
        co_return;

    // The answer is either the graphs value or a shirt number held as an int; anything else ends
    // the call quietly.
    if (answer == QVariant(TeamSummaryDialog::showGraphsAnswer())) {
        Navigator* navigator = Navigator::of(view());
        if (!navigator)
            co_return;
        // Both teams, whichever panel opened the summary; the live list, by reference.
        auto* screen = new VisualStatsScreen(database, homeTeamName(), awayTeamName(), homeRoster, awayRoster);
        connect(this, &MainScreenState::changed, screen, &VisualStatsScreen::refreshIfChanged);
        // The returned task is dropped on purpose-free terms: a QCoro task starts running at once,
        // without being awaited.
        connect(screen, &VisualStatsScreen::shotMapRequested, this, [this] { openShotMap(); });
        connect(screen, &VisualStatsScreen::goalkeeperMapRequested, this, [this] { openGoalkeeperMap(); });
        co_await navigator->push(screen);
        co_return;
    }
    if (answer.typeId() == QMetaType::Int) {
        const int number = answer.toInt();
        // summary lives in the coroutine's frame, so the events passed on remain valid during the
        // await. The first player with that number is taken.
        for (const PlayerCardData& player : summary.players) {
            if (player.number == number) {
                co_await playHighlights(player.events);
                break;
            }
        }
    }
}

QCoro::Task<> MainScreenState::openShotMap()
{
    Navigator* navigator = Navigator::of(view());
    if (!navigator || !mounted())
        co_return;
    auto* screen = new ShotMapScreen(database, homeTeamName(), awayTeamName(), homeRoster, awayRoster);
    connect(this, &MainScreenState::changed, screen, &ShotMapScreen::refreshIfChanged);
    co_await navigator->push(screen);
}

QCoro::Task<> MainScreenState::openGoalkeeperMap()
{
    Navigator* navigator = Navigator::of(view());
    if (!navigator || !mounted())
        co_return;
    // Created only after the checks above, so an early return leaves no ownerless screen behind.
    auto* screen = new GoalkeeperMapScreen(database, homeTeamName(), awayTeamName());
    connect(this, &MainScreenState::changed, screen, &GoalkeeperMapScreen::refreshIfChanged);
    co_await navigator->push(screen);
}

} // namespace kelvoran
