#include "recording/main_screen_state.h"

namespace kelvoran {

// The About and tutorial dialogs come with their own work.
QCoro::Task<> MainScreenState::showAbout()
{
    co_return;
}

QCoro::Task<> MainScreenState::showTutorial()
{
    co_return;
}

} // namespace kelvoran
