/*
 * Lays out and paints one card, and reports the buttons painted on it. Layout runs from the right
 * edge inwards: the buttons first, then the play mark to their left, and the text gets what
 * remains. No rectangle is stored: paint(), buttonRect() and buttons() all work them out from the
 * row through buttonRectAt(), so what is reported matches what is drawn.
 */
#include "video/video_item_card_delegate.h"

#include <QPainter>

#include "app_theme.h"

namespace kelvoran {

namespace {

constexpr int buttonSize = 36;
constexpr int markSize = 24;
constexpr int gap = 4;
constexpr int iconSize = 22;

} // namespace

VideoItemCardDelegate::VideoItemCardDelegate(QString leadingIcon, QList<Button> buttons, bool videoSeekAvailable, QObject* parent)
    : AnalysisCardDelegate(parent), leadingIcon_(std::move(leadingIcon)), buttons_(std::move(buttons)), seekAvailable_(videoSeekAvailable)
{
}

QRect VideoItemCardDelegate::buttonRectAt(const QRect& row, qsizetype position) const
{
    const QRect card = cardRect(row);
    // Counts back from the last button, whose right edge stays 12 pixels inside the card.
    // QRect::right() is the last pixel inside a rectangle, hence the + 1 below. With two buttons
    // and card.right() at 399, the second covers x 352 to 387 and the first 312 to 347, with 4
    // pixels between them.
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
    // Without buttons the mark takes the right edge itself. Otherwise a first button starting at x
    // 312 puts the mark's last pixel at 307, which leaves the same gap of 4.
    const int right = buttons_.isEmpty() ? card.right() - 12 : buttonRectAt(row, 0).left() - gap - 1;
    return QRect(right - markSize + 1, card.center().y() - markSize / 2, markSize, markSize);
}

void VideoItemCardDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    QColor fill = argb(colors::card);
    // Without a video the card itself does nothing, so it does not answer the pointer.
    if (seekAvailable_ && isPressed(option, index))
        fill = fill.lighter(125);
    else if (seekAvailable_ && isHovered(option))
        fill = fill.lighter(110);
    int trailingLeft = cardRect(option.rect).right() - 12;
    if (!buttons_.isEmpty())
        trailingLeft = buttonRectAt(option.rect, 0).left();
    // Replaces the limit set by the buttons, as the mark lies further left than they do.
    if (seekAvailable_)
        trailingLeft = playMarkRect(option.rect).left();
    paintCardBody(p, option, index, fill, colors::amber, leadingIcon_, SubtitleRole, trailingLeft - 8);
    const QString keyboardButton = focusedButton(option, index);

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
