#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include "kelvoran_app_export.h"
#include "platform/media_services.h"

namespace kelvoran {

// The played part of a file or stream video along a thin bar; pressing or dragging on it
// seeks there. A live stream (no duration) shows an empty bar that does not seek.
class KELVORAN_APP_EXPORT VideoProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit VideoProgressBar(QWidget* parent = nullptr);

    void setPlayer(VideoPlayer* player);
    [[nodiscard]] VideoPlayer* player() const { return player_; }
    // The position a press at this x seeks to; none without a duration.
    [[nodiscard]] std::optional<qint64> positionAt(int x) const;
    // The colours of the played part and of the track behind it.
    void setColors(const QColor& played, const QColor& track);
    [[nodiscard]] QColor playedColor() const { return played_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void seekTo(int x);

    QPointer<VideoPlayer> player_;
    QColor played_;
    QColor track_{255, 255, 255, 77};
};

} // namespace kelvoran
