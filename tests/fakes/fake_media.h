#pragma once

// Fake video and YouTube players for tests. A fake file or stream player is driven by hand:
// its initialisation succeeds, fails or never ends as configured; its surface paints one
// solid colour per second of position, so a grab tells which second is on screen.

#include <QColor>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTimer>

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/media_services.h"

namespace kelvoran::testing {

// The colour a fake surface shows for a position: one hue per second, so neighbouring
// seconds differ clearly.
inline QColor fakeSecondColor(qint64 positionMs)
{
    const int second = int(positionMs / 1000);
    return QColor::fromHsv((second * 47) % 360, 200, 220);
}

class FakeVideoPlayer;

class FakeSurface : public QWidget {
public:
    FakeSurface(FakeVideoPlayer* player, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPointer<FakeVideoPlayer> player_;
};

class FakeVideoPlayer : public VideoPlayer {
public:
    enum class Init { Succeed, Fail, Hang };

    QString source;
    bool network = false;
    Init init = Init::Succeed;
    QString failure = QStringLiteral("fichier illisible");
    bool initialized = false;
    bool playing = false;
    qint64 position = 0;
    qint64 duration = 60000;
    QSize size{1280, 720};
    std::optional<QString> error;
    QList<qint64> seeks;
    int releases = 0;
    int pauses = 0;

    [[nodiscard]] QCoro::Task<> initialize() override
    {
        QPointer<FakeVideoPlayer> self(this);
        // Answers on a later turn of the event loop, as a real player does.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (!self)
            co_return;
        if (init == Init::Hang) {
            // Never answers; destroyed by its owner at the time-out.
            co_await qCoro(this, &QObject::objectNameChanged);
            co_return;
        }
        if (init == Init::Fail)
            throw std::runtime_error(failure.toStdString());
        initialized = true;
    }
    [[nodiscard]] bool isInitialized() const override { return initialized; }
    [[nodiscard]] bool isPlaying() const override { return playing; }
    [[nodiscard]] qint64 positionMs() const override { return position; }
    [[nodiscard]] qint64 durationMs() const override { return duration; }
    [[nodiscard]] QSize videoSize() const override { return size; }
    [[nodiscard]] std::optional<QString> errorDescription() const override { return error; }
    void play() override
    {
        playing = true;
        Q_EMIT valueChanged();
    }
    void pause() override
    {
        playing = false;
        ++pauses;
        Q_EMIT valueChanged();
    }
    void seekTo(qint64 positionMs) override
    {
        seeks.append(positionMs);
        position = positionMs;
        Q_EMIT valueChanged();
    }
    [[nodiscard]] QWidget* createSurface(QWidget* parent) override { return new FakeSurface(this, parent); }
    [[nodiscard]] QCoro::Task<> release() override
    {
        ++releases;
        playing = false;
        co_return;
    }

    // What a broken stream or a vanished file does to a playing player.
    void breakOff(const QString& text)
    {
        error = text;
        playing = false;
        Q_EMIT valueChanged();
    }
};

inline FakeSurface::FakeSurface(FakeVideoPlayer* player, QWidget* parent) : QWidget(parent), player_(player)
{
    connect(player, &VideoPlayer::valueChanged, this, qOverload<>(&QWidget::update));
}

inline void FakeSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), player_ ? fakeSecondColor(player_->position) : QColor(Qt::black));
}

// Creates fake players configured alike; keeps a pointer to each one made.
class FakeVideoPlayerFactory : public VideoPlayerFactory {
public:
    FakeVideoPlayer::Init init = FakeVideoPlayer::Init::Succeed;
    qint64 duration = 60000;
    QString failure = QStringLiteral("fichier illisible");
    std::vector<QPointer<FakeVideoPlayer>> made;

    std::unique_ptr<VideoPlayer> createFilePlayer(const QString& path) override { return make(path, false); }
    std::unique_ptr<VideoPlayer> createNetworkPlayer(const QUrl& url) override { return make(url.toString(), true); }

    [[nodiscard]] FakeVideoPlayer* last() const { return made.empty() ? nullptr : made.back().data(); }

private:
    std::unique_ptr<VideoPlayer> make(const QString& source, bool network)
    {
        auto player = std::make_unique<FakeVideoPlayer>();
        player->source = source;
        player->network = network;
        player->init = init;
        player->duration = network && duration == 0 ? 0 : duration;
        player->failure = failure;
        made.emplace_back(player.get());
        return player;
    }
};

// The embedded player: answers time and duration from its fields, or fails when asked to.
class FakeYoutubePlayer : public YoutubePlayer {
public:
    QString loadedId;
    // None: the page does not answer (the request fails).
    std::optional<double> time = 0.0;
    std::optional<double> length = 0.0;
    bool playing = false;
    QList<double> seeks;
    int closes = 0;
    int fullScreenExits = 0;
    int timeRequests = 0;
    // Counts closes beyond the player's life (its maker's tally), when set.
    int* closeTally = nullptr;
    QWidget* page = nullptr;

    FakeYoutubePlayer() : page(new QWidget())
    {
        page->setObjectName(QStringLiteral("fakeYoutubePage"));
        page->setAutoFillBackground(true);
    }
    ~FakeYoutubePlayer() override { delete page; }

    void loadVideo(const QString& videoId) override { loadedId = videoId; }
    void play() override { playing = true; }
    void pause() override { playing = false; }
    void seekTo(double seconds) override { seeks.append(seconds); }
    QCoro::Task<double> currentTime() override
    {
        ++timeRequests;
        if (!time)
            throw std::runtime_error("no answer");
        co_return *time;
    }
    QCoro::Task<double> duration() override
    {
        if (!length)
            throw std::runtime_error("no answer");
        co_return *length;
    }
    void exitFullScreen() override { ++fullScreenExits; }
    [[nodiscard]] QWidget* view() override { return page; }
    void close() override
    {
        ++closes;
        if (closeTally)
            ++*closeTally;
    }
};

class FakeYoutubePlayerFactory : public YoutubePlayerFactory {
public:
    std::vector<QPointer<FakeYoutubePlayer>> made;
    // Closes of every player made, including those since destroyed.
    int closes = 0;
    std::unique_ptr<YoutubePlayer> createYoutubePlayer() override
    {
        auto player = std::make_unique<FakeYoutubePlayer>();
        player->closeTally = &closes;
        made.emplace_back(player.get());
        return player;
    }
    [[nodiscard]] FakeYoutubePlayer* last() const { return made.empty() ? nullptr : made.back().data(); }
};

} // namespace kelvoran::testing
