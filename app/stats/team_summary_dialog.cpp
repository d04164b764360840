/*
 * Lays out a computed TeamSummary as a scrolling body of labels and cards inside the dialog card.
 * The constructor builds everything in one pass, top to bottom, then sizes the scroll area to the
 * finished body, so content has to be added before the height is measured. The summary is read
 * during construction and isn't kept. The buttons tell the caller what was chosen through the type
 * of their answer: text for the graphs, a number for a player, an empty QVariant for closing.
 */
#include "stats/team_summary_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app_theme.h"
#include "ui/material_icons.h"

namespace kelvoran {

namespace {

constexpr int kContentWidth = 480;

// Plain text format keeps Qt from reading a team name or report with angle brackets as markup. A
// caller that sets its own style sheet replaces this one whole and must give the colour again.
QLabel* label(const QString& text, double size, QFont::Weight weight, quint32 color, QWidget* parent = nullptr)
{
    auto* l = new QLabel(text, parent);
    l->setFont(AppTheme::uiFont(size, weight));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(color)));
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel* sectionHeading(const QString& text)
{
    auto* l = label(text, 12, QFont::Bold, colors::secondaryText);
    l->setContentsMargins(0, 6, 0, 2);
    return l;
}

QFrame* divider()
{
    auto* line = new QFrame();
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: %1;").arg(AppTheme::cssColor(colors::field)));
    return line;
}

QLabel* avatar(int number, quint32 background, quint32 foreground)
{
    auto* a = label(QString::number(number), 15, QFont::Bold, foreground);
    a->setAlignment(Qt::AlignCenter);
    a->setFixedSize(40, 40);
    // The radius of 20 is half the 40 pixel side, which makes the square a circle.
    a->setStyleSheet(QStringLiteral("color: %1; background-color: %2; border-radius: 20px;").arg(AppTheme::cssColor(foreground), AppTheme::cssColor(background)));
    return a;
}

// A list tile: avatar, two lines, an optional trailing widget.
QFrame* listCard(QLabel* leading, const QString& title, const QString& subtitle, QWidget* trailing = nullptr)
{
    auto* frame = new QFrame();
    frame->setObjectName(QStringLiteral("SummaryCard"));
    // The id selector limits the background and rounding to the frame; a bare rule would also
    // reach the labels inside it.
    frame->setStyleSheet(QStringLiteral("#SummaryCard { background-color: %1; border-radius: 12px; }").arg(AppTheme::cssColor(colors::field)));
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(12, 8, 8, 8);
    row->setSpacing(12);
    row->addWidget(leading);
    auto* lines = new QVBoxLayout();
    lines->setSpacing(2);
    auto* titleLabel = label(title, 14, QFont::Bold, colors::text);
    titleLabel->setWordWrap(true);
    auto* subtitleLabel = label(subtitle, 13, QFont::Normal, colors::secondaryText);
    subtitleLabel->setWordWrap(true);
    lines->addWidget(titleLabel);
    lines->addWidget(subtitleLabel);
    // The stretch gives the text the spare width and pushes a trailing widget to the right edge.
    row->addLayout(lines, 1);
    if (trailing)
        row->addWidget(trailing);
    frame->setAccessibleName(title + QStringLiteral(", ") + subtitle);
    return frame;
}

} // namespace

// Rows are separate widgets with no common grid, so the columns line up just because the rows use
// the same shares and number of cells. A row with a missing cell would shift its figures.
QWidget* TeamSummaryDialog::statsTableRow(const QString& labelText, const QStringList& cells, const QString& total, bool bold)
{
    auto* rowWidget = new QWidget();
    rowWidget->setObjectName(QStringLiteral("StatsTableRow"));
    auto* layout = new QHBoxLayout(rowWidget);
    layout->setContentsMargins(0, 3, 0, 3);
    layout->setSpacing(4);
    const QFont::Weight weight = bold ? QFont::Bold : QFont::Normal;
    auto* first = label(labelText, 13, weight, colors::text);
    layout->addWidget(first, 3);
    for (const QString& cell : cells) {
        auto* c = label(cell, 13, weight, colors::text);
        c->setAlignment(Qt::AlignCenter);
        layout->addWidget(c, 1);
    }
    // An empty label marks the header row, whose total keeps the weight and colour of its other
    // cells.
    const bool highlighted = !labelText.isEmpty();
    auto* totalLabel = label(total, 13, highlighted ? QFont::Bold : weight, highlighted ? colors::amber : colors::text);
    totalLabel->setAlignment(Qt::AlignCenter);
    totalLabel->setObjectName(QStringLiteral("StatsTableTotal"));
    layout->addWidget(totalLabel, 1);
    // Read as one phrase, such as "Buts 3 4 7"; trimmed drops the leading space when the label is
    // empty.
    rowWidget->setAccessibleName((labelText + u' ' + cells.join(u' ') + u' ' + total).trimmed());
    return rowWidget;
}

