#include "recording/main_screen_state.h"

namespace kelvoran {

void MainScreenState::persistState() {}

QString MainScreenState::autosaveFile() const
{
    return appDataDir() + QStringLiteral("/autosave_match.json");
}

QCoro::Task<> MainScreenState::checkForRecovery()
{
    co_return;
}

} // namespace kelvoran
