/*
 * Builds a modal answer from a 3 x 3 grid of buttons whose accessible names double as the zone
 * keys. A tap on a cell goes through selectZone(), which stores the key and has refreshCells()
 * repaint the grid, the text line and the validate button from that one stored value. Nothing is
 * answered until finish() is called: with the stored key from the validate button, or with an
 * empty text from the skip button.
 */
#include "recording/goal_zone_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "app_theme.h"
#include "match/court_geometry.h"
#include "recording/zone_dialog_style.h"

namespace kelvoran {

namespace {

const QString noZone = QStringLiteral("\u2014 aucune zone \u2014");
constexpr double goalAspectRatio = 1.6;

} // namespace

GoalZoneDialog::GoalZoneDialog(QWidget* parent, const QString& actionLabel, int shirtNumber)
    : AppDialog(parent, QStringLiteral("Zone de la cage (") + actionLabel + QStringLiteral(" \u00b7 Joueur #")
                            + QString::number(shirtNumber) + QLatin1Char(')'))
    , zoneLine_(new QLabel())
    , validate_(new QPushButton(QStringLiteral("Valider")))
{
    using namespace zoneDialogStyle;
    // The two buttons are the ways out offered here, so the caller can tell a skipped zone from a
    // chosen one by the text it gets.
    setDismissible(false);
    styleTitle(this);

    auto* content = new QWidget();
    content->setFixedWidth(contentWidth);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(hintLabel(QStringLiteral("Tape l'endroit dans le but (optionnel)")));

    auto* goal = new QFrame();
    goal->setObjectName(QStringLiteral("GoalFrame"));
    // The height follows from the width: 320 / 1.6 gives 200 px, rounded to a whole pixel.
    goal->setFixedSize(contentWidth, static_cast<int>(std::lround(contentWidth / goalAspectRatio)));
    goal->setStyleSheet(QStringLiteral("#GoalFrame { border: 3px solid %1; border-radius: 8px; background: transparent; }").arg(AppTheme::cssColor(hint)));
    goal->setAccessibleName(QStringLiteral("Cage"));
    auto* grid = new QGridLayout(goal);
    grid->setContentsMargins(7, 7, 7, 7);
    grid->setSpacing(4);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QString key = goalZoneKey(row, column);
            auto* cell = new QPushButton(goal);
            // cell() and refreshCells() find a button by this name, so it must stay exactly the
            // key and not become a friendlier text.
            cell->setAccessibleName(key);
            cell->setToolTip(key);
            cell->setCursor(Qt::PointingHandCursor);
            cell->setAutoDefault(false);
            cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            grid->addWidget(cell, row, column);
            // The key is captured by value because the loop variable is gone by the time of the
            // tap.
            connect(cell, &QPushButton::clicked, this, [this, key] { selectZone(key); });
            cells_.append(cell);
        }
    }
    layout->addWidget(goal);
    layout->addWidget(zoneLine_);

    auto* skip = new QPushButton(QStringLiteral("Passer"));
    styleOutlined(skip);
    styleFilled(validate_);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    buttons->addWidget(skip, 1);
    buttons->addWidget(validate_, 1);
    layout->addSpacing(4);
    layout->addLayout(buttons);
    contentLayout()->addWidget(content, 0, Qt::AlignHCenter);

    connect(skip, &QPushButton::clicked, this, [this] { finish(QString()); });
    connect(validate_, &QPushButton::clicked, this, [this] {
        if (selectedZone_)
            finish(*selectedZone_);
    });
    // Run once with nothing selected, so the dialog opens with the "no zone" line and the validate
    // button disabled.
    refreshCells();
}

// Also callable without a tap. The key should be one that goalZoneKey() gives for the grid, as any
// other highlights no cell; a second call replaces the first choice.
void GoalZoneDialog::selectZone(const QString& key)
{
    selectedZone_ = key;
    refreshCells();
}

// Returns null when no cell carries the key.
QPushButton* GoalZoneDialog::cell(const QString& key) const
{
    for (QPushButton* cell : cells_) {
        if (cell->accessibleName() == key)
            return cell;
    }
    return nullptr;
}

void GoalZoneDialog::refreshCells()
{
    using namespace zoneDialogStyle;
    for (QPushButton* cell : cells_) {
        const bool selected = selectedZone_ && cell->accessibleName() == *selectedZone_;
        cell->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: none; border-radius: 4px; }")
                                .arg(AppTheme::cssColor(selected ? chosen : quint32{colors::field})));
    }
    showZoneLine(zoneLine_, noZone, selectedZone_.value_or(QString()));
    validate_->setEnabled(selectedZone_.has_value());
}

} // namespace kelvoran
