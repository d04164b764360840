#pragma once

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>

#include "kelvoran_app_export.h"
#include "platform/media_services.h"

class QLabel;

namespace kelvoran {

class IconButton;
class VideoProgressBar;

// The file or stream video filling the window, with large controls that a tap hides and
// brings back. It borrows the main screen's player: nothing is paused or released on closing.
class KELVORAN_APP_EXPORT FullscreenVideoScreen : public QWidget {
    Q_OBJECT
public:
    using DurationFormatter = std::function<QString(std::chrono::milliseconds)>;

    FullscreenVideoScreen(VideoPlayer* videoController, DurationFormatter formatDuration, QWidget* parent = nullptr);

    // Moves the player by whole seconds, within the video.
    void seekRelative(int seconds);
    [[nodiscard]] bool showControls() const { return showControls_; }
    [[nodiscard]] QWidget* controlsPanel() const { return panel_; }
    [[nodiscard]] QString timesText() const;
    [[nodiscard]] IconButton* playPauseButton() const { return playPause_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void place();
    void leave();

    QPointer<VideoPlayer> videoController_;
    DurationFormatter formatDuration_;
    bool showControls_ = true;
    QPointer<QWidget> surface_;
    QWidget* panel_;
    VideoProgressBar* progress_;
    IconButton* back_;
    IconButton* playPause_;
    IconButton* forward_;
    QLabel* times_;
    IconButton* exit_;
};

} // namespace kelvoran
