/*
 * Plays stretches of one video back to back: a clip starts with a seek and a play, a timer then
 * reads the position, and reaching the clip's end starts the next clip or, after the last, pauses.
 * The page drives its video through the PlaylistVideo it owns, which wraps either a borrowed
 * player or a YouTube player. Starts go through playClip, which raises clipSerial_; the page's
 * coroutines compare their saved serial after a wait and give up when it has moved on. The
 * buttons, the poll and the header share currentIndex_ and isPaused_, and refresh brings the
 * controls in line with them.
 */
#include "video/playlist_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app_theme.h"
#include "platform/service_registry.h"
#include "ui/elided_label.h"
#include "ui/icon_button.h"
#include "ui/material_icons.h"
#include "ui/navigator.h"
#include "video/video_progress_bar.h"

namespace kelvoran {

namespace {

constexpr quint32 pauseBlue = 0xFF5AA0E8;
constexpr int badgeRadius = 16;

// The round badge of the header: the clip's colour at 25 % behind its icon.
class PlaylistBadge : public QWidget {
public:
    explicit PlaylistBadge(QWidget* parent) : QWidget(parent) { setFixedSize(2 * badgeRadius, 2 * badgeRadius); }

    void set(quint32 color, const QString& icon)
    {
        // The header is refreshed on pauses as well as on clip changes, often with the same badge,
        // so an unchanged pair costs no repaint.
        if (color == color_ && icon == icon_)
            return;
        color_ = color;
        icon_ = icon;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = argb(color_);
        fill.setAlphaF(0.25f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(rect());
        painter.setFont(icons::font(16));
        painter.setPen(argb(color_));
        painter.drawText(rect(), Qt::AlignCenter, icons::glyph(icon_));
    }

private:
    quint32 color_ = 0xFFFFFFFF;
    QString icon_;
};

QWidget* darkBar(QWidget* parent, const QString& name)
{
    auto* bar = new QWidget(parent);
    // The name serves as object name and as style selector, so the two have to match. The selector
    // keeps the background on the bar; a rule without one would also apply to the buttons and
    // labels inside it.
    bar->setObjectName(name);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#%1 { background-color: %2; }").arg(name, AppTheme::cssColor(colors::background)));
    return bar;
}

// A control of the bottom bar, drawn in the muted colour while it can't be used.
void setControlEnabled(IconButton* button, bool enabled)
{
    button->setEnabled(enabled);
    // The icon name is set again unchanged, because the colour can only be passed along with it
    // here.
    button->setIconName(button->iconName(), enabled ? 0xFFFFFFFF : colors::secondaryText);
}

} // namespace

PlaylistVideo::~PlaylistVideo() = default;

// ---- The main screen's player ---------------------------------------------------------------

QWidget* BorrowedPlayerVideo::createPicture(QWidget* parent)
{
    // The QPointer turns null when the player is destroyed. An empty widget is returned then,
    // since the page's constructor uses the picture without a null check.
    if (!player_)
        return new QWidget(parent);
    return player_->createSurface(parent);
}

double BorrowedPlayerVideo::aspectRatio() const
{
    return player_ ? player_->aspectRatio() : 16.0 / 9.0;
}

ClipRange BorrowedPlayerVideo::playableClip(ClipRange clip) const
{
    // A missing player counts as duration 0, which bounds nothing. With a duration of 60000 ms, a
    // clip from 50000 to 66000 ends at 60000.
    return clampedToDuration(clip, player_ ? player_->durationMs() : 0);
}

QCoro::Task<> BorrowedPlayerVideo::startClip(qint64 startMs)
{
    if (!player_)
        co_return;
    // Seeking comes before playing, so that playback isn't asked to resume at the previous clip's
    // position.
    player_->seekTo(startMs);
    player_->play();
}

QCoro::Task<std::optional<double>> BorrowedPlayerVideo::readPositionMs()
{
    if (!player_)
        co_return std::nullopt;
    const qint64 position = player_->positionMs();
    // In a 90000 ms video, a player that stopped at 89800 has 200 ms left, within the tolerance of
    // 250, and is reported at 90000. One that stopped at 89700 has 300 ms left and is reported as
    // it stands.
    const qint64 duration = player_->durationMs();
    // A file played to its end stops short of the duration the platform reports (positions
    // are truncated to whole milliseconds, the last frame starts earlier still): that is the
    // end, or a clip that ends with the video would never end. The page polls only while it
    // has not paused the player itself.
    if (!player_->isPlaying() && duration > 0 && position < duration && duration - position <= playedToEndToleranceMs)
        co_return double(duration);
    co_return double(position);
}

void BorrowedPlayerVideo::play()
{
    if (player_)
        player_->play();
}

void BorrowedPlayerVideo::pause()
{
    if (player_)
        player_->pause();
}

// ---- The page's own YouTube player ----------------------------------------------------------

OwnYoutubeVideo::OwnYoutubeVideo(const QString& videoId)
{
    // Without the service the page stays black and plays nothing; the main screen could not
    // have loaded a YouTube video either.
    if (auto* factory = ServiceRegistry::instance().find<YoutubePlayerFactory>()) {
        try {
            player_ = factory->createYoutubePlayer();
            if (player_)
                player_->loadVideo(videoId);
        } catch (const std::exception&) {
            // loadVideo may have thrown with the player already stored. Dropping it leaves a null
            // pointer, which the other methods check for.
            player_.reset();
        }
    }
    if (player_) {
        // The page keeps its picture inside itself.
        YoutubePlayer* raw = player_.get();
        // The player is both sender and context, as this class is no QObject, so the connection
        // ends with the player and raw can't outlive it. The flag is ignored: full screen is left
        // on either change.
        QObject::connect(raw, &YoutubePlayer::fullScreenChanged, raw, [raw](bool) { raw->exitFullScreen(); });
    }
}

OwnYoutubeVideo::~OwnYoutubeVideo()
{
    // The page destroys its members before QWidget deletes its children, so the player is closed
    // before the page's widgets are torn down.
    if (player_)
        player_->close();
}

QWidget* OwnYoutubeVideo::createPicture(QWidget* parent)
{
    QWidget* view = player_ ? player_->view() : nullptr;
    if (!view)
        return new QWidget(parent);
    view->setParent(parent);
    return view;
}

QCoro::Task<> OwnYoutubeVideo::startClip(qint64 startMs)
{
    if (!player_)
        co_return;
    // This player counts in seconds: 12500 ms is passed as 12.5, and readPositionMs converts back.
    player_->seekTo(double(startMs) / 1000.0);
    player_->play();
}

QCoro::Task<std::optional<double>> OwnYoutubeVideo::readPositionMs()
{
    if (!player_)
        co_return std::nullopt;
    QPointer<YoutubePlayer> player(player_.get());
    try {
        const double seconds = co_await player->currentTime();
        co_return seconds * 1000.0;
    } catch (const std::exception&) {
        // A failed answer becomes no position; pollTick skips it and the next timer tick asks
        // again.
        co_return std::nullopt;
    }
}

void OwnYoutubeVideo::play()
{
    if (player_)
        player_->play();
}

void OwnYoutubeVideo::pause()
{
    if (player_)
        player_->pause();
}

// ---- The page -------------------------------------------------------------------------------

PlaylistScreen::PlaylistScreen(std::unique_ptr<PlaylistVideo> video, QWidget* parent)
    : QWidget(parent), video_(std::move(video))
{
    setObjectName(QStringLiteral("PlaylistScreen"));
    // Key events go to the widget with the focus, so the page has to accept it for Escape to reach
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QWidget* header = darkBar(this, QStringLiteral("playlistHeader"));
    headerRow_ = new QHBoxLayout(header);
    headerRow_->setContentsMargins(4, 6, 8, 6);
    headerRow_->setSpacing(8);
    close_ = new IconButton(QStringLiteral("close"), QStringLiteral("Fermer"), 0xFFFFFFFF, 24, header);
    badge_ = new PlaylistBadge(header);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(1);
    title_ = new ElidedLabel(QString(), header);
    title_->setObjectName(QStringLiteral("playlistTitle"));
    title_->setFont(AppTheme::uiFont(16, QFont::DemiBold));
    title_->setColor(Qt::white);
    subtitle_ = new ElidedLabel(QString(), header);
    subtitle_->setObjectName(QStringLiteral("playlistSubtitle"));
    subtitle_->setFont(AppTheme::uiFont(12));
    subtitle_->setColor(argb(colors::secondaryText));
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    headerRow_->addWidget(close_);
    headerRow_->addWidget(badge_);
    // The texts take all the spare width, which pushes buttons added later by addHeaderButton to
    // the right edge.
    headerRow_->addLayout(texts, 1);
    column->addWidget(header);

    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("playlistVideoArea"));
    area_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    frame_ = new QWidget(area_);
    frame_->setObjectName(QStringLiteral("playlistPictureFrame"));
    picture_ = video_->createPicture(frame_);
    picture_->setObjectName(QStringLiteral("playlistPicture"));
    // Changing a widget's parent hides it, so a view moved in by createPicture has to be shown
    // explicitly.
    picture_->show();
    // The frame sits in no layout, so nothing but this filter would place it again when the area
    // is resized.
    area_->installEventFilter(this);
    column->addWidget(area_, 1);

