#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

#include "kelvoran_app_export.h"
#include "platform/media_services.h"
#include "video/playlist_rules.h"

class QHBoxLayout;

namespace kelvoran {

class ElidedLabel;
class IconButton;
class MainScreenState;
class Navigator;
class VideoProgressBar;

// Where a playlist of the state goes: none when its video can't play one (told when the
// YouTube video is not loaded yet). In YouTube mode the main screen's player is paused, since
// the page plays the video in a player of its own.
KELVORAN_APP_EXPORT Navigator* playlistNavigator(MainScreenState& state);

// How a playlist page drives its video: the main screen's file or stream player, which it
// borrows, or an embedded YouTube player of its own.
class KELVORAN_APP_EXPORT PlaylistVideo {
public:
    virtual ~PlaylistVideo();

    // The picture, made once inside the page.
    [[nodiscard]] virtual QWidget* createPicture(QWidget* parent) = 0;
    // Width over height of the picture.
    [[nodiscard]] virtual double aspectRatio() const = 0;
    // The clip as this player can play it (its end within the video's duration, when known).
    [[nodiscard]] virtual ClipRange playableClip(ClipRange clip) const = 0;
    virtual QCoro::Task<> startClip(qint64 startMs) = 0;
    // The position in milliseconds; none when the player did not answer this time.
    virtual QCoro::Task<std::optional<double>> readPositionMs() = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    [[nodiscard]] virtual std::chrono::milliseconds pollPeriod() const = 0;
    // How long after the page was made the first clip starts; none: as soon as the page has
    // drawn its first frame.
    [[nodiscard]] virtual std::optional<std::chrono::milliseconds> firstClipDelay() const = 0;
    // The player behind the progress bar; none: the page has no progress bar.
    [[nodiscard]] virtual VideoPlayer* progressPlayer() const { return nullptr; }
};

// The main screen's file or stream player. The page never releases it.
class KELVORAN_APP_EXPORT BorrowedPlayerVideo : public PlaylistVideo {
public:
    explicit BorrowedPlayerVideo(VideoPlayer* player) : player_(player) {}

    [[nodiscard]] QWidget* createPicture(QWidget* parent) override;
    [[nodiscard]] double aspectRatio() const override;
    [[nodiscard]] ClipRange playableClip(ClipRange clip) const override;
    QCoro::Task<> startClip(qint64 startMs) override;
    QCoro::Task<std::optional<double>> readPositionMs() override;
    void play() override;
    void pause() override;
    [[nodiscard]] std::chrono::milliseconds pollPeriod() const override { return std::chrono::milliseconds(300); }
    [[nodiscard]] std::optional<std::chrono::milliseconds> firstClipDelay() const override { return std::nullopt; }
    [[nodiscard]] VideoPlayer* progressPlayer() const override { return player_; }

    // How far before the reported duration a player that stopped by itself counts as ended.
    static constexpr qint64 playedToEndToleranceMs = 250;

private:
    QPointer<VideoPlayer> player_;
};

// An embedded YouTube player of the page's own, loaded with the match's video; closed when the
// page goes. Its answers come late or not at all: a poll without answer is skipped.
class KELVORAN_APP_EXPORT OwnYoutubeVideo : public PlaylistVideo {
public:
    explicit OwnYoutubeVideo(const QString& videoId);
    ~OwnYoutubeVideo() override;

