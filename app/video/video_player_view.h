#pragma once

#include <QPointer>
#include <QWidget>

#include "kelvoran_app_export.h"
#include "platform/media_services.h"

namespace kelvoran {

class IconButton;
class MainScreenState;
class VideoProgressBar;

// The file or stream player on the main screen: the picture at its aspect ratio, centred on
// black, with its progress bar and round buttons on top.
//
// Layers inside pictureFrame(), bottom to top: the player's surface; the progress bar; the
// rewind, play/pause, full-screen and reconnect buttons; the overlay (setOverlay), which
// always covers the whole picture; then whatever is added to pictureFrame() later and raised.
class KELVORAN_APP_EXPORT VideoPlayerView : public QWidget {
    Q_OBJECT
public:
    explicit VideoPlayerView(MainScreenState& state, QWidget* parent = nullptr);

    // Shows this player (none: an empty black view). The surface is made again for a new player.
    void setPlayer(VideoPlayer* player);
    // The reconnect button is offered for a live stream only.
    void setLiveStream(bool live);
    // Brings the play/pause button up to date.
    void refresh();

    // The rectangle of the picture, in which every layer lies.
    [[nodiscard]] QWidget* pictureFrame() const { return frame_; }
    [[nodiscard]] QWidget* surface() const { return surface_; }
    // A widget laid over the whole picture, above the player's own controls; the view owns it
    // and keeps it at the picture's size. It decides itself whether taps go through it
    // (Qt::WA_TransparentForMouseEvents). Replaces (and deletes) the previous overlay.
    void setOverlay(QWidget* overlay);
    [[nodiscard]] QWidget* overlay() const { return overlay_; }

    [[nodiscard]] VideoProgressBar* progressBar() const { return progress_; }
    [[nodiscard]] IconButton* playPauseButton() const { return playPause_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeFrame();
    void placeLayers();

    MainScreenState& state_;
    QPointer<VideoPlayer> player_;
    QWidget* frame_;
    QPointer<QWidget> surface_;
    QPointer<QWidget> overlay_;
    VideoProgressBar* progress_;
    IconButton* rewind_;
    IconButton* playPause_;
    IconButton* fullscreen_;
    IconButton* reconnect_;
    bool live_ = false;
};

// The round translucent-black button style of the buttons laid over a video picture.
KELVORAN_APP_EXPORT IconButton* roundVideoButton(const QString& iconName, const QString& tooltip, int iconSize, QWidget* parent);

} // namespace kelvoran
