#include "recording/main_screen_state.h"

namespace kelvoran {

void MainScreenState::toggleTimer() {}
void MainScreenState::triggerHalfTime() {}
void MainScreenState::triggerTimeOut(bool) {}

int MainScreenState::periodBreaksSoFar() const
{
    return 0;
}

QString MainScreenState::periodBreakButtonLabel() const
{
    return {};
}

} // namespace kelvoran
