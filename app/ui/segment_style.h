#pragma once

#include <QString>

#include "kelvoran_app_export.h"

namespace kelvoran {

// The style sheet of one checkable button of a segmented choice row; the outer corners of the
// first and last segments are rounded.
KELVORAN_APP_EXPORT QString segmentStyle(bool first, bool last);

} // namespace kelvoran
