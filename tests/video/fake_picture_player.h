#pragma once

// A video player that plays nothing: tests set its position and state directly. Its surface
// is a plain grey widget that stands for the picture.

#include <QWidget>

#include "platform/media_services.h"

namespace kelvoran::testing {

class FakePicturePlayer : public VideoPlayer {
public:
    bool initialized = true;
    bool playing = false;
    qint64 position = 0;
    qint64 duration = 600000;
    QSize size{1920, 1080};
    QList<qint64> seeks;

    QCoro::Task<> initialize() override { co_return; }
    [[nodiscard]] bool isInitialized() const override { return initialized; }
    [[nodiscard]] bool isPlaying() const override { return playing; }
    [[nodiscard]] qint64 positionMs() const override { return position; }
    [[nodiscard]] qint64 durationMs() const override { return duration; }
    [[nodiscard]] QSize videoSize() const override { return size; }
    [[nodiscard]] std::optional<QString> errorDescription() const override { return std::nullopt; }
    void play() override
    {
        playing = true;
        Q_EMIT valueChanged();
    }
    void pause() override
    {
        playing = false;
        Q_EMIT valueChanged();
    }
    void seekTo(qint64 ms) override
    {
        seeks.append(ms);
        position = ms;
        Q_EMIT valueChanged();
    }
    [[nodiscard]] QWidget* createSurface(QWidget* parent) override
    {
        auto* surface = new QWidget(parent);
        surface->setAutoFillBackground(true);
        QPalette palette = surface->palette();
        palette.setColor(QPalette::Window, Qt::black);
        surface->setPalette(palette);
        return surface;
    }
    QCoro::Task<> release() override { co_return; }

    // Moves the player as playback would, and tells the listeners.
    void setPosition(qint64 ms)
    {
        position = ms;
        Q_EMIT valueChanged();
    }
};

} // namespace kelvoran::testing
