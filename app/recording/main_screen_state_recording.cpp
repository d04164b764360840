#include "recording/main_screen_state.h"

namespace kelvoran {

QCoro::Task<> MainScreenState::recordActionWithPlayer(bool, QString)
{
    co_return;
}

void MainScreenState::undoLastAction() {}

std::optional<int> MainScreenState::effectiveGoalieOnNet(bool) const
{
    return std::nullopt;
}

} // namespace kelvoran
