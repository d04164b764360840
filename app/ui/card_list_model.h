#pragma once

#include <QAbstractListModel>
#include <QList>

#include <algorithm>
#include <iterator>

#include "kelvoran_app_export.h"

namespace kelvoran {

// The model side of a card list: it keeps a copy of the items it shows and, given the items
// to show now, tells its view only what changed.
class KELVORAN_APP_EXPORT CardListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // The view asks for the index of every row each time it lays its rows out (after every
    // row added or removed): the same answer as the generic one, without its two virtual
    // calls per row, which are most of the cost of laying out a long list.
    [[nodiscard]] QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override
    {
        if (column != 0 || row < 0 || parent.isValid() || row >= rowCount())
            return {};
        return createIndex(row, 0);
    }

protected:
    // Brings `shown` to `next`. The items both lists keep at their start and at their end stay
    // as they are; between them, items are changed in place as far as both lists have them and
    // the rest inserted or removed. `same` says whether two items show the same card. With
    // newestFirst the view shows the list from its end (row 0 is the last item).
    //
    // Appending, taking back the last item, changing one item, or removing or adding one
    // anywhere costs one row signal, whatever the length. A caller that knows how many items
    // at the start are unchanged since the last update says so in knownSameFront, and those
    // are not compared again: an append to a long list then costs no walk over it.
    template <typename T, typename Same>
    void updateRows(QList<T>& shown, const QList<T>& next, Same same, bool newestFirst, qsizetype knownSameFront = 0)
    {
        const qsizetype before = shown.size();
        const qsizetype after = next.size();
        const qsizetype both = std::min(before, after);
        qsizetype front = std::clamp<qsizetype>(knownSameFront, 0, both);
        if (shown.constData() != next.constData()) {
            while (front < both && same(shown.at(front), next.at(front)))
                ++front;
        } else {
            front = both;
        }
        qsizetype back = 0;
        while (back < both - front && same(shown.at(before - 1 - back), next.at(after - 1 - back)))
            ++back;
        const qsizetype oldMiddle = before - front - back;
        const qsizetype newMiddle = after - front - back;
        const qsizetype inPlace = std::min(oldMiddle, newMiddle);

        // Items [first, first + count) of a list of `size` items, as view rows.
        auto rows = [newestFirst](qsizetype first, qsizetype count, qsizetype size) {
            const qsizetype top = newestFirst ? size - first - count : first;
            return std::pair<int, int>(int(top), int(top + count - 1));
        };
        // The model keeps its own copy: sharing the caller's list would make the caller copy
        // the whole list at its next append.
        const qsizetype at = front + inPlace;
        if (oldMiddle > newMiddle) {
            const auto [top, bottom] = rows(at, oldMiddle - newMiddle, before);
            beginRemoveRows({}, top, bottom);
            shown.remove(at, oldMiddle - newMiddle);
            endRemoveRows();
        } else if (newMiddle > oldMiddle) {
            const auto [top, bottom] = rows(at, newMiddle - oldMiddle, after);
            beginInsertRows({}, top, bottom);
            if (shown.isEmpty()) {
                shown.reserve(after);
                std::copy(next.cbegin(), next.cend(), std::back_inserter(shown));
            } else {
                for (qsizetype k = 0; k < newMiddle - oldMiddle; ++k)
                    shown.insert(at + k, next.at(at + k));
            }
            endInsertRows();
        }
        if (inPlace > 0) {
            for (qsizetype i = front; i < front + inPlace; ++i)
                shown[i] = next.at(i);
            const auto [top, bottom] = rows(front, inPlace, after);
            Q_EMIT dataChanged(index(top), index(bottom));
        }
    }

    // Every row shows something that changed (a name, a setting), none moved.
    void allRowsChanged()
    {
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0), index(rowCount() - 1));
    }
};

} // namespace kelvoran
