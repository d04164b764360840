#include "ui/icon_label.h"

#include "app_theme.h"
#include "ui/material_icons.h"

namespace kelvoran {

IconLabel::IconLabel(const QString& iconName, quint32 color, int size, QWidget* parent)
    : QLabel(icons::glyph(iconName), parent)
{
    setFont(icons::font(size));
    setAlignment(Qt::AlignCenter);
    // The application style sheet names a text family for every widget; the icon family has
    // to be named here to win over it.
    setStyleSheet(QStringLiteral("color: %1; background: transparent; font-family: \"%2\"; font-size: %3px;")
                      .arg(AppTheme::cssColor(color), AppTheme::iconFamily())
                      .arg(size));
    setAccessibleName(iconName);
}

} // namespace kelvoran
