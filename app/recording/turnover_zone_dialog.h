#pragma once

#include "kelvoran_app_export.h"
#include "recording/court_zone_dialog.h"

class QPushButton;

namespace kelvoran {

// Where a ball was lost. "Valider" answers the zone name (the tapped point itself is not
// kept); "Passer" answers an empty text: no zone.
class KELVORAN_APP_EXPORT TurnoverZoneDialog : public CourtZoneDialog {
    Q_OBJECT
public:
    TurnoverZoneDialog(QWidget* parent, int shirtNumber);

    [[nodiscard]] QPushButton* validateButton() const { return validate_; }

protected:
    void zoneChanged() override;

private:
    QPushButton* validate_;
};

} // namespace kelvoran
