/*
 * Paints a push button entirely by hand: a rounded fill, a focus ring, then an icon and a label
 * centred as one block. The constructor doubles each "&" in the text, so measuring and drawing
 * text() must use TextShowMnemonic, or the doubled sign would show and count as wider.
 */
#include "recording/stat_button.h"

#include <QPainter>
#include <QPainterPath>

#include "app_theme.h"
#include "ui/material_icons.h"

namespace kelvoran {

namespace {

constexpr int glyphSize = 20;
constexpr int gap = 10;
constexpr int sidePadding = 16;
constexpr int buttonHeight = 44;

} // namespace

// Custom labels come from users: an "&" is shown, not taken as a shortcut mark.
StatButton::StatButton(const QString& label, const QString& iconName, const QColor& color, QWidget* parent)
    : QPushButton(QString(label).replace(u'&', QStringLiteral("&&")), parent), iconName_(iconName), color_(color)
{
    setFont(AppTheme::uiFont(15, QFont::DemiBold));
    setCursor(Qt::PointingHandCursor);
    // Tab can focus the button, but a click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setAutoDefault(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(label);
}

QSize StatButton::sizeHint() const
{
    return {sidePadding * 2 + glyphSize + gap + fontMetrics().size(Qt::TextShowMnemonic, text()).width(), buttonHeight};
}

// Leaves out the label, so a layout can squeeze the button to 52 px and the text is elided.
QSize StatButton::minimumSizeHint() const
{
    return {sidePadding * 2 + glyphSize, buttonHeight};
}

void StatButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QColor fill = color_;
    if (isDown())
        fill = fill.darker(120);
    else if (underMouse())
        fill = fill.lighter(108);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(shape, fill);
    if (hasFocus()) {
        // Inset by 1 px because half of the 2 px pen falls outside the path and would be clipped.
        painter.setPen(QPen(Qt::white, 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 11, 11);
    }

    const QFontMetrics metrics(font());
    // At 200 px wide, 200 - 32 - 20 - 10 = 138 px remain for the text.
    const int available = width() - sidePadding * 2 - glyphSize - gap;
    const QString label = metrics.elidedText(text(), Qt::ElideRight, std::max(0, available), Qt::TextShowMnemonic);
    const int contentWidth = glyphSize + gap + metrics.size(Qt::TextShowMnemonic, label).width();
    // In a 200 px button, a 60 px label makes a 90 px block that starts at 55; a block too wide to
    // centre starts at the side padding.
    const int left = std::max(sidePadding, (width() - contentWidth) / 2);

    painter.setPen(Qt::white);
    painter.setFont(icons::font(glyphSize));
    painter.drawText(QRect(left, 0, glyphSize, this->height()), Qt::AlignCenter, icons::glyph(iconName_));
    painter.setFont(font());
    painter.drawText(QRect(left + glyphSize + gap, 0, width() - left - glyphSize - gap, this->height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, label);
}

} // namespace kelvoran
