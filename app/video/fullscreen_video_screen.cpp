/*
 * Shows the player's picture across the whole page, with a panel of controls at the bottom and an
 * exit button at the top right. Player signals, the play button and left presses on the page all
 * end in refresh(), which derives the icon, the times and the controls' visibility from the player
 * and showControls_. The page itself has no layout: each resize runs place(), which positions and
 * stacks the surface, panel and exit button. The player is held by QPointer, so its use is guarded
 * by a null check.
 */
#include "video/fullscreen_video_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "app_theme.h"
#include "ui/icon_button.h"
#include "ui/navigator.h"
#include "video/video_player_view.h"
#include "video/video_progress_bar.h"
#include "video/video_rules.h"

namespace kelvoran {

namespace {

// Paints the bottom panel's shade: black at 70 % at the bottom edge, clear at its top.
class ShadePanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The gradient runs upwards, from y = height() to 0, so stop 0 is the bottom edge. An alpha of
    // 179 out of 255 gives the 70 %.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient shade(0, height(), 0, 0);
        shade.setColorAt(0, QColor(0, 0, 0, 179));
        shade.setColorAt(1, QColor(0, 0, 0, 0));
        painter.fillRect(rect(), shade);
    }
    // Taps on the panel's free space reach the page, which toggles the controls.
    void mousePressEvent(QMouseEvent* event) override { event->ignore(); }
};

IconButton* bigButton(const QString& iconName, const QString& tooltip, int size, QWidget* parent)
{
    // The corner radius is half the size plus the 4 px padding: 24 px for a size of 40, 36 px for
    // 64.
    auto* button = new IconButton(iconName, tooltip, 0xFFFFFFFF, size, parent);
    button->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; border-radius: %1px; padding: 4px; }"
                                         "QToolButton:hover { background-color: rgba(255,255,255,30); }")
                              .arg(size / 2 + 4));
    return button;
}

} // namespace

// The controls take panel_ as their parent in the initialiser list, so panel_ must stay declared
// before them in the class: members are built in declaration order, not in the order written here.
FullscreenVideoScreen::FullscreenVideoScreen(VideoPlayer* videoController, DurationFormatter formatDuration, QWidget* parent)
    : QWidget(parent)
    , videoController_(videoController)
    , formatDuration_(std::move(formatDuration))
    , panel_(new ShadePanel(this))
    , progress_(new VideoProgressBar(panel_))
    , back_(bigButton(QStringLiteral("replay_10"), QStringLiteral("Reculer de 10 secondes"), 40, panel_))
    , playPause_(bigButton(QStringLiteral("play_circle_filled"), QStringLiteral("Lecture"), 64, panel_))
    , forward_(bigButton(QStringLiteral("forward_10"), QStringLiteral("Avancer de 10 secondes"), 40, panel_))
    , times_(new QLabel(panel_))
    , exit_(roundVideoButton(QStringLiteral("fullscreen_exit"), QStringLiteral("Quitter le plein \u00e9cran"), 24, this))
{
    setObjectName(QStringLiteral("FullscreenVideoScreen"));
    setAccessibleName(QStringLiteral("Vid\u00e9o en plein \u00e9cran"));
    // Escape only arrives while the page has the keyboard focus or a child passes the key on. This
    // policy lets a click or Tab give the page that focus.
    setFocusPolicy(Qt::StrongFocus);
    if (videoController_) {
        surface_ = videoController_->createSurface(this);
        // The surface is made after the panel and the exit button, and a newer sibling stacks on
        // top, so it is sent to the back.
        surface_->lower();
        connect(videoController_, &VideoPlayer::valueChanged, this, &FullscreenVideoScreen::refresh);
    }
    progress_->setPlayer(videoController_);

    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(16, 30, 16, 16);
    column->setSpacing(0);
    column->addWidget(progress_);
    column->addSpacing(8);
    auto* row = new QHBoxLayout();
    row->setSpacing(20);
    row->addStretch(1);
    row->addWidget(back_);
    row->addWidget(playPause_);
    row->addWidget(forward_);
    row->addStretch(1);
    column->addLayout(row);
    times_->setAlignment(Qt::AlignCenter);
    times_->setStyleSheet(AppTheme::numberStyle(Qt::white, 14).styleSheet() + QStringLiteral(" background: transparent;"));
    column->addWidget(times_);

    connect(back_, &QToolButton::clicked, this, [this] { seekRelative(-10); });
    connect(forward_, &QToolButton::clicked, this, [this] { seekRelative(10); });
    connect(playPause_, &QToolButton::clicked, this, [this] {
        if (videoController_)
            togglePlaying(*videoController_);
        refresh();
    });
    connect(exit_, &QToolButton::clicked, this, &FullscreenVideoScreen::leave);
    // The borrowed player may already be playing, so the icon and times are set without waiting
    // for its first signal.
    refresh();
}

// Without a player both times are formatted from 0. The formatter must not be empty: calling it
// would throw, as early as the constructor, which gets here through refresh().
QString FullscreenVideoScreen::timesText() const
{
    const qint64 position = videoController_ ? videoController_->positionMs() : 0;
    const qint64 duration = videoController_ ? videoController_->durationMs() : 0;
    return formatDuration_(std::chrono::milliseconds(position)) + QStringLiteral("  /  ")
           + formatDuration_(std::chrono::milliseconds(duration));
}

void FullscreenVideoScreen::seekRelative(int seconds)
{
    if (!videoController_)
        return;
    // The offset is widened to 64 bits before becoming milliseconds: -10 gives -10000, added to
    // the current position under the clamp.
    videoController_->seekTo(
        clampedSeekTarget(videoController_->positionMs(), qint64(seconds) * 1000, videoController_->durationMs()));
}

void FullscreenVideoScreen::refresh()
{
    const bool playing = videoController_ && videoController_->isPlaying();
    const QString icon = playing ? QStringLiteral("pause_circle_filled") : QStringLiteral("play_circle_filled");
    // This runs at every player signal, so the icon and its tip are only replaced when the state
    // flips. Both must change together, since the icon's name alone decides.
    if (playPause_->iconName() != icon) {
        playPause_->setIconName(icon, 0xFFFFFFFF);
        playPause_->setTip(playing ? QStringLiteral("Pause") : QStringLiteral("Lecture"));
    }
    times_->setText(timesText());
    // Hiding the panel hides the buttons, bar and times inside it; the exit button is the page's
    // own child and needs its own call.
    panel_->setVisible(showControls_);
    exit_->setVisible(showControls_);
}

void FullscreenVideoScreen::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    showControls_ = !showControls_;
    refresh();
}

void FullscreenVideoScreen::keyPressEvent(QKeyEvent* event)
{
    // The desktop's back gesture.
    if (event->key() == Qt::Key_Escape) {
        leave();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FullscreenVideoScreen::leave()
{
    // Only this page is taken off the navigator; the player is left as it is.
    if (Navigator* navigator = Navigator::of(this))
        navigator->remove(this);
}

void FullscreenVideoScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void FullscreenVideoScreen::place()
{
    if (surface_)
        surface_->setGeometry(rect());
    // The panel takes its preferred height and sits on the bottom edge: with a page 720 px high
    // and a hint of 200, it starts at y = 520.
    const int panelHeight = panel_->sizeHint().height();
    panel_->setGeometry(0, height() - panelHeight, width(), panelHeight);
    exit_->move(width() - 16 - exit_->width(), 16);
    panel_->raise();
    exit_->raise();
}

void FullscreenVideoScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

} // namespace kelvoran
