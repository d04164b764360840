/*
 * Gives the zone dialogs one look by setting fonts, colours and sizes on widgets that the caller
 * has made. Apart from hintLabel(), the functions create nothing and keep no state, so they can be
 * called again whenever a choice changes.
 */
#include "recording/zone_dialog_style.h"

#include <QLabel>
#include <QPushButton>

#include "app_theme.h"
#include "ui/app_dialog.h"
#include "ui/button_styles.h"

namespace kelvoran::zoneDialogStyle {

namespace {
// The buttons are pills: a radius of half this height.
constexpr int buttonHeight = 40;
} // namespace

// The dialog must already have its title label, which is restyled in place.
void styleTitle(AppDialog* dialog)
{
    QLabel* label = dialog->titleLabel();
    label->setAlignment(Qt::AlignCenter);
    label->setFont(AppTheme::uiFont(18, QFont::Bold));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(title)));
}

// The label has no parent yet; the caller must put it into a layout or own it.
QLabel* hintLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setFont(AppTheme::uiFont(13));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(hint)));
    return label;
}

// Call it after each change of zone. An empty zone brings back the placeholder in the hint colour;
// "6m" would show as "Zone : 6m" in the chosen colour.
void showZoneLine(QLabel* label, const QString& placeholder, const QString& zone)
{
    label->setFont(AppTheme::uiFont(15, QFont::Bold));
    if (zone.isEmpty()) {
        label->setText(placeholder);
        label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(hint)));
    } else {
        label->setText(QStringLiteral("Zone : ") + zone);
        label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(chosen)));
    }
}

void styleOutlined(QPushButton* button)
{
    // The height is fixed because the radius of 20 in the style sheet is worked out from it.
    button->setFixedHeight(buttonHeight);
    button->setFont(AppTheme::uiFont(14, QFont::DemiBold));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    button->setStyleSheet(buttonStyles::outlined(title, hint, {.radius = buttonHeight / 2, .paddingY = 0, .paddingX = 12, .weight = 600}));
}

// Same size and font as styleOutlined(), so the two kinds can stand side by side.
void styleFilled(QPushButton* button)
{
    button->setFixedHeight(buttonHeight);
    button->setFont(AppTheme::uiFont(14, QFont::DemiBold));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    button->setStyleSheet(AppDialog::buttonStyleSheet(AppDialog::ButtonStyle::Filled, primary));
}

// Call it again for the chip that loses the selection as well as the one that gains it.
void styleChip(QPushButton* chip, bool selected)
{
    chip->setFont(AppTheme::uiFont(13, selected ? QFont::Bold : QFont::Normal));
    chip->setCursor(Qt::PointingHandCursor);
    chip->setAutoDefault(false);
    // A pill: the radius is half the height (Qt draws no rounding larger than that).
    chip->setFixedHeight(32);
    // Both looks have the same border width and padding, so selecting a chip changes its width
    // only through the bolder text. The single arg() fills both %1 places, background and border
    // or text and border.
    if (selected) {
        chip->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; border: 1px solid %1;"
                                           " border-radius: 16px; padding: 0px 14px; font-weight: 700; }")
                                .arg(AppTheme::cssColor(primary)));
    } else {
        chip->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1;"
                                           " border-radius: 16px; padding: 0px 14px; }")
                                .arg(AppTheme::cssColor(hint)));
    }
}

} // namespace kelvoran::zoneDialogStyle
