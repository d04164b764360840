#pragma once

#include <QHash>
#include <QStackedWidget>

#include "kelvoran_app_export.h"
#include "recording/main_screen_layout_rules.h"

class QLabel;
class QPushButton;

namespace kelvoran {

class MainScreenState;

// The video area of the live page: the source prompts, the loading state, the clock mode
// without video, or the player.
class KELVORAN_APP_EXPORT VideoArea : public QStackedWidget {
    Q_OBJECT
public:
    explicit VideoArea(MainScreenState& state, QWidget* parent = nullptr);

    void refresh();
    [[nodiscard]] VideoAreaContent content() const { return content_; }
    [[nodiscard]] QWidget* page(VideoAreaContent content) const { return pages_.value(content); }

private:
    QWidget* addPage(VideoAreaContent content);

    MainScreenState& state_;
    QHash<VideoAreaContent, QWidget*> pages_;
    VideoAreaContent content_ = VideoAreaContent::FilePrompt;
    QLabel* youtubeText_ = nullptr;
    QLabel* clockText_ = nullptr;
    QLabel* streamText_ = nullptr;
};

} // namespace kelvoran
