#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

#include "kelvoran_app_export.h"

namespace kelvoran::icons {

// Code point of a Material icon by its name ("sports_handball"); 0 for an unknown name.
KELVORAN_APP_EXPORT char32_t codepoint(const QString& name);
// The glyph as text, to draw in the icon font.
KELVORAN_APP_EXPORT QString glyph(const QString& name);
KELVORAN_APP_EXPORT QFont font(double pixelSize);
// An icon painted from the font, for buttons.
KELVORAN_APP_EXPORT QIcon icon(const QString& name, const QColor& color, int size = 24);

} // namespace kelvoran::icons
