/*
 * Builds the widgets that the statistics pages share, from a single label up to a full table card.
 * The larger pieces are made from the smaller: text goes through label() and both kinds of card
 * start from card(), so a change there reaches them all. Each function returns a new widget
 * without a parent, and the caller must put it into a layout or give it a parent so that it gets
 * an owner. Colours and fonts come from the application theme or from the caller.
 */
#include "stats/stats_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app_theme.h"
#include "ui/back_button.h"
#include "ui/material_icons.h"
#include "ui/navigator.h"
#include "ui/pill_chip.h"
#include "ui/wrap_layout.h"

namespace kelvoran::statsPage {

// Plain text is set explicitly because QLabel otherwise guesses the format and would render a name
// containing HTML tags as rich text. The transparent background lets the colour of a card or bar
// show through. The weight is cast to QFont::Weight, so it must be on that scale.
QLabel* label(const QString& text, double size, int weight, quint32 color)
{
    auto* l = new QLabel(text);
    l->setFont(AppTheme::uiFont(size, QFont::Weight(weight)));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(color)));
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel* sectionTitle(const QString& text)
{
    auto* l = label(text.toUpper(), 14, QFont::Bold, colors::amber);
    l->setContentsMargins(0, 14, 0, 4);
    return l;
}

QLabel* centredText(const QString& text, double size)
{
    QLabel* l = label(text, size, QFont::Normal, colors::secondaryText);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

QFrame* card()
{
    auto* frame = new QFrame();
    frame->setObjectName(QStringLiteral("StatsCard"));
    // The selector by object name limits the style to the frame itself. A bare declaration would
    // pass the background and rounded corners on to the labels inside, and a changed object name
    // would leave the card unstyled.
    frame->setStyleSheet(QStringLiteral("#StatsCard { background-color: %1; border-radius: 14px; }").arg(AppTheme::cssColor(colors::card)));
    return frame;
}

QWidget* titleBar(QWidget* page, const QString& title)
{
    auto* bar = new QWidget();
    bar->setObjectName(QStringLiteral("StatsTitleBar"));
    bar->setFixedHeight(56);
    bar->setStyleSheet(QStringLiteral("#StatsTitleBar { background-color: %1; }").arg(AppTheme::cssColor(colors::background)));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 16, 0);
    auto* back = makeBackButton();
    // The page is the context of the connection, so it must not be null, and the connection ends
    // when the page is destroyed. The navigator is looked up at the click and not here, since the
    // bar may be built before the page is placed in one; if none is found, the click does nothing.
    QObject::connect(back, &QPushButton::clicked, page, [page] {
        if (Navigator* nav = Navigator::of(page))
            nav->pop();
    });
    row->addWidget(back);
    row->addWidget(label(title, 20, QFont::Bold, colors::text), 1);
    return bar;
}

PillChip* chip(const QString& text, bool selected, std::function<void()> onTap)
{
    // Team and opponent names come from users: an "&" is shown, not taken as a shortcut mark.
    auto* c = new PillChip(QString(text).replace(u'&', QStringLiteral("&&")));
    // The accessible name takes the original text: "A & B" is passed to the button as "A && B" but
    // is announced with a single sign.
    c->setAccessibleName(text);
    c->setUnselectedTextColor(colors::text);
    c->setSelected(selected);
    // The action is moved into the connection and lives as long as the chip does. An empty
    // function is accepted and makes the tap do nothing.
    QObject::connect(c, &QPushButton::clicked, c, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    return c;
}

QWidget* legendDot(quint32 color, const QString& text, int diameter)
{
    auto* w = new QWidget();
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* dot = new QLabel();
    dot->setFixedSize(diameter, diameter);
    // A radius of half the side makes the square label round. For a diameter of 11 the integer
    // division gives 5, which stays within half the side.
    dot->setStyleSheet(QStringLiteral("background-color: %1; border-radius: %2px;").arg(AppTheme::cssColor(color)).arg(diameter / 2));
    row->addWidget(dot);
    row->addWidget(label(text, 12, QFont::Normal, colors::secondaryText));
    w->setAccessibleName(text);
    return w;
}

QFrame* divider()
{
    auto* line = new QFrame();
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: %1;").arg(AppTheme::cssColor(colors::field)));
    return line;
}

QWidget* chipRow(const QList<PillChip*>& chips)
{
    auto* row = new QWidget();
    // The layout is installed on the row, so adding the chips also makes the row their parent, and
    // they are deleted with it.
    auto* layout = new WrapLayout(row, 8, 8);
    for (PillChip* c : chips)
        layout->addWidget(c);
    return row;
}

QFrame* totalsCard(const QString& caption, const QString& figures)
{
    QFrame* frame = card();
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(16, 14, 16, 14);
    // The stretch of 1 gives the caption all the spare width and so pushes the figures to the
    // right edge.
    row->addWidget(label(caption, 15, QFont::DemiBold, colors::text), 1);
    row->addWidget(label(figures, 15, QFont::Bold, colors::amber));
    return frame;
}

QFrame* zoneTable(const QList<TableRow>& rows)
{
    QFrame* frame = card();
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(16, 6, 16, 6);
    column->setSpacing(0);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // The line goes before each row but the first, so three rows get two lines, and an empty
        // list gives a card with no line.
        if (i > 0)
            column->addWidget(divider());
        auto* line = new QHBoxLayout();
        line->setContentsMargins(0, 10, 0, 10);
        line->addWidget(label(rows[i].name, 14, QFont::Normal, colors::text), 1);
        line->addWidget(label(rows[i].figure, 14, QFont::Bold, rows[i].color));
        column->addLayout(line);
    }
    return frame;
}

} // namespace kelvoran::statsPage
