#include "recording/main_screen_state.h"

namespace kelvoran {

QCoro::Task<> MainScreenState::launchMatch()
{
    co_return;
}

QCoro::Task<> MainScreenState::endMatch()
{
    co_return;
}

void MainScreenState::resetMatch() {}

QCoro::Task<> MainScreenState::confirmReturnHome()
{
    co_return;
}

QCoro::Task<> MainScreenState::returnToHome()
{
    co_return;
}

void MainScreenState::openAnalysis() {}

} // namespace kelvoran