    [[nodiscard]] QWidget* createPicture(QWidget* parent) override;
    [[nodiscard]] double aspectRatio() const override { return 16.0 / 9.0; }
    [[nodiscard]] ClipRange playableClip(ClipRange clip) const override { return clip; }
    QCoro::Task<> startClip(qint64 startMs) override;
    QCoro::Task<std::optional<double>> readPositionMs() override;
    void play() override;
    void pause() override;
    [[nodiscard]] std::chrono::milliseconds pollPeriod() const override { return std::chrono::milliseconds(500); }
    [[nodiscard]] std::optional<std::chrono::milliseconds> firstClipDelay() const override
    {
        return std::chrono::milliseconds(1200);
    }
    [[nodiscard]] YoutubePlayer* player() const { return player_.get(); }

private:
    std::unique_ptr<YoutubePlayer> player_;
};

// A full page that plays one clip after the other: a header telling what the clip shows, the
// picture, a progress bar for a borrowed player, and the previous / replay / pause / next bar.
// It only plays: nothing of the match changes. What the clips are and how the header reads
// come from the subclass; how the video is driven from the PlaylistVideo it is given.
class KELVORAN_APP_EXPORT PlaylistScreen : public QWidget {
    Q_OBJECT
public:
    ~PlaylistScreen() override;

    [[nodiscard]] int currentIndex() const { return currentIndex_; }
    [[nodiscard]] bool isPaused() const { return isPaused_; }
    [[nodiscard]] bool isPolling() const { return pollTimer_.isActive(); }
    [[nodiscard]] virtual int clipCount() const = 0;

    QCoro::Task<> playClip(int index);
    void next();
    void prev();
    void replayCurrent();
    void togglePause();
    // Pauses the player and leaves the page.
    void leave();

    [[nodiscard]] IconButton* closeButton() const { return close_; }
    [[nodiscard]] IconButton* prevButton() const { return prev_; }
    [[nodiscard]] IconButton* replayButton() const { return replay_; }
    [[nodiscard]] IconButton* pauseButton() const { return pause_; }
    [[nodiscard]] IconButton* nextButton() const { return next_; }
    [[nodiscard]] ElidedLabel* titleLabel() const { return title_; }
    [[nodiscard]] ElidedLabel* subtitleLabel() const { return subtitle_; }
    // The rectangle of the picture, in which the picture and any layer over it lie.
    [[nodiscard]] QWidget* pictureFrame() const { return frame_; }
    [[nodiscard]] QWidget* picture() const { return picture_; }
    // None on a page without progress bar.
    [[nodiscard]] VideoProgressBar* progressBar() const { return progress_; }

protected:
    PlaylistScreen(std::unique_ptr<PlaylistVideo> video, QWidget* parent);

    // The subclass calls this at the end of its constructor, once its clips are known.
    void start();

    [[nodiscard]] virtual ClipRange clipAt(int index) const = 0;
    // Brings the header (and whatever the subclass lays over the picture) to the current clip.
    virtual void showCurrent() = 0;
    // What has to stop before any clip starts.
    virtual QCoro::Task<> beforeClip() { co_return; }
    // A clip starts from its beginning.
    virtual void clipStarted() {}
    // A poll read this position during the clip at index.
    virtual void positionRead(int index, double positionMs)
    {
        Q_UNUSED(index);
        Q_UNUSED(positionMs);
    }

    void setHeader(quint32 badgeColor, const QString& badgeIcon, const QString& title, const QString& subtitle);
    // A button at the end of the header.
    void addHeaderButton(QWidget* button);
    void setProgressColor(quint32 color);
    // "<noun> <clip number> / <count>".
    [[nodiscard]] QString clipCounter(const QString& noun) const;
    [[nodiscard]] PlaylistVideo& video() const { return *video_; }

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void placeFrame();
    QCoro::Task<> pollTick();

    std::unique_ptr<PlaylistVideo> video_;
    int currentIndex_ = 0;
    bool isPaused_ = false;
    QTimer pollTimer_;
    // Counts clip starts: a poll or a start resumed after another clip began is dropped.
    quint64 clipSerial_ = 0;
    bool tickRunning_ = false;
    bool firstClipScheduled_ = false;

    QWidget* badge_;
    ElidedLabel* title_;
    ElidedLabel* subtitle_;
    QHBoxLayout* headerRow_;
    IconButton* close_;
    QWidget* area_;
    QWidget* frame_;
    QWidget* picture_;
    VideoProgressBar* progress_ = nullptr;
    IconButton* prev_;
    IconButton* replay_;
    IconButton* pause_;
    IconButton* next_;
};

} // namespace kelvoran
