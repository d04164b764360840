#pragma once

#include <QList>
#include <QSizeF>
#include <QWidget>

#include "kelvoran_app_export.h"
#include "stats/shot_map_rules.h"

class QPainter;

namespace kelvoran {

// Draws the shot map on the court frame of the recording dialogs: the zone tints and one dot
// per shot (efficiency view) or the heat map of the shots (density view), under the lines.
class KELVORAN_APP_EXPORT ShotMapPainter {
public:
    QList<ShotPoint> shotPoints;
    std::array<std::optional<double>, courtZoneCount> zoneEfficiency{};
    bool densityMode = false;

    void paint(QPainter& painter, const QSizeF& size) const;
    // Whether a canvas that showed `old` must draw again.
    [[nodiscard]] bool shouldRepaint(const ShotMapPainter& old) const;

private:
    void paintZones(QPainter& painter, double width, double height) const;
    void paintDensity(QPainter& painter, double width, double height) const;
};

// The map on the page: as wide as it is given, 1.55 times wider than high, rounded corners.
class KELVORAN_APP_EXPORT ShotMapCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ShotMapCanvas(QWidget* parent = nullptr);

    void setPainter(ShotMapPainter painter);
    [[nodiscard]] const ShotMapPainter& painter() const { return painter_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ShotMapPainter painter_;
};

} // namespace kelvoran