TeamSummaryDialog::TeamSummaryDialog(QWidget* parent, const TeamSummary& summary, bool canSeekVideo)
    : AppDialog(parent, QStringLiteral("Bilan - ") + summary.displayName)
{
    setMaxCardWidth(kContentWidth + 64);
    // The title label is found by its text among the card's direct children.
    for (QLabel* l : card()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (l->text() == title())
            l->setAlignment(Qt::AlignCenter);
    }

    auto* body = new QWidget();
    body->setObjectName(QStringLiteral("TeamSummaryBody"));
    body->setStyleSheet(QStringLiteral("#TeamSummaryBody { background: transparent; }"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(6);

    auto* summaryBox = label(summary.reportText, 14, QFont::Normal, colors::text);
    summaryBox->setWordWrap(true);
    summaryBox->setObjectName(QStringLiteral("TeamReportText"));
    summaryBox->setStyleSheet(QStringLiteral("QLabel { color: %1; background-color: %2; border: 1px solid %3;"
                                             " border-radius: 12px; padding: 12px; }")
                                  .arg(AppTheme::cssColor(colors::text), AppTheme::cssColor(colors::background), AppTheme::cssColor(colors::primary)));
    column->addWidget(summaryBox);

    column->addWidget(sectionHeading(QStringLiteral("R\u00c9SUM\u00c9 \u00c9QUIPE")));
    column->addWidget(statsTableRow(summary.header.label, summary.header.cells, summary.header.total, summary.header.bold));
    column->addWidget(divider());
    for (const StatsTableRowData& r : summary.rows)
        column->addWidget(statsTableRow(r.label, r.cells, r.total, r.bold));
    if (summary.note) {
        auto* note = label(*summary.note, 12, QFont::Normal, colors::secondaryText);
        // Starting from the label's own font keeps its size and weight and adds the slant.
        QFont italic = note->font();
        italic.setItalic(true);
        note->setFont(italic);
        note->setWordWrap(true);
        note->setObjectName(QStringLiteral("PeriodNote"));
        column->addWidget(note);
    }

    if (!summary.goalkeepers.isEmpty()) {
        column->addSpacing(6);
        column->addWidget(divider());
        column->addWidget(sectionHeading(QStringLiteral("GARDIENS")));
        for (const GoalkeeperCardData& g : summary.goalkeepers)
            column->addWidget(listCard(avatar(g.number, colors::amber, 0xFF000000), g.titleLine, g.detailLine));
    }

    column->addSpacing(6);
    column->addWidget(divider());
    column->addWidget(sectionHeading(QStringLiteral("PAR JOUEUR (match complet)")));
    for (const PlayerCardData& p : summary.players) {
        // Left null when the video can't be searched, in which case listCard adds no trailing
        // widget.
        QPushButton* playlist = nullptr;
        if (canSeekVideo) {
            playlist = new QPushButton();
            const QString tip = QStringLiteral("Playlist vid\u00e9o du joueur ") + QString::number(p.number);
            playlist->setIcon(icons::icon(QStringLiteral("playlist_play"), argb(colors::primary), 24));
            playlist->setIconSize(QSize(24, 24));
            playlist->setToolTip(tip);
            playlist->setAccessibleName(tip);
            playlist->setCursor(Qt::PointingHandCursor);
            playlist->setFlat(true);
            playlist->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; padding: 6px; }"));
            // The number is captured by value because p belongs to the caller's summary, which may
            // be gone when the button is clicked.
            connect(playlist, &QPushButton::clicked, this, [this, number = p.number] { finish(number); });
        }
        column->addWidget(listCard(avatar(p.number, colors::primary, 0xFFFFFFFF), p.titleLine, p.detailLine, playlist));
    }
    column->addStretch(1);

    auto* scroll = new QScrollArea();
    scroll->setWidget(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // With the viewport's own fill off, the dialog card's background shows through the transparent
    // body.
    scroll->viewport()->setAutoFillBackground(false);
    body->setFixedWidth(kContentWidth);
    // 12 pixels more than the body leave room for the vertical scroll bar beside it.
    scroll->setFixedWidth(kContentWidth + 12);
    const int wanted = body->sizeHint().height();
    // The height follows the content but stays within the parent window's height less 220, and is
    // at least 160. A body wanting 900 in a 700 high window gets 480 and scrolls; in a 300 high
    // window the 80 left over is raised to 160.
    const int available = parent && parent->window() ? parent->window()->height() - 220 : 600;
    scroll->setFixedHeight(std::max(160, std::min(wanted, available)));
    scroll->setAccessibleName(QStringLiteral("Bilan"));
    contentLayout()->addWidget(scroll);

    QPushButton* graphs = addButton(QStringLiteral("Voir en graphiques"), showGraphsAnswer());
    graphs->setIcon(icons::icon(QStringLiteral("bar_chart"), argb(colors::primary), 20));
    addButton(QStringLiteral("Fermer"), QVariant());
}

} // namespace kelvoran
