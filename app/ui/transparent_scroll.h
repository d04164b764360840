#pragma once

#include <QString>

#include "kelvoran_app_export.h"

class QScrollArea;

namespace kelvoran {

// Makes the area scroll vertically only, without a frame or a background of its own, so that
// its content lies on the card or panel behind it. The area takes the keyboard focus, so a
// screen reader announces it: the name says what it holds.
KELVORAN_APP_EXPORT void makeTransparentScroll(QScrollArea* area, const QString& accessibleName);

} // namespace kelvoran
