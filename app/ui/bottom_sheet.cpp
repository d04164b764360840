/*
 * Turns the centred dialog into a sheet on the bottom edge, filled with hand-painted rows. The
 * BottomSheet constructor reshapes the layout and style its base constructor has already built.
 * addTile and addDivider then append rows in call order, and a click on a tile goes through finish
 * with that tile's value.
 */
#include "ui/bottom_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app_theme.h"
#include "ui/material_icons.h"

namespace kelvoran {

SheetTile::SheetTile(const QString& iconName, const QString& title, const QString& subtitle, quint32 color, QWidget* parent)
    : QPushButton(title, parent), iconName_(iconName), subtitle_(subtitle), color_(color)
{
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    // Keeps the dialog from taking a tile as its default button, which Enter would press without
    // the tile having focus.
    setAutoDefault(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize SheetTile::sizeHint() const
{
    return {360, subtitle_.isEmpty() ? 52 : 64};
}

void SheetTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || hasFocus())
        painter.fillRect(rect(), QColor(46, 125, 215, 30));
    const QColor color = argb(color_);
    painter.setFont(icons::font(24));
    painter.setPen(color);
    painter.drawText(QRect(16, 0, 32, height()), Qt::AlignCenter, icons::glyph(iconName_));
    const int left = 64;
    painter.setFont(AppTheme::uiFont(15, QFont::DemiBold));
    if (subtitle_.isEmpty()) {
        painter.drawText(QRect(left, 0, width() - left - 16, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        return;
    }
    // Title from 10 to 34 and subtitle from 34 to 54 leave 10 pixels free at each end of the 64
    // that sizeHint asks for.
    painter.drawText(QRect(left, 10, width() - left - 16, 24), Qt::AlignVCenter | Qt::AlignLeft, text());
    painter.setFont(AppTheme::uiFont(13));
    painter.setPen(argb(colors::secondaryText));
    painter.drawText(QRect(left, 34, width() - left - 16, 20), Qt::AlignVCenter | Qt::AlignLeft, subtitle_);
}

BottomSheet::BottomSheet(QWidget* parent, const QString& title) : AppDialog(parent, title)
{
    setMaxCardWidth(640);
    // The 48 matches two side margins of 24, so the card fits a narrow window: 500 wide gives 452,
    // 800 gives 560.
    card()->setMinimumWidth(qMin(560, parent && parent->window() ? parent->window()->width() - 48 : 560));
    // The card sits on the bottom edge: drop the stretch under it and the outer margin there.
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) {
        const int last = outer->count() - 1;
        // takeAt hands the item over to the caller, hence the delete; the spacer test keeps a
        // widget at the end from being removed.
        if (last >= 0 && outer->itemAt(last)->spacerItem())
            delete outer->takeAt(last);
        outer->setContentsMargins(24, 24, 24, 0);
    }
    // Appended after the card's own rules so that these two corners win over the radius set there.
    card()->setStyleSheet(card()->styleSheet() + QStringLiteral(
        "#AppDialogCard { border-bottom-left-radius: 0px; border-bottom-right-radius: 0px; }"));
    contentLayout()->setSpacing(0);
}

SheetTile* BottomSheet::addTile(const QString& iconName, const QString& title, const QString& subtitle, const QVariant& value,
                                std::optional<quint32> color)
{
    auto* tile = new SheetTile(iconName, title, subtitle, color.value_or(colors::text), card());
    contentLayout()->addWidget(tile);
    connect(tile, &QPushButton::clicked, this, [this, value] { finish(value); });
    return tile;
}

void BottomSheet::addDivider()
{
    auto* line = new QFrame(card());
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: rgba(157,178,206,60); border: none;"));
    contentLayout()->addWidget(line);
}

} // namespace kelvoran
