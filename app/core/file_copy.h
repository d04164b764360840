#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include "kelvoran_app_export.h"

namespace kelvoran {

// Copies a file of any size without holding the event loop: it is copied a few megabytes at a
// time, letting the screens redraw between steps. The copy is written beside `to` under a
// temporary name and takes its name only once it is complete, so a failed copy never leaves a
// truncated file under `to`. Throws FileError with the system's reason; `to` must not exist.
KELVORAN_APP_EXPORT QCoro::Task<> copyFileInSteps(QString from, QString to);

} // namespace kelvoran
