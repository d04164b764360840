#include "ui/wrap_layout.h"

#include <QWidget>

#include <algorithm>

namespace kelvoran {

WrapLayout::WrapLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing, bool centred)
    : QLayout(parent), horizontalSpacing_(horizontalSpacing), verticalSpacing_(verticalSpacing), centred_(centred)
{
    setContentsMargins(0, 0, 0, 0);
}

WrapLayout::~WrapLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void WrapLayout::addItem(QLayoutItem* item)
{
    items_.append(item);
}

QLayoutItem* WrapLayout::takeAt(int index)
{
    if (index < 0 || index >= items_.size())
        return nullptr;
    return items_.takeAt(index);
}

int WrapLayout::heightForWidth(int width) const
{
    return doLayout(QRect(0, 0, width, 0), false);
}

QSize WrapLayout::sizeHint() const
{
    // One row when there is room for it.
    int width = 0;
    int height = 0;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        width += hint.width() + (width > 0 ? horizontalSpacing_ : 0);
        height = std::max(height, hint.height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

QSize WrapLayout::minimumSize() const
{
    QSize size;
    for (QLayoutItem* item : items_)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void WrapLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

int WrapLayout::doLayout(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    struct Row {
        QList<QLayoutItem*> items;
        int width = 0;
        int height = 0;
    };
    QList<Row> rows;
    Row current;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint().boundedTo(QSize(std::max(area.width(), 1), QWIDGETSIZE_MAX));
        const int needed = current.items.isEmpty() ? hint.width() : current.width + horizontalSpacing_ + hint.width();
        if (!current.items.isEmpty() && needed > area.width()) {
            rows.append(current);
            current = Row();
        }
        current.width = current.items.isEmpty() ? hint.width() : current.width + horizontalSpacing_ + hint.width();
        current.height = std::max(current.height, hint.height());
        current.items.append(item);
    }
    if (!current.items.isEmpty())
        rows.append(current);

    int y = area.y();
    for (int r = 0; r < rows.size(); ++r) {
        const Row& row = rows.at(r);
        if (r > 0)
            y += verticalSpacing_;
        int x = area.x() + (centred_ ? std::max(0, (area.width() - row.width) / 2) : 0);
        for (QLayoutItem* item : row.items) {
            const QSize hint = item->sizeHint().boundedTo(QSize(std::max(area.width(), 1), QWIDGETSIZE_MAX));
            if (apply)
                item->setGeometry(QRect(QPoint(x, y + (row.height - hint.height()) / 2), hint));
            x += hint.width() + horizontalSpacing_;
        }
        y += row.height;
    }
    const QMargins m = contentsMargins();
    return y - area.y() + m.top() + m.bottom();
}

} // namespace kelvoran
