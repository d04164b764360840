#include "video/video_item_card_delegate.h"

#include <QPainter>
#include <QPainterPath>

#include "app_theme.h"
#include "ui/material_icons.h"

namespace kelvoran {

namespace {

constexpr int buttonSize = 36;
constexpr int markSize = 24;
constexpr int gap = 4;
constexpr int iconSize = 22;

void paintIcon(QPainter* p, const QString& name, quint32 color, const QRect& box, int size)
{
    const QRect target(box.center() - QPoint(size / 2, size / 2), QSize(size, size));
    icons::icon(name, argb(color), size).paint(p, target);
}

} // namespace

VideoItemCardDelegate::VideoItemCardDelegate(QString leadingIcon, QList<Button> buttons, bool videoSeekAvailable, QObject* parent)
    : CardDelegate(parent), leadingIcon_(std::move(leadingIcon)), buttons_(std::move(buttons)), seekAvailable_(videoSeekAvailable)
{
}

QRect VideoItemCardDelegate::cardRect(const QRect& row)
{
    return row.adjusted(0, 4, 0, -4);
}

QRect VideoItemCardDelegate::buttonRectAt(const QRect& row, qsizetype position) const
{
    const QRect card = cardRect(row);
    const int right = card.right() - 12 - int(buttons_.size() - 1 - position) * (buttonSize + gap);
    return QRect(right - buttonSize + 1, card.center().y() - buttonSize / 2, buttonSize, buttonSize);
}

QRect VideoItemCardDelegate::buttonRect(const QRect& row, const QString& id) const
{
    for (qsizetype i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i].id == id)
            return buttonRectAt(row, i);
    }
    return {};
}

QRect VideoItemCardDelegate::playMarkRect(const QRect& row) const
{
    if (!seekAvailable_)
        return {};
    const QRect card = cardRect(row);
    const int right = buttons_.isEmpty() ? card.right() - 12 : buttonRectAt(row, 0).left() - gap - 1;
    return QRect(right - markSize + 1, card.center().y() - markSize / 2, markSize, markSize);
}

QSize VideoItemCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), cardHeight);
}

void VideoItemCardDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect card = cardRect(option.rect);
    QPainterPath path;
    path.addRoundedRect(QRectF(card), 12, 12);
    QColor fill = argb(colors::card);
    // Without a video the card itself does nothing, so it does not answer the pointer.
    if (seekAvailable_ && isPressed(option, index))
        fill = fill.lighter(125);
    else if (seekAvailable_ && isHovered(option))
        fill = fill.lighter(110);
    p->fillPath(path, fill);
    const QString keyboardButton = focusedButton(option, index);
    if (hasFocus(option) && keyboardButton.isEmpty()) {
        p->setPen(QPen(argb(colors::text), 1));
        p->drawPath(path);
    }

    const QRect circle(card.left() + 12, card.center().y() - 20, 40, 40);
    QColor faded = argb(colors::amber);
    faded.setAlphaF(0.2f);
    p->setPen(Qt::NoPen);
    p->setBrush(faded);
    p->drawEllipse(circle);
    paintIcon(p, leadingIcon_, colors::amber, circle, iconSize);

    int trailingLeft = card.right() - 12;
    if (!buttons_.isEmpty())
        trailingLeft = buttonRectAt(option.rect, 0).left();
    if (seekAvailable_)
        trailingLeft = playMarkRect(option.rect).left();
    const int textLeft = circle.right() + 13;
    const QRect textBox(textLeft, card.top() + 10, trailingLeft - 8 - textLeft, card.height() - 20);
    p->setFont(AppTheme::uiFont(15, QFont::DemiBold));
    p->setPen(argb(colors::text));
    const QRect titleBox(textBox.left(), textBox.top(), textBox.width(), textBox.height() / 2);
    p->drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, titleBox.width()));
    p->setFont(AppTheme::uiFont(13));
    p->setPen(argb(colors::secondaryText));
    const QRect subBox(textBox.left(), titleBox.bottom() + 1, textBox.width(), textBox.height() - titleBox.height());
    p->drawText(subBox, Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(index.data(SubtitleRole).toString(), Qt::ElideRight, subBox.width()));

    if (seekAvailable_)
        paintIcon(p, QStringLiteral("play_circle_filled"), colors::amber, playMarkRect(option.rect), markSize);
    for (qsizetype i = 0; i < buttons_.size(); ++i) {
        const QRect box = buttonRectAt(option.rect, i);
        paintIcon(p, buttons_[i].icon, buttons_[i].color, box, iconSize);
        if (keyboardButton == buttons_[i].id) {
            p->setPen(QPen(argb(colors::text), 1));
            p->setBrush(Qt::NoBrush);
            p->drawEllipse(box);
        }
    }
    p->restore();
}

QList<CardButton> VideoItemCardDelegate::buttons(const QRect& rect, const QModelIndex&) const
{
    QList<CardButton> list;
    for (qsizetype i = 0; i < buttons_.size(); ++i)
        list.append(CardButton{buttons_[i].id, buttons_[i].name, buttonRectAt(rect, i), buttons_[i].tooltip});
    return list;
}

} // namespace kelvoran
