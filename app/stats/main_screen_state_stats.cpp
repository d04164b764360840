#include "recording/main_screen_state.h"

namespace kelvoran {

QCoro::Task<> MainScreenState::showPlayerStats(bool)
{
    co_return;
}

} // namespace kelvoran
