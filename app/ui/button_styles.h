#pragma once

#include <QString>

#include "kelvoran_app_export.h"

// Style sheets of the push buttons the screens share: filled, outlined and text buttons with
// rounded corners. Every button of the application takes its look from here, so hover, focus
// and disabled states read the same on every screen.
namespace kelvoran::buttonStyles {

// What differs between buttons of one kind: the rounding, the room around the text and the weight.
struct Shape {
    int radius = 18;
    // Whole height, padding included; 0 leaves it to the font.
    int minHeight = 0;
    int paddingY = 8;
    int paddingX = 18;
    // CSS font weight; 0 keeps the button's own font weight.
    int weight = 0;
};

KELVORAN_APP_EXPORT QString filled(quint32 background, quint32 foreground, const Shape& shape = {});
KELVORAN_APP_EXPORT QString outlined(quint32 foreground, quint32 border, const Shape& shape = {});
KELVORAN_APP_EXPORT QString text(quint32 foreground, const Shape& shape = {.paddingX = 14});

} // namespace kelvoran::buttonStyles
