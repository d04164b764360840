#pragma once

#include <QString>

#include "kelvoran_app_export.h"

namespace kelvoran {

class MainScreenState;

// Shows the failed-load message and answers true when path names a FIFO, a device or a folder:
// a player handed one waits on the screen's thread for good. Such a path changes nothing.
KELVORAN_APP_EXPORT bool refuseSpecialVideoFile(MainScreenState& state, const QString& path);

} // namespace kelvoran
