#include "video/action_card_delegate.h"

#include <QPainter>
#include <QPainterPath>

#include "app_theme.h"
#include "ui/material_icons.h"
#include "video/analysis_action_model.h"

namespace kelvoran {

namespace {

constexpr int buttonSize = 36;
constexpr int markSize = 24;
constexpr int gap = 4;

void paintIcon(QPainter* p, const QString& name, quint32 color, const QRect& box, int size)
{
    const QRect target(box.center() - QPoint(size / 2, size / 2), QSize(size, size));
    icons::icon(name, argb(color), size).paint(p, target);
}

} // namespace

ActionCardDelegate::ActionCardDelegate(bool videoSeekAvailable, QObject* parent)
    : CardDelegate(parent), seekAvailable_(videoSeekAvailable)
{
}

QString ActionCardDelegate::timeTooltip(bool anchor)
{
    return anchor ? QStringLiteral("Rep\u00e8re vid\u00e9o confirm\u00e9 \u2014 corriger l'horodatage")
                  : QStringLiteral("Corriger l'horodatage");
}

QString ActionCardDelegate::voiceTooltip(bool hasNote)
{
    return hasNote ? QStringLiteral("\u00c9couter / modifier la note vocale") : QStringLiteral("Enregistrer une note vocale");
}

QRect ActionCardDelegate::cardRect(const QRect& row)
{
    return row.adjusted(0, 4, 0, -4);
}

QRect ActionCardDelegate::voiceButtonRect(const QRect& row) const
{
    const QRect card = cardRect(row);
    int right = card.right() - 12;
    if (seekAvailable_)
        right -= markSize + gap;
    return QRect(right - buttonSize + 1, card.center().y() - buttonSize / 2, buttonSize, buttonSize);
}

QRect ActionCardDelegate::timeButtonRect(const QRect& row) const
{
    const QRect voice = voiceButtonRect(row);
    return voice.translated(-(buttonSize + gap), 0);
}

QSize ActionCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), cardHeight);
}

void ActionCardDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect card = cardRect(option.rect);
    QPainterPath path;
    path.addRoundedRect(QRectF(card), 12, 12);
    p->fillPath(path, argb(colors::card));
    const QString keyboardButton = focusedButton(option, index);
    if (hasFocus(option) && keyboardButton.isEmpty()) {
        p->setPen(QPen(argb(colors::text), 1));
        p->drawPath(path);
    }

    const quint32 color = index.data(AnalysisActionModel::ColorRole).value<quint32>();
    const QRect circle(card.left() + 12, card.center().y() - 20, 40, 40);
    QColor faded = argb(color);
    faded.setAlphaF(0.2f);
    p->setPen(Qt::NoPen);
    p->setBrush(faded);
    p->drawEllipse(circle);
    paintIcon(p, index.data(AnalysisActionModel::IconRole).toString(), color, circle, 22);

    const QRect time = timeButtonRect(option.rect);
    const int textLeft = circle.right() + 13;
    const QRect textBox(textLeft, card.top() + 10, time.left() - 8 - textLeft, card.height() - 20);
    p->setFont(AppTheme::uiFont(15, QFont::DemiBold));
    p->setPen(argb(colors::text));
    const QRect titleBox(textBox.left(), textBox.top(), textBox.width(), textBox.height() / 2);
    p->drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, titleBox.width()));
    p->setFont(AppTheme::uiFont(13));
    p->setPen(argb(colors::secondaryText));
    const QRect subBox(textBox.left(), titleBox.bottom() + 1, textBox.width(), textBox.height() - titleBox.height());
    p->drawText(subBox, Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(index.data(AnalysisActionModel::SubtitleRole).toString(), Qt::ElideRight, subBox.width()));

    const bool anchor = index.data(AnalysisActionModel::AnchorRole).toBool();
    paintIcon(p, anchor ? QStringLiteral("anchor") : QStringLiteral("edit_calendar"), anchor ? colors::homeGreen : colors::secondaryText,
              time, 22);
    const bool note = index.data(AnalysisActionModel::HasNoteRole).toBool();
    paintIcon(p, note ? QStringLiteral("mic") : QStringLiteral("mic_none"), note ? colors::amber : colors::secondaryText,
              voiceButtonRect(option.rect), 22);
    if (!keyboardButton.isEmpty()) {
        p->setPen(QPen(argb(colors::text), 1));
        p->setBrush(Qt::NoBrush);
        p->drawEllipse(keyboardButton == timeButton ? time : voiceButtonRect(option.rect));
    }
    if (seekAvailable_) {
        const QRect mark(card.right() - 12 - markSize + 1, card.center().y() - markSize / 2, markSize, markSize);
        paintIcon(p, QStringLiteral("play_circle_filled"), colors::primary, mark, markSize);
    }
    p->restore();
}

QList<CardButton> ActionCardDelegate::buttons(const QRect& rect, const QModelIndex& index) const
{
    return {CardButton{timeButton, timeTooltip(index.data(AnalysisActionModel::AnchorRole).toBool()), timeButtonRect(rect)},
            CardButton{voiceButton, voiceTooltip(index.data(AnalysisActionModel::HasNoteRole).toBool()), voiceButtonRect(rect)}};
}

} // namespace kelvoran
