/*
 * Fills a page with an icon and three centred texts that ask the user to turn the phone. It is
 * built once and holds no state or logic of its own; deciding when to show it is left to its
 * owner.
 */
#include "recording/rotate_prompt.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app_theme.h"
#include "ui/icon_label.h"
#include "ui/material_icons.h"

namespace kelvoran {

namespace {

// Takes the colour as CSS text, so callers can pass a cssColor result or a literal rgba string
// with its own alpha.
QLabel* centred(const QString& text, double size, QFont::Weight weight, const QString& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    // Without wrapping, the long sentences would force a wide minimum width on a page meant for
    // narrow windows.
    label->setWordWrap(true);
    label->setFont(AppTheme::uiFont(size, weight));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color));
    label->setAccessibleName(text);
    return label;
}

} // namespace

RotatePrompt::RotatePrompt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RotatePrompt"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(0);
    // This stretch and the equal one at the end share the spare height, which centres the block
    // vertically.
    layout->addStretch(1);
    auto* icon = new IconLabel(QStringLiteral("screen_rotation"), colors::amber, 64, this);
    layout->addWidget(icon);
    layout->addSpacing(20);
    layout->addWidget(centred(QStringLiteral("Tournez votre t\u00e9l\u00e9phone"), 20, QFont::Bold,
                              AppTheme::cssColor(colors::text), this));
    layout->addSpacing(12);
    layout->addWidget(centred(QStringLiteral("La saisie en direct a besoin du mode paysage sur t\u00e9l\u00e9phone."), 15,
                              QFont::Normal, AppTheme::cssColor(colors::secondaryText), this));
    layout->addSpacing(20);
    layout->addWidget(centred(QStringLiteral("Kelvoran est pens\u00e9 avant tout pour une tablette (iPad) ou un ordinateur : "
                                             "l'\u00e9cran y est plus confortable pour suivre un match."),
                              13, QFont::Normal, QStringLiteral("rgba(157,178,206,204)"), this));
    layout->addStretch(1);
}

} // namespace kelvoran
