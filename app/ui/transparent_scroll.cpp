#include "ui/transparent_scroll.h"

#include <QScrollArea>

namespace kelvoran {

void makeTransparentScroll(QScrollArea* area, const QString& accessibleName)
{
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    area->viewport()->setAutoFillBackground(false);
    area->setAccessibleName(accessibleName);
}

} // namespace kelvoran
