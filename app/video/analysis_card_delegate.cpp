/*
 * Draws the common part of a card inside the rectangle of its list row: background, focus outline,
 * icon on a tinted circle and two lines of text. Positions are worked out from left to right
 * starting at cardRect, and the caller sets where the text must stop. The painter's pen, brush and
 * font are left changed afterwards.
 */
#include "video/analysis_card_delegate.h"

#include <QPainter>
#include <QPainterPath>

#include "app_theme.h"
#include "ui/material_icons.h"

namespace kelvoran {

QRect AnalysisCardDelegate::cardRect(const QRect& row)
{
    // A row of 72 leaves a card 64 high, with 4 free above and below it.
    return row.adjusted(0, 4, 0, -4);
}

QSize AnalysisCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), cardHeight);
}

void AnalysisCardDelegate::paintIcon(QPainter* p, const QString& name, quint32 color, const QRect& box, int size)
{
    const QRect target(box.center() - QPoint(size / 2, size / 2), QSize(size, size));
    icons::icon(name, argb(color), size).paint(p, target);
}

void AnalysisCardDelegate::paintCardBody(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index,
                                         const QColor& fill, quint32 iconColor, const QString& icon, int subtitleRole,
                                         int textRight)
{
    const QRect card = cardRect(option.rect);
    QPainterPath path;
    path.addRoundedRect(QRectF(card), 12, 12);
    p->fillPath(path, fill);
    // An empty focusedButton means the keyboard is on the card and not on one of its buttons.
    if (hasFocus(option) && focusedButton(option, index).isEmpty()) {
        p->setPen(QPen(argb(colors::text), 1));
        p->drawPath(path);
    }

    const QRect circle(card.left() + 12, card.center().y() - 20, 40, 40);
    QColor faded = argb(iconColor);
    faded.setAlphaF(0.2f);
    p->setPen(Qt::NoPen);
    p->setBrush(faded);
    p->drawEllipse(circle);
    paintIcon(p, icon, iconColor, circle, 22);

    // QRect::right() is the last pixel inside, so 13 leaves a gap of 12: the text starts 64 from
    // the card's left edge.
    const int textLeft = circle.right() + 13;
    const QRect textBox(textLeft, card.top() + 10, textRight - textLeft, card.height() - 20);
    p->setFont(AppTheme::uiFont(15, QFont::DemiBold));
    p->setPen(argb(colors::text));
    const QRect titleBox(textBox.left(), textBox.top(), textBox.width(), textBox.height() / 2);
    p->drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, titleBox.width()));
    p->setFont(AppTheme::uiFont(13));
    p->setPen(argb(colors::secondaryText));
    // A card of 64 has a text box of 44, shared as 22 for the title and 22 here; taking the
    // remainder keeps an odd height whole.
    const QRect subBox(textBox.left(), titleBox.bottom() + 1, textBox.width(), textBox.height() - titleBox.height());
    p->drawText(subBox, Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(index.data(subtitleRole).toString(), Qt::ElideRight, subBox.width()));
}

} // namespace kelvoran
