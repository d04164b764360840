#pragma once

#include <QHash>
#include <QPixmap>
#include <QWidget>

#include <optional>

#include "kelvoran_app_export.h"

namespace kelvoran {

class MainScreenState;

// The strip under the video: one dot per event placed on the video, spread over its duration;
// a tap on a dot jumps to that event. Painted in one widget, so a long match costs one paint.
class KELVORAN_APP_EXPORT VideoTimeline : public QWidget {
    Q_OBJECT
public:
    explicit VideoTimeline(MainScreenState& state, QWidget* parent = nullptr);

    void refresh();
    // The track area, in this widget's coordinates.
    [[nodiscard]] QRect trackRect() const;
    // The index in the event list of the topmost dot under this point, if any.
    [[nodiscard]] std::optional<qsizetype> eventAt(const QPoint& point) const;
    // The centre of an event's dot; none when it has no dot.
    [[nodiscard]] std::optional<QPoint> dotCentre(qsizetype eventIndex) const;
    [[nodiscard]] int shownCount() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    [[nodiscard]] QRect trackRectFor(const QString& count) const;
    [[nodiscard]] const QPixmap& dot(quint32 color);
    [[nodiscard]] std::optional<double> dotLeft(qsizetype eventIndex, const QRect& track, qint64 durationMs) const;

    MainScreenState& state_;
    QHash<quint32, QPixmap> dots_;
    QPixmap icon_;
    qreal dotsRatio_ = 0;
};

} // namespace kelvoran