    if (VideoPlayer* player = video_->progressPlayer()) {
        auto* holder = new QWidget(this);
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(12, 4, 12, 4);
        progress_ = new VideoProgressBar(holder);
        progress_->setPlayer(player);
        row->addWidget(progress_);
        column->addWidget(holder);
        // The picture's size may be learnt late.
        connect(player, &VideoPlayer::valueChanged, this, &PlaylistScreen::placeFrame);
    }

    QWidget* controls = darkBar(this, QStringLiteral("playlistControls"));
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(8, 6, 8, 6);
    prev_ = new IconButton(QStringLiteral("skip_previous"), QStringLiteral("Pr\u00e9c\u00e9dent"), 0xFFFFFFFF, 34, controls);
    replay_ = new IconButton(QStringLiteral("replay"), QStringLiteral("Revoir"), 0xFFFFFFFF, 34, controls);
    pause_ = new IconButton(QStringLiteral("pause_circle_filled"), QStringLiteral("Pause"), pauseBlue, 56, controls);
    next_ = new IconButton(QStringLiteral("skip_next"), QStringLiteral("Suivant"), 0xFFFFFFFF, 34, controls);
    row->addStretch(1);
    for (IconButton* button : {prev_, replay_, pause_, next_}) {
        row->addWidget(button);
        row->addStretch(1);
    }
    column->addWidget(controls);

