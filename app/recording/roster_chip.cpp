/*
 * Draws one roster number as a coloured pill with a delete button. The constructor picks the
 * colours, then fills a row from left to right: a shield for a goalkeeper, the number, the delete
 * mark. The chip never changes a roster itself: a click only emits deleteRequested with its
 * number, and acting on it is left to the receiver.
 */
#include "recording/roster_chip.h"

#include <QHBoxLayout>
#include <QLabel>

#include "app_theme.h"
#include "ui/icon_button.h"
#include "ui/icon_label.h"
#include "ui/material_icons.h"

namespace kelvoran {

RosterChip::RosterChip(int number, bool isGoalie, QWidget* parent) : QFrame(parent), number_(number), isGoalie_(isGoalie)
{
    const quint32 background = isGoalie ? colors::amber : colors::field;
    const quint32 foreground = isGoalie ? colors::background : colors::text;
    setObjectName(QStringLiteral("RosterChip"));
    // Limited to this object name, so the child labels and the button do not take on the chip's
    // background.
    setStyleSheet(QStringLiteral("#RosterChip { background-color: %1; border-radius: 8px; }")
                      .arg(AppTheme::cssColor(background)));
    setAccessibleName(isGoalie ? QStringLiteral("GB %1").arg(number) : QString::number(number));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(isGoalie ? 6 : 10, 2, 2, 2);
    layout->setSpacing(3);
    if (isGoalie) {
        auto* shield = new IconLabel(QStringLiteral("shield"), foreground, 14, this);
        layout->addWidget(shield);
    }
    auto* label = new QLabel(QString::number(number), this);
    label->setFont(AppTheme::uiFont(14, QFont::Bold));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(foreground)));
    layout->addWidget(label);
    delete_ = new IconButton(QStringLiteral("cancel"), QStringLiteral("Supprimer"), foreground, 16, this);
    delete_->setAccessibleName(QStringLiteral("Supprimer %1").arg(number));
    layout->addWidget(delete_);
    connect(delete_, &QToolButton::clicked, this, [this] { Q_EMIT deleteRequested(number_); });
}

} // namespace kelvoran
