/*
 * Asks which player made an action and answers with a shirt number through finish(). All the work
 * is in the constructor: it sizes a fixed content box, puts a team-wide button on top for a
 * turnover, then fills a scrollable grid with one square button per roster entry. The goalies list
 * affects only how a cell looks and is announced, not what it answers. The buttons are made once,
 * so later roster changes do not reach an open dialog.
 */
#include "recording/player_picker_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app_theme.h"
#include "match/action_keys.h"
#include "recording/zone_dialog_style.h"
#include "ui/material_icons.h"
#include "ui/transparent_scroll.h"

namespace kelvoran {

namespace {

constexpr quint32 goalkeeperFill = 0xFFFFD54F;
constexpr quint32 playerFill = 0xFFCFD8DC;
constexpr quint32 passiveFill = 0xFFF57C00;
constexpr int scrollBarReserve = 10;

} // namespace

QString PlayerPickerDialog::cellText(int number, bool goalkeeper)
{
    const QString shirt = QString::number(number);
    return goalkeeper ? QStringLiteral("\U0001F6E1\uFE0F\n") + shirt : shirt;
}

PlayerPickerDialog::PlayerPickerDialog(QWidget* parent, const QString& actionKey, const QList<int>& roster,
                                       const QList<int>& goalies)
    : AppDialog(parent, QStringLiteral("Qui a fait : ") + actionKey + QStringLiteral(" ?"))
{
    titleLabel()->setAlignment(Qt::AlignCenter);
    titleLabel()->setFont(AppTheme::uiFont(18, QFont::Bold));

    const bool turnover = actionKey == keys::turnover;
    auto* content = new QWidget();
    content->setFixedSize(contentWidth, turnover ? 300 : 250);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    if (turnover) {
        auto* passive = new QPushButton(icons::icon(QStringLiteral("hourglass_empty"), Qt::white, 20), passivePlayText(), content);
        passive->setFont(AppTheme::uiFont(15, QFont::Bold));
        passive->setCursor(Qt::PointingHandCursor);
        // With auto-default on, Enter in a dialog could press this button without a tap, so it is
        // off here and on the roster cells.
        passive->setAutoDefault(false);
        passive->setMinimumHeight(44);
        passive->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; border: none;"
                                              " border-radius: 12px; padding: 8px 12px; font-weight: 700; }")
                                   .arg(AppTheme::cssColor(passiveFill)));
        connect(passive, &QPushButton::clicked, this, [this] { finish(0); });
        layout->addWidget(passive);
        layout->addSpacing(10);
    }

    auto* gridHolder = new QWidget();
    gridHolder->setObjectName(QStringLiteral("RosterGrid"));
    // The selector names the holder alone, so the transparent background does not cascade to the
    // player buttons inside it.
    gridHolder->setStyleSheet(QStringLiteral("#RosterGrid { background: transparent; }"));
    auto* grid = new QGridLayout(gridHolder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(cellSpacing);
    // A long roster scrolls: leave room for the scroll bar so no column is cut.
    const int gridHeight = (turnover ? 300 : 250) - (turnover ? 54 : 0);
    // Rounds up to whole rows: 12 players give (12 + 4) / 5 = 3. An empty roster gives 0 rows and
    // the loop below adds nothing.
    const int rows = static_cast<int>((roster.size() + columns - 1) / columns);
    // 62 px: (350 - 40) / 5. Four rows need 4 * 62 + 30 = 278 px, more than the 250 available, so
    // cells shrink to (350 - 10 - 40) / 5 = 60; three rows need 206 and keep 62.
    int cell = (contentWidth - (columns - 1) * cellSpacing) / columns;
    if (rows * cell + (rows - 1) * cellSpacing > gridHeight)
        cell = (contentWidth - scrollBarReserve - (columns - 1) * cellSpacing) / columns;
    for (int i = 0; i < roster.size(); ++i) {
        const int number = roster.at(i);
        const bool goalkeeper = goalies.contains(number);
        auto* button = new QPushButton(cellText(number, goalkeeper), gridHolder);
        button->setAccessibleName(goalkeeper ? QStringLiteral("Gardien ") + QString::number(number) : QString::number(number));
        button->setFixedSize(cell, cell);
        button->setFont(AppTheme::uiFont(18, QFont::Bold));
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoDefault(false);
        button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black; border: none;"
                                             " border-radius: 12px; font-weight: 700; }")
                                  .arg(AppTheme::cssColor(goalkeeper ? goalkeeperFill : playerFill)));
        connect(button, &QPushButton::clicked, this, [this, number] { finish(number); });
        grid->addWidget(button, i / columns, i % columns);
    }
    // Spare space goes to the row and column just past the last cell, which keeps the buttons
    // packed at the top left.
    grid->setRowStretch(rows, 1);
    grid->setColumnStretch(columns, 1);

    auto* scroll = new QScrollArea();
    makeTransparentScroll(scroll, QStringLiteral("Joueurs"));
    scroll->setWidget(gridHolder);
    layout->addWidget(scroll, 1);
    contentLayout()->addWidget(content, 0, Qt::AlignHCenter);
}

} // namespace kelvoran