    connect(close_, &QToolButton::clicked, this, &PlaylistScreen::leave);
    connect(prev_, &QToolButton::clicked, this, &PlaylistScreen::prev);
    connect(replay_, &QToolButton::clicked, this, &PlaylistScreen::replayCurrent);
    connect(pause_, &QToolButton::clicked, this, &PlaylistScreen::togglePause);
    connect(next_, &QToolButton::clicked, this, &PlaylistScreen::next);
    connect(&pollTimer_, &QTimer::timeout, this, &PlaylistScreen::pollTick);
}

// The borrowed player stays where it is: only the close button pauses it.
PlaylistScreen::~PlaylistScreen() = default;

void PlaylistScreen::start()
{
    // This reaches showCurrent, which the subclass implements, so it can't be done from the base
    // constructor.
    refresh();
    if (const auto delay = video_->firstClipDelay()) {
        // Set at once, so that showEvent doesn't schedule clip 0 a second time. The page is the
        // timer's context: if it is deleted before the delay is over, the call is dropped.
        firstClipScheduled_ = true;
        QTimer::singleShot(*delay, this, [this] { playClip(0); });
    }
}

void PlaylistScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placeFrame();
    // A page can be shown more than once; a later show must not throw playback back to the first
    // clip.
    if (firstClipScheduled_)
        return;
    firstClipScheduled_ = true;
    // After the first frame has been drawn.
    QTimer::singleShot(0, this, [this] { playClip(0); });
}

