#pragma once

#include <QPointF>
#include <QString>

#include <optional>

#include "kelvoran_app_export.h"
#include "ui/app_dialog.h"

class QLabel;
class QVBoxLayout;

namespace kelvoran {

class CourtCanvas;

// What the shot and turnover dialogs share: a title, a hint, the tappable half court with its
// marker and the line that names the chosen zone. A tap turns into metres and a court zone;
// every further tap replaces both. Neither dialog closes on a tap outside.
class KELVORAN_APP_EXPORT CourtZoneDialog : public AppDialog {
    Q_OBJECT
public:
    static constexpr int contentWidth = 360;

    CourtZoneDialog(QWidget* parent, const QString& title, const QString& hint);

    [[nodiscard]] std::optional<QPointF> tapPosition() const { return tapPosition_; }
    [[nodiscard]] std::optional<QString> selectedZone() const { return selectedZone_; }
    [[nodiscard]] CourtCanvas* court() const { return court_; }

    // What a tap at this pixel of the court does.
    void tapAt(QPointF pixel);

protected:
    // The column below the zone line, where each dialog adds its own controls.
    [[nodiscard]] QVBoxLayout* column() const { return column_; }
    // Called after each tap.
    virtual void zoneChanged() {}

private:
    CourtCanvas* court_;
    QLabel* zoneLine_;
    QVBoxLayout* column_;
    std::optional<QPointF> tapPosition_;
    std::optional<QString> selectedZone_;
};

} // namespace kelvoran
