#include "video/action_card_delegate.h"

#include <QPainter>

#include "app_theme.h"
#include "video/analysis_action_model.h"

namespace kelvoran {

namespace {

constexpr int buttonSize = 36;
constexpr int markSize = 24;
constexpr int gap = 4;

} // namespace

ActionCardDelegate::ActionCardDelegate(bool videoSeekAvailable, QObject* parent)
    : AnalysisCardDelegate(parent), seekAvailable_(videoSeekAvailable)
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

void ActionCardDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect card = cardRect(option.rect);
    const QRect time = timeButtonRect(option.rect);
    paintCardBody(p, option, index, argb(colors::card), index.data(AnalysisActionModel::ColorRole).value<quint32>(),
                  index.data(AnalysisActionModel::IconRole).toString(), AnalysisActionModel::SubtitleRole, time.left() - 8);
    const QString keyboardButton = focusedButton(option, index);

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