QCoro::Task<> PlaylistScreen::playClip(int index)
{
    // Polling stops first, so that no new tick judges the old clip while the new one is being
    // prepared.
    pollTimer_.stop();
    // Taken before the first wait, so that of two quick calls only the later goes on. If the first
    // holds 4 and the second raises the count to 5 during beforeClip, the first resumes, finds 5
    // and returns.
    const quint64 serial = ++clipSerial_;
    QPointer<PlaylistScreen> self(this);
    co_await beforeClip();
    // The page may have been deleted during the wait, so self is tested before any member is read.
    if (!self || serial != clipSerial_)
        co_return;
    // An empty playlist ends here when clip 0 is asked for. An index out of range leaves
    // currentIndex_ alone, though polling has already stopped.
    if (index < 0 || index >= clipCount())
        co_return;
    currentIndex_ = index;
    isPaused_ = false;
    // Runs before refresh, so that showCurrent draws state the subclass has already reset for this
    // clip.
    clipStarted();
    refresh();
    co_await video_->startClip(clipAt(index).startMs);
    if (!self || serial != clipSerial_)
        co_return;
    // Polling waits until the start has gone through. The end is noticed at the first reading at
    // or past it, so a clip can run over by about one period: 300 ms for the borrowed player, 500
    // ms for YouTube.
    pollTimer_.start(video_->pollPeriod());
}

QCoro::Task<> PlaylistScreen::pollTick()
{
    // One question at a time: a player slow to answer is not asked again meanwhile.
    if (isPaused_ || tickRunning_)
        co_return;
    QPointer<PlaylistScreen> self(this);
    // Serial and index are kept from before the wait, so the answer can be matched to the clip it
    // was asked for.
    const quint64 serial = clipSerial_;
    const int index = currentIndex_;
    tickRunning_ = true;
    const std::optional<double> position = co_await video_->readPositionMs();
    if (!self)
        co_return;
    // Cleared before the answer is judged: returning first on a dropped answer would leave the
    // flag set and block the later ticks.
    tickRunning_ = false;
    // The answer speaks for a clip that is no longer playing, or the user paused meanwhile.
    if (!position || serial != clipSerial_ || isPaused_)
        co_return;
    // The subclass gets the reading before the end is tested, so it also hears the one that ends
    // the clip.
    positionRead(index, *position);
    // For a clip from 20000 to 36000, a reading of 35900 returns here and 36000 goes on. The end
    // is the playable one: in a 30000 ms video the position would never reach 36000, so 30000 ends
    // the clip.
    if (*position < double(video_->playableClip(clipAt(index)).endMs))
        co_return;
    if (currentIndex_ + 1 < clipCount()) {
        // The returned task is dropped; a QCoro coroutine runs on without its task object.
        playClip(currentIndex_ + 1);
        co_return;
    }
    // The last clip is over. The index stays on it, so replayCurrent can start it again.
    pollTimer_.stop();
    video_->pause();
    isPaused_ = true;
    refresh();
}

void PlaylistScreen::next()
{
    // The button is disabled on the last clip, but this method is public and checks the bound
    // itself.
    if (currentIndex_ + 1 < clipCount())
        playClip(currentIndex_ + 1);
}

void PlaylistScreen::prev()
{
    if (currentIndex_ > 0)
        playClip(currentIndex_ - 1);
}

void PlaylistScreen::replayCurrent()
{
    // Replaying also ends a pause, since playClip clears isPaused_.
    playClip(currentIndex_);
}

