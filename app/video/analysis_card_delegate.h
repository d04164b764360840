#pragma once

#include <QColor>
#include <QString>

#include "kelvoran_app_export.h"
#include "ui/card_list_view.h"

namespace kelvoran {

// The look shared by the cards of the analysis screen's three lists: a rounded card, an icon
// on a circle of its colour at 20 %, a title and a line under it. Subclasses add what stands
// at the right end of their cards.
class KELVORAN_APP_EXPORT AnalysisCardDelegate : public CardDelegate {
    Q_OBJECT
public:
    using CardDelegate::CardDelegate;

    static constexpr int cardHeight = 72;

    // The card drawn in the rectangle of its row.
    [[nodiscard]] static QRect cardRect(const QRect& row);

    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    static void paintIcon(QPainter* p, const QString& name, quint32 color, const QRect& box, int size);
    // The card with its focus ring while the card itself has the keyboard, the leading icon,
    // then the title (Qt::DisplayRole) and the line under it (subtitleRole) up to textRight.
    static void paintCardBody(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index, const QColor& fill,
                              quint32 iconColor, const QString& icon, int subtitleRole, int textRight);
};

} // namespace kelvoran
