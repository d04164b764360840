#pragma once


#include "kelvoran_app_export.h"
#include "video/analysis_card_delegate.h"

namespace kelvoran {

// Paints one action card of the analysis screen: the icon circle, team and player, time and
// label, the time button, the voice-note button and, with a video, the play mark. Its list
// reports presses on the two buttons (timeButton, voiceButton) and on the card.
class KELVORAN_APP_EXPORT ActionCardDelegate : public AnalysisCardDelegate {
    Q_OBJECT
public:
    static inline const QString timeButton = QStringLiteral("time");
    static inline const QString voiceButton = QStringLiteral("voice");

    ActionCardDelegate(bool videoSeekAvailable, QObject* parent = nullptr);

    // The parts of a card drawn in the rectangle of its row.
    [[nodiscard]] QRect timeButtonRect(const QRect& row) const;
    [[nodiscard]] QRect voiceButtonRect(const QRect& row) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    [[nodiscard]] QList<CardButton> buttons(const QRect& rect, const QModelIndex& index) const override;

    [[nodiscard]] static QString timeTooltip(bool anchor);
    [[nodiscard]] static QString voiceTooltip(bool hasNote);

private:
    bool seekAvailable_;
};

} // namespace kelvoran
