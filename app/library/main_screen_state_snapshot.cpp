#include "recording/main_screen_state.h"

namespace kelvoran {

// The recovery offer of an interrupted match comes with the match snapshot.
QCoro::Task<> MainScreenState::checkForRecovery()
{
    co_return;
}

} // namespace kelvoran
