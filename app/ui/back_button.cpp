/*
 * Builds a flat, icon-only back button whose one French word serves as both tooltip and accessible
 * name; the caller connects the click and, without a parent, owns the button.
 */
#include "ui/back_button.h"

#include "app_theme.h"
#include "ui/material_icons.h"

namespace kelvoran {

QPushButton* makeBackButton(QWidget* parent)
{
    auto* back = new QPushButton(parent);
    back->setIcon(icons::icon(QStringLiteral("arrow_back"), argb(colors::text), 24));
    back->setIconSize(QSize(24, 24));
    back->setToolTip(QStringLiteral("Retour"));
    back->setAccessibleName(QStringLiteral("Retour"));
    back->setFlat(true);
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; padding: 8px; }"));
    return back;
}

} // namespace kelvoran
