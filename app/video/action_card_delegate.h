#pragma once

#include <QStyledItemDelegate>

#include "kelvoran_app_export.h"

namespace kelvoran {

// Paints one action card of the analysis screen: the icon circle, team and player, time and
// label, the time button, the voice-note button and, with a video, the play mark. Presses on
// the two buttons and on the card are reported by row.
class KELVORAN_APP_EXPORT ActionCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int cardHeight = 72;

    ActionCardDelegate(bool videoSeekAvailable, QObject* parent = nullptr);

    // The parts of a card drawn in the rectangle of its row.
    [[nodiscard]] static QRect cardRect(const QRect& row);
    [[nodiscard]] QRect timeButtonRect(const QRect& row) const;
    [[nodiscard]] QRect voiceButtonRect(const QRect& row) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    [[nodiscard]] static QString timeTooltip(bool anchor);
    [[nodiscard]] static QString voiceTooltip(bool hasNote);

Q_SIGNALS:
    void timeButtonClicked(int row);
    void voiceButtonClicked(int row);
    void cardClicked(int row);

private:
    bool seekAvailable_;
};

} // namespace kelvoran
