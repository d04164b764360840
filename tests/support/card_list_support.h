#pragma once

// Reading and driving card lists as a user and a screen reader do.

#include <QAccessible>
#include <QAbstractItemModel>
#include <QTest>

#include "ui/card_list_view.h"

namespace kelvoran::testing {

// What each row reads as, top to bottom.
inline QStringList cardTexts(const CardListView* list)
{
    QStringList texts;
    if (!list || !list->model())
        return texts;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        texts.append(list->model()->index(row, 0).data(Qt::AccessibleTextRole).toString());
    return texts;
}

// The centre of a row, where a tap lands; the view scrolls it into sight first.
inline QPoint rowCentre(CardListView* list, int row)
{
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    return list->visualRect(index).center();
}

inline void tapRow(CardListView* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, row));
}

// A tap on a card's painted button with this id, where the card shows it; false when the row
// shows no such button.
inline bool tapCardButton(CardListView* list, int row, const QString& id)
{
    for (const CardButton& button : list->buttonsOf(row)) {
        if (button.id == id) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button.rect.center());
            return true;
        }
    }
    return false;
}

// The screen reader's view of a row.
inline QAccessibleInterface* rowAccessible(CardListView* list, int row)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
    return iface ? iface->child(row) : nullptr;
}

} // namespace kelvoran::testing
