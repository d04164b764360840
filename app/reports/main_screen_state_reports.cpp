#include "recording/main_screen_state.h"

namespace kelvoran {

QCoro::Task<> MainScreenState::exportToCSV()
{
    co_return;
}

QCoro::Task<> MainScreenState::exportToPdf()
{
    co_return;
}

} // namespace kelvoran
