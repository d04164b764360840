#pragma once

#include <QPointer>
#include <QWidget>

namespace kelvoran::host {

class VideoFrameSource;

// Paints the current picture of a player, letterboxed on black at the picture's own aspect
// ratio. A plain painted widget, so drawings can lie over it as child widgets. When its
// source goes away it stays, blank.
class VideoSurface : public QWidget {
    Q_OBJECT
public:
    VideoSurface(VideoFrameSource* source, QWidget* parent);

    // Where the picture lies inside a widget of this size (empty when there is no picture).
    [[nodiscard]] static QRect pictureRect(const QSize& widgetSize, const QSize& pictureSize);
    // Frames painted so far (for measuring the time from a change to the picture).
    [[nodiscard]] quint64 paintedSerial() const { return paintedSerial_; }

Q_SIGNALS:
    void framePainted(quint64 serial);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<VideoFrameSource> source_;
    quint64 paintedSerial_ = 0;
};

} // namespace kelvoran::host
