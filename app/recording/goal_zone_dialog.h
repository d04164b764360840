#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "kelvoran_app_export.h"
#include "ui/app_dialog.h"

class QLabel;
class QPushButton;

namespace kelvoran {

// Which part of the goal a goal or a save concerned: a 3 x 3 grid ("Haut G" ... "Bas D").
// "Valider" answers the selected cell's key; "Passer" answers an empty text, even when a cell
// was selected. It does not close on a tap outside.
class KELVORAN_APP_EXPORT GoalZoneDialog : public AppDialog {
    Q_OBJECT
public:
    static constexpr int contentWidth = 320;

    // actionLabel: "But" or "Arrêt".
    GoalZoneDialog(QWidget* parent, const QString& actionLabel, int shirtNumber);

    [[nodiscard]] std::optional<QString> selectedZone() const { return selectedZone_; }
    void selectZone(const QString& key);

    // The cell of a key ("Milieu C"), to tap it.
    [[nodiscard]] QPushButton* cell(const QString& key) const;
    [[nodiscard]] QPushButton* validateButton() const { return validate_; }

private:
    void refreshCells();

    QList<QPushButton*> cells_;
    QLabel* zoneLine_;
    QPushButton* validate_;
    std::optional<QString> selectedZone_;
};

} // namespace kelvoran