void PlaylistScreen::togglePause()
{
    // The poll timer isn't touched: pollTick returns at once while this flag is set and reads
    // again after it is cleared.
    isPaused_ = !isPaused_;
    if (isPaused_)
        video_->pause();
    else
        video_->play();
    refresh();
}

void PlaylistScreen::leave()
{
    // A borrowed player outlives the page and would otherwise play on behind it.
    video_->pause();
    if (Navigator* navigator = Navigator::of(this))
        navigator->remove(this);
}

void PlaylistScreen::refresh()
{
    // With two clips, index 0 turns the previous button off and the next one on, since 0 + 1 < 2;
    // index 1 does the reverse.
    setControlEnabled(prev_, currentIndex_ >= 1);
    setControlEnabled(next_, currentIndex_ + 1 < clipCount());
    const QString icon = isPaused_ ? QStringLiteral("play_circle_filled") : QStringLiteral("pause_circle_filled");
    if (pause_->iconName() != icon) {
        pause_->setIconName(icon, pauseBlue);
        pause_->setTip(isPaused_ ? QStringLiteral("Lecture") : QStringLiteral("Pause"));
    }
    // An empty playlist has no current clip for the subclass to show.
    if (clipCount() > 0)
        showCurrent();
}

void PlaylistScreen::setHeader(quint32 badgeColor, const QString& badgeIcon, const QString& title, const QString& subtitle)
{
    // The header declares badge_ as a plain QWidget because PlaylistBadge is local to this file.
    // The cast holds because the constructor creates that type.
    static_cast<PlaylistBadge*>(badge_)->set(badgeColor, badgeIcon);
    title_->setText(title);
    subtitle_->setText(subtitle);
}

void PlaylistScreen::addHeaderButton(QWidget* button)
{
    headerRow_->addWidget(button);
}

void PlaylistScreen::setProgressColor(quint32 color)
{
    if (progress_ && progress_->playedColor() != argb(color))
        progress_->setColors(argb(color), QColor(200, 200, 200, 128));
}

QString PlaylistScreen::clipCounter(const QString& noun) const
{
    // The index counts from 0 and the text from 1: index 2 of 5 reads "3 / 5" after the noun.
    return noun + u' ' + QString::number(currentIndex_ + 1) + QStringLiteral(" / ") + QString::number(clipCount());
}

void PlaylistScreen::keyPressEvent(QKeyEvent* event)
{
    // The desktop's back gesture.
    if (event->key() == Qt::Key_Escape) {
        leave();
        return;
    }
    // The base class leaves other keys unaccepted, so they go on to the parent widget.
    QWidget::keyPressEvent(event);
}

void PlaylistScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The video area paints no background, so this black is what shows around a picture that
    // doesn't fill it.
    painter.fillRect(rect(), Qt::black);
}

bool PlaylistScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == area_ && event->type() == QEvent::Resize)
        placeFrame();
    // The event is only observed; the area still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void PlaylistScreen::placeFrame()
{
    const QRect bounds = area_->rect();
    // A ratio of 0 would make the division below fail, so 16:9 is used until a usable one is
    // known.
    const double ratio = video_->aspectRatio() > 0 ? video_->aspectRatio() : 16.0 / 9.0;
    // Full width is tried first, then full height if that is too tall. At 16:9, an area of 800 x
    // 600 gives 800 x 450 placed 75 down; an area of 1000 x 450 would need a height of 562, so it
    // gives 800 x 450 placed 100 in.
    QSize size(bounds.width(), int(bounds.width() / ratio));
    if (size.height() > bounds.height())
        size = QSize(int(bounds.height() * ratio), bounds.height());
    frame_->setGeometry(QRect(QPoint(bounds.x() + (bounds.width() - size.width()) / 2,
                                     bounds.y() + (bounds.height() - size.height()) / 2),
                              size));
    // The picture and any layer over it fill the frame. Deeper widgets are left out, as they
    // belong to the picture's own arrangement.
    for (QWidget* child : frame_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setGeometry(frame_->rect());
}

} // namespace kelvoran
