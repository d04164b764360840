/*
 * Styles a choice button as a rounded chip. Each setter stores its value and calls restyle, which
 * rebuilds the font weight and the whole style sheet from the stored colours, weights and
 * selection.
 */
#include "ui/pill_chip.h"

#include "app_theme.h"

namespace kelvoran {

PillChip::PillChip(const QString& text, QWidget* parent) : ChoiceButton(text, parent), selectedColor_(colors::primary), unselectedTextColor_(colors::secondaryText)
{
    setCursor(Qt::PointingHandCursor);
    setFont(AppTheme::uiFont(14, QFont::DemiBold));
    setAccessibleName(text);
    restyle();
}

// Call this on a PillChip: the base method is not virtual, so a call through a ChoiceButton
// pointer changes the selection without restyling. The base runs first because restyle reads
// isSelected().
void PillChip::setSelected(bool selected)
{
    ChoiceButton::setSelected(selected);
    restyle();
}

void PillChip::setSelectedColor(quint32 color)
{
    selectedColor_ = color;
    restyle();
}

void PillChip::setUnselectedTextColor(quint32 color)
{
    unselectedTextColor_ = color;
    restyle();
}

void PillChip::setTextWeights(QFont::Weight selected, QFont::Weight unselected)
{
    selectedWeight_ = selected;
    unselectedWeight_ = unselected;
    restyle();
}

void PillChip::restyle()
{
    // Only the weight changes here; family and size stay as the constructor set them.
    QFont text = font();
    text.setWeight(isSelected() ? selectedWeight_ : unselectedWeight_);
    setFont(text);
    const QString background = isSelected() ? AppTheme::cssColor(selectedColor_) : AppTheme::cssColor(colors::field);
    // The border matches the background, so it is unseen until focus recolours it, and its
    // constant 1px keeps the chip from changing size.
    const QString border = isSelected() ? AppTheme::cssColor(selectedColor_) : AppTheme::cssColor(colors::field);
    const QString foreground = isSelected() ? AppTheme::cssColor(0xFFFFFFFF) : AppTheme::cssColor(unselectedTextColor_);
    setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid %3; border-radius: 16px;"
                                 " padding: 6px 16px; min-height: 20px; }"
                                 "QPushButton:focus { border: 1px solid %4; }")
                      .arg(background, foreground, border, AppTheme::cssColor(colors::text)));
}

} // namespace kelvoran
