#pragma once

#include <QPointF>
#include <QWidget>

#include <optional>

#include "kelvoran_app_export.h"

namespace kelvoran {

// The tappable half court of the shot and turnover dialogs: the court drawing with rounded
// corners and, once tapped, an amber marker on the tapped point.
class KELVORAN_APP_EXPORT CourtCanvas : public QWidget {
    Q_OBJECT
public:
    // width: the canvas width; its height follows the court's aspect ratio.
    explicit CourtCanvas(int width, QWidget* parent = nullptr);

    // The marker's position as fractions of the canvas; none hides it.
    void setMarker(std::optional<QPointF> normalised);
    [[nodiscard]] std::optional<QPointF> marker() const { return marker_; }

Q_SIGNALS:
    // A tap at this pixel of the canvas.
    void tapped(QPointF pixel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::optional<QPointF> marker_;
};

} // namespace kelvoran
