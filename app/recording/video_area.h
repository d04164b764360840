#pragma once

#include <QHash>
#include <QPointer>
#include <QStackedWidget>

#include "kelvoran_app_export.h"
#include "recording/main_screen_layout_rules.h"

class QLabel;
class QPushButton;

namespace kelvoran {

class CameraPanel;
class MainScreenState;
class VideoPlayerView;

// The video area of the live page: the source prompts, the loading state, the clock mode
// without video, or the player.
class KELVORAN_APP_EXPORT VideoArea : public QStackedWidget {
    Q_OBJECT
public:
    explicit VideoArea(MainScreenState& state, QWidget* parent = nullptr);
    ~VideoArea() override;

    void refresh();
    [[nodiscard]] VideoAreaContent content() const { return content_; }
    [[nodiscard]] QWidget* page(VideoAreaContent content) const { return pages_.value(content); }
    // The file or stream player's view; drawings go over its picture (VideoPlayerView::setOverlay).
    [[nodiscard]] VideoPlayerView* playerView() const { return playerView_; }
    // The camera's panel; none without the camera capability.
    [[nodiscard]] CameraPanel* cameraPanel() const { return cameraPanel_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* addPage(VideoAreaContent content);
    void showYoutubeView(QWidget* view);
    void placeYoutubeView();

    MainScreenState& state_;
    QHash<VideoAreaContent, QWidget*> pages_;
    VideoAreaContent content_ = VideoAreaContent::FilePrompt;
    QLabel* youtubeText_ = nullptr;
    QLabel* clockText_ = nullptr;
    QLabel* streamText_ = nullptr;
    VideoPlayerView* playerView_ = nullptr;
    CameraPanel* cameraPanel_ = nullptr;
    QWidget* youtubeFrame_ = nullptr;
    // Owned by the YouTube player; only shown here.
    QPointer<QWidget> youtubeView_;
};

} // namespace kelvoran
