#include "recording/main_screen_state.h"

#include "stats/player_season_screen.h"
#include "ui/navigator.h"

namespace kelvoran {

QCoro::Task<> MainScreenState::openSeasonStats()
{
    Navigator* navigator = Navigator::of(view());
    if (!navigator)
        co_return;
    // The library is listed and decoded now, once; a match saved while the screen is open
    // shows at its next opening.
    auto* screen = new PlayerSeasonScreen(listSavedMatches(), [this](const std::optional<QString>& iso) { return formatSavedDate(iso); });
    co_await navigator->push(screen);
}

} // namespace kelvoran
