#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "kelvoran_app_export.h"

class QFrame;
class QLabel;
class QWidget;

namespace kelvoran {
class PillChip;
}

// The shared look of the statistics pages: the title bar with its back button, amber section
// headings, cards, the filter chip and the legend dot.
namespace kelvoran::statsPage {

// Plain text: names come from files and users.
KELVORAN_APP_EXPORT QLabel* label(const QString& text, double size, int weight, quint32 color);
KELVORAN_APP_EXPORT QLabel* sectionTitle(const QString& text);
// Centred, wrapping, in the secondary text colour.
KELVORAN_APP_EXPORT QLabel* centredText(const QString& text, double size);
KELVORAN_APP_EXPORT QFrame* card();
// The 56 px bar with a back button (pops the page off the navigator) and the title.
KELVORAN_APP_EXPORT QWidget* titleBar(QWidget* page, const QString& title);
// A filter chip: filled in the primary blue while selected, else dark with light text. A tap
// runs the action.
KELVORAN_APP_EXPORT PillChip* chip(const QString& text, bool selected, std::function<void()> onTap);
// A dot of the colour followed by the label in the secondary text colour.
KELVORAN_APP_EXPORT QWidget* legendDot(quint32 color, const QString& text, int diameter);
// A thin separating line inside a card.
KELVORAN_APP_EXPORT QFrame* divider();
// Chips in rows that wrap when the page is narrow.
KELVORAN_APP_EXPORT QWidget* chipRow(const QList<PillChip*>& chips);
// A card with the caption on the left and the figures in amber bold on the right.
KELVORAN_APP_EXPORT QFrame* totalsCard(const QString& caption, const QString& figures);

struct TableRow {
    QString name;
    QString figure;
    quint32 color = 0;
};
// A card of rows, the name on the left and the figure in bold on the right, separated by thin
// lines.
KELVORAN_APP_EXPORT QFrame* zoneTable(const QList<TableRow>& rows);

} // namespace kelvoran::statsPage
