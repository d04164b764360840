#include "recording/main_screen_state.h"

namespace kelvoran {

// The hint on attaching a video comes with the match video work.
QCoro::Task<> MainScreenState::showVideoAttachHint()
{
    co_return;
}

} // namespace kelvoran
