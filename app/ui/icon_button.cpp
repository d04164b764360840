/*
 * Shows a font glyph as a flat round button. The constructor fixes the icon size, and setIconName
 * redraws the glyph at that size only when its name or colour changes.
 */
#include "ui/icon_button.h"

#include "app_theme.h"
#include "ui/material_icons.h"

namespace kelvoran {

IconButton::IconButton(const QString& iconName, const QString& tooltip, quint32 color, int iconSize, QWidget* parent)
    : QToolButton(parent), iconSize_(iconSize)
{
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the button, but a click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setIconSize(QSize(iconSize, iconSize));
    // The radius is half the icon plus the 6px padding: a 24px icon gives a 36px box and radius
    // 18, a full circle.
    setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; border-radius: %1px; padding: 6px; }"
                                 "QToolButton:hover { background-color: rgba(255,255,255,24); }"
                                 "QToolButton:focus { background-color: rgba(255,255,255,30); }")
                      .arg(iconSize / 2 + 6));
    setIconName(iconName, color);
    setTip(tooltip);
}

void IconButton::setIconName(const QString& iconName, quint32 color)
{
    // Screens set their icons again on every refresh; drawing the glyph is the costly part.
    if (!icon().isNull() && iconName == iconName_ && color == color_)
        return;
    iconName_ = iconName;
    color_ = color;
    setIcon(icons::icon(iconName, argb(color), iconSize_));
}

void IconButton::setTip(const QString& tooltip)
{
    setToolTip(tooltip);
    setAccessibleName(tooltip);
}

} // namespace kelvoran
