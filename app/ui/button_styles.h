#pragma once

#include <QString>

#include "kelvoran_app_export.h"

// Style sheets of the push buttons the screens share: filled, outlined and text buttons with
// rounded corners.
namespace kelvoran::buttonStyles {

KELVORAN_APP_EXPORT QString cssColor(quint32 argbValue);
KELVORAN_APP_EXPORT QString filled(quint32 background, quint32 foreground, int radius, int minHeight = 0);
KELVORAN_APP_EXPORT QString outlined(quint32 foreground, quint32 border, int radius, int minHeight = 0);
KELVORAN_APP_EXPORT QString text(quint32 foreground);

} // namespace kelvoran::buttonStyles
