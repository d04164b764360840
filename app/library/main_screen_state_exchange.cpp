#include "recording/main_screen_state.h"

namespace kelvoran {

// Import and export of match exchange files come with their own work.
QCoro::Task<bool> MainScreenState::importMatch()
{
    co_return false;
}

QCoro::Task<> MainScreenState::exportMatch(SavedMatchRecord)
{
    co_return;
}

} // namespace kelvoran
