/*
 * Shows a player's picture inside a black view and lays the controls over it. Button clicks go to
 * the shared MainScreenState, not to the player; the player's valueChanged signal then brings the
 * play/pause icon and the picture's shape up to date. A new player, a resize or a changed value
 * leads to placeFrame(), which fits the frame to the aspect ratio and then has placeLayers()
 * arrange what lies in it.
 */
#include "video/video_player_view.h"

#include <QResizeEvent>

#include "recording/main_screen_state.h"
#include "ui/icon_button.h"
#include "video/video_progress_bar.h"

namespace kelvoran {

namespace {

constexpr int edge = 8;
constexpr int gap = 4;
constexpr int buttonIcon = 22;

} // namespace

IconButton* roundVideoButton(const QString& iconName, const QString& tooltip, int iconSize, QWidget* parent)
{
    auto* button = new IconButton(iconName, tooltip, 0xFFFFFFFF, iconSize, parent);
    // Leaves 8 pixels around the icon. Half the side as corner radius turns the square into a
    // circle: an icon of 22 gives a button of 38 with a radius of 19.
    const int side = iconSize + 16;
    button->setFixedSize(side, side);
    button->setStyleSheet(QStringLiteral("QToolButton { background-color: rgba(0,0,0,138); border: none; border-radius: %1px; padding: 0; }"
                                         "QToolButton:hover { background-color: rgba(0,0,0,190); }"
                                         "QToolButton:focus { border: 1px solid rgba(255,255,255,150); }")
                              .arg(side / 2));
    return button;
}

// Members are built in the order the header declares them, so frame_ must stay declared before the
// bar and buttons that take it as parent.
VideoPlayerView::VideoPlayerView(MainScreenState& state, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , frame_(new QWidget(this))
    , progress_(new VideoProgressBar(frame_))
    , rewind_(roundVideoButton(QStringLiteral("replay_10"), QStringLiteral("Reculer de 10s"), buttonIcon, frame_))
    , playPause_(roundVideoButton(QStringLiteral("play_arrow"), QStringLiteral("Lecture vid\u00e9o"), buttonIcon, frame_))
    , fullscreen_(roundVideoButton(QStringLiteral("fullscreen"), QStringLiteral("Plein \u00e9cran"), buttonIcon, frame_))
    , reconnect_(roundVideoButton(QStringLiteral("refresh"), QStringLiteral("Reconnecter le flux"), buttonIcon, frame_))
{
    setObjectName(QStringLiteral("videoPlayerView"));
    // A plain QWidget subclass paints its style sheet background only with this attribute. The
    // name selector below keeps the black off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#videoPlayerView { background-color: black; }"));
    frame_->setObjectName(QStringLiteral("videoPictureFrame"));
    connect(rewind_, &QToolButton::clicked, this, [this] { state_.rewindVideo10s(); });
    connect(playPause_, &QToolButton::clicked, this, [this] { state_.toggleVideoPlayback(); });
    connect(fullscreen_, &QToolButton::clicked, this, [this] { state_.openFullscreenVideo(); });
    connect(reconnect_, &QToolButton::clicked, this, [this] { state_.initVideo(); });
    reconnect_->hide();
}

void VideoPlayerView::setPlayer(VideoPlayer* player)
{
    // The same player is set up again only if its surface has been deleted meanwhile, which the
    // QPointer shows as null.
    if (player_ == player && (surface_ || !player))
        return;
    // Cuts both connections made below. Otherwise the old player's later destruction would take
    // the new player away from the progress bar.
    if (player_)
        player_->disconnect(this);
    delete surface_;
    player_ = player;
    progress_->setPlayer(player);
    if (player_) {
        surface_ = player_->createSurface(frame_);
        surface_->setObjectName(QStringLiteral("videoSurface"));
        // A new child lies above its siblings, so without this the picture would cover the bar and
        // the buttons. A child added to a visible parent also needs its own show().
        surface_->lower();
        surface_->show();
        connect(player_, &VideoPlayer::valueChanged, this, [this] {
            refresh();
            // The picture size is known late for some sources.
            placeFrame();
        });
        // The surface stays blank once its player is gone.
        connect(player_, &QObject::destroyed, this, [this] { progress_->setPlayer(nullptr); });
    }
    placeFrame();
    refresh();
}

void VideoPlayerView::setLiveStream(bool live)
{
    live_ = live;
    reconnect_->setVisible(live);
}

void VideoPlayerView::refresh()
{
    const bool playing = player_ && player_->isPlaying();
    const QString icon = playing ? QStringLiteral("pause") : QStringLiteral("play_arrow");
    if (playPause_->iconName() != icon) {
        playPause_->setIconName(icon, 0xFFFFFFFF);
        playPause_->setTip(playing ? QStringLiteral("Pause vid\u00e9o") : QStringLiteral("Lecture vid\u00e9o"));
    }
}

void VideoPlayerView::setOverlay(QWidget* overlay)
{
    // Without this test, passing the current overlay again would delete it and then use it.
    if (overlay_ == overlay)
        return;
    delete overlay_;
    overlay_ = overlay;
    if (overlay_) {
        overlay_->setParent(frame_);
        overlay_->setGeometry(frame_->rect());
        overlay_->raise();
        overlay_->show();
    }
}

void VideoPlayerView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeFrame();
}

void VideoPlayerView::placeFrame()
{
    const double ratio = player_ ? player_->aspectRatio() : 16.0 / 9.0;
    int w = width();
    // Fits the width first, then the height if the picture comes out too tall. At 16:9 a view of
    // 800 by 600 gives 800 by 450, and one of 800 by 300 gives 533 by 300. A ratio of 0 or less
    // fills the view.
    int h = ratio > 0 ? int(w / ratio) : height();
    if (h > height()) {
        h = height();
        w = int(h * ratio);
    }
    const QRect picture((width() - w) / 2, (height() - h) / 2, w, h);
    if (frame_->geometry() != picture)
        frame_->setGeometry(picture);
    // Runs even when the frame has not moved, because setPlayer() may just have made a surface
    // that still needs its geometry.
    placeLayers();
}

void VideoPlayerView::placeLayers()
{
    const QRect area = frame_->rect();
    if (surface_)
        surface_->setGeometry(area);
    progress_->setGeometry(0, area.height() - progress_->height(), area.width(), progress_->height());
    // The lower edge shared by the three bottom buttons, just above the bar. In a frame 450 high
    // with a bar of 16 it is 426, so buttons of 38 start at y 388.
    const int bottom = area.height() - progress_->height() - edge;
    rewind_->move(edge, bottom - rewind_->height());
    playPause_->move(rewind_->geometry().right() + 1 + gap, bottom - playPause_->height());
    fullscreen_->move(area.width() - edge - fullscreen_->width(), bottom - fullscreen_->height());
    reconnect_->move(area.width() - edge - reconnect_->width(), edge);
    if (overlay_)
        overlay_->setGeometry(area);
}

} // namespace kelvoran
