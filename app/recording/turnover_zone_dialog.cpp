/*
 * Adds a skip and a confirm button below the court of the base dialog and answers through
 * finish(). Confirming is possible only while selectedZone() holds a value, which zoneChanged()
 * rereads.
 */
#include "recording/turnover_zone_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "recording/zone_dialog_style.h"

namespace kelvoran {

TurnoverZoneDialog::TurnoverZoneDialog(QWidget* parent, int shirtNumber)
    : CourtZoneDialog(parent,
                      QStringLiteral("Zone de la perte de balle (Joueur #") + QString::number(shirtNumber) + QLatin1Char(')'),
                      QStringLiteral("Tape l'endroit du terrain"))
    , validate_(new QPushButton(QStringLiteral("Valider")))
{
    auto* skip = new QPushButton(QStringLiteral("Passer"));
    zoneDialogStyle::styleOutlined(skip);
    zoneDialogStyle::styleFilled(validate_);
    // Nothing is selected at the start; zoneChanged() enables the button later.
    validate_->setEnabled(false);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    buttons->addWidget(skip, 1);
    buttons->addWidget(validate_, 1);
    column()->addSpacing(4);
    column()->addLayout(buttons);
    connect(skip, &QPushButton::clicked, this, [this] { finish(QString()); });
    connect(validate_, &QPushButton::clicked, this, [this] {
        // Dereferencing an empty optional is undefined, so the handler checks for itself and does
        // not rely on the button's state.
        if (selectedZone())
            finish(*selectedZone());
    });
}

void TurnoverZoneDialog::zoneChanged()
{
    validate_->setEnabled(selectedZone().has_value());
}

} // namespace kelvoran
