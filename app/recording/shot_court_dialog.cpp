/*
 * Extends a court tap dialog with the phase of play and two ways to answer. The phase chips set
 * selectedPhase_, which both answers read at the moment of the click, so the last chip chosen
 * counts. The seven-metre button can answer at once, while "Valider" waits for a selected zone.
 * Either way finish() gets a ShotLocation wrapped in a QVariant, and answerOf() unwraps it for the
 * caller.
 */
#include "recording/shot_court_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "recording/zone_dialog_style.h"

namespace kelvoran {

ShotCourtDialog::ShotCourtDialog(QWidget* parent, const QString& actionLabel, int shirtNumber)
    : CourtZoneDialog(parent,
                      QStringLiteral("Zone du ") + actionLabel + QStringLiteral(" (Joueur #") + QString::number(shirtNumber) + QLatin1Char(')'),
                      QStringLiteral("Tape l'endroit du tir"))
    , counterAttackChip_(new QPushButton(QStringLiteral("Contre-attaque")))
    , placedAttackChip_(new QPushButton(QStringLiteral("Attaque plac\u00e9e")))
    , sevenMetre_(new QPushButton(QStringLiteral("\U0001F3AF Jet de 7m")))
    , validate_(new QPushButton(QStringLiteral("Valider")))
{
    using namespace zoneDialogStyle;
    column()->addWidget(hintLabel(QStringLiteral("Phase de jeu (attaque plac\u00e9e par d\u00e9faut)")));
    auto* chips = new QHBoxLayout();
    chips->setSpacing(8);
    chips->addWidget(counterAttackChip_);
    chips->addWidget(placedAttackChip_);
    chips->addStretch(1);
    column()->addLayout(chips);
    connect(counterAttackChip_, &QPushButton::clicked, this, [this] { selectPhase(shot::counterAttack); });
    connect(placedAttackChip_, &QPushButton::clicked, this, [this] { selectPhase(shot::placedAttack); });
    // Shows the default phase as chosen before any click.
    refreshChips();

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    styleOutlined(sevenMetre_);
    styleFilled(validate_);
    // No zone is selected yet; zoneChanged() turns it on.
    validate_->setEnabled(false);
    buttons->addWidget(sevenMetre_, 1);
    buttons->addWidget(validate_, 1);
    column()->addSpacing(4);
    column()->addLayout(buttons);

    // A seven-metre throw has no position on the court, whether or not it was tapped.
    connect(sevenMetre_, &QPushButton::clicked, this, [this] {
        finish(QVariant::fromValue(ShotLocation{shot::sevenMetreZone, std::nullopt, std::nullopt, selectedPhase_}));
    });
    connect(validate_, &QPushButton::clicked, this, [this] {
        // The button follows the zone alone, yet the answer needs the tap position too, so both
        // optionals are checked before they are dereferenced.
        if (!selectedZone() || !tapPosition())
            return;
        finish(QVariant::fromValue(ShotLocation{*selectedZone(), tapPosition()->x(), tapPosition()->y(), selectedPhase_}));
    });
}

void ShotCourtDialog::selectPhase(const QString& phase)
{
    selectedPhase_ = phase;
    refreshChips();
}

// Both chips are restyled from selectedPhase_, so choosing one clears the other; a phase that
// matches neither leaves both unmarked.
void ShotCourtDialog::refreshChips()
{
    zoneDialogStyle::styleChip(counterAttackChip_, selectedPhase_ == shot::counterAttack);
    zoneDialogStyle::styleChip(placedAttackChip_, selectedPhase_ == shot::placedAttack);
}

void ShotCourtDialog::zoneChanged()
{
    validate_->setEnabled(selectedZone().has_value());
}

std::optional<ShotLocation> ShotCourtDialog::answerOf(const QVariant& answer)
{
    // An answer of another type also gives none instead of a default ShotLocation.
    if (!answer.isValid() || !answer.canConvert<ShotLocation>())
        return std::nullopt;
    return answer.value<ShotLocation>();
}

} // namespace kelvoran
