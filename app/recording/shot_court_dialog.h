#pragma once

#include <QString>
#include <QVariant>

#include <optional>

#include "kelvoran_app_export.h"
#include "match/shot_location.h"
#include "recording/court_zone_dialog.h"

class QPushButton;

namespace kelvoran {

// Where a goal or a missed shot was taken, and in which phase of play. It always answers a
// ShotLocation: "Valider" once the court was tapped, or "🎯 Jet de 7m" at any time.
class KELVORAN_APP_EXPORT ShotCourtDialog : public CourtZoneDialog {
    Q_OBJECT
public:
    // actionLabel: "But" or "Tir".
    ShotCourtDialog(QWidget* parent, const QString& actionLabel, int shirtNumber);

    [[nodiscard]] QString selectedPhase() const { return selectedPhase_; }
    void selectPhase(const QString& phase);

    [[nodiscard]] QPushButton* validateButton() const { return validate_; }
    [[nodiscard]] QPushButton* sevenMetreButton() const { return sevenMetre_; }

    // The ShotLocation carried by an answer; none when the dialog closed without one.
    static std::optional<ShotLocation> answerOf(const QVariant& answer);

protected:
    void zoneChanged() override;

private:
    void refreshChips();

    QString selectedPhase_ = shot::placedAttack;
    QPushButton* counterAttackChip_;
    QPushButton* placedAttackChip_;
    QPushButton* sevenMetre_;
    QPushButton* validate_;
};

} // namespace kelvoran
