#include "recording/main_screen_state.h"

namespace kelvoran {

std::optional<QString> MainScreenState::saveMatchToLibrary(const std::optional<QString>&)
{
    return std::nullopt;
}

void MainScreenState::saveCurrentMatchToLibrary(bool) {}
void MainScreenState::startLibraryAutosave() {}
void MainScreenState::stopLibraryAutosave() {}

std::optional<QString> MainScreenState::findDuplicateMatchId(const QString&, const QString&) const
{
    return std::nullopt;
}

bool MainScreenState::renameSavedMatch(const QString&, const QString&)
{
    return false;
}

QCoro::Task<> MainScreenState::openSavedMatches()
{
    co_return;
}

} // namespace kelvoran
