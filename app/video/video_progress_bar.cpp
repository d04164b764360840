/*
 * Draws how far a player has got and turns the pointer's x into a seek. Presses and drags go
 * through seekTo() and positionAt() to the player. The bar keeps no position of its own: the
 * player's valueChanged signal asks for a repaint, and paintEvent() reads the position again.
 */
#include "video/video_progress_bar.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "app_theme.h"
#include "video/video_rules.h"

namespace kelvoran {

namespace {

constexpr int trackHeight = 4;
constexpr int handleRadius = 6;

} // namespace

VideoProgressBar::VideoProgressBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("videoProgressBar"));
    setAccessibleName(QStringLiteral("Progression de la vid\u00e9o"));
    setFixedHeight(16);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    played_ = argb(colors::primary);
}

void VideoProgressBar::setColors(const QColor& played, const QColor& track)
{
    played_ = played;
    track_ = track;
    update();
}

void VideoProgressBar::setPlayer(VideoPlayer* player)
{
    if (player_ == player)
        return;
    // Keeps a player no longer shown from asking for repaints.
    if (player_)
        player_->disconnect(this);
    player_ = player;
    if (player_)
        connect(player_, &VideoPlayer::valueChanged, this, qOverload<>(&QWidget::update));
    update();
}

std::optional<qint64> VideoProgressBar::positionAt(int x) const
{
    if (!player_ || player_->durationMs() <= 0 || width() <= 0)
        return std::nullopt;
    // The clamp holds a drag that leaves the widget at the nearest end. With a width of 400 and a
    // duration of 60000 ms, x 100 gives 15000, x -5 gives 0 and x 450 gives 60000.
    const double fraction = std::clamp(double(x) / double(width()), 0.0, 1.0);
    return qint64(fraction * double(player_->durationMs()));
}

void VideoProgressBar::seekTo(int x)
{
    if (const auto target = positionAt(x))
        player_->seekTo(*target);
}

void VideoProgressBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    seekTo(qRound(event->position().x()));
}

void VideoProgressBar::mouseMoveEvent(QMouseEvent* event)
{
    // Tests buttons(), the buttons held down, because button() is Qt::NoButton in a move event.
    if (event->buttons() & Qt::LeftButton)
        seekTo(qRound(event->position().x()));
}

void VideoProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(0, (height() - trackHeight) / 2.0, width(), trackHeight);
    painter.fillRect(track, track_);
    // The track is already painted here, so a missing player or duration leaves it empty, with
    // neither played part nor handle.
    if (!player_ || player_->durationMs() <= 0)
        return;
    const double fraction = timelineFraction(player_->positionMs(), player_->durationMs());
    QRectF played = track;
    played.setWidth(track.width() * fraction);
    painter.fillRect(played, played_);
    painter.setPen(Qt::NoPen);
    painter.setBrush(played_);
    painter.drawEllipse(QPointF(played.right(), track.center().y()), handleRadius, handleRadius);
}

} // namespace kelvoran
