/*
 * Plays video sequences as the clips of a PlaylistScreen, with strokes drawn over the picture and
 * an optional voice note from a separate audio player. The base class calls in through its hooks:
 * beforeClip silences the note, clipStarted resets the elapsed time, positionRead moves the
 * strokes along and showCurrent redraws the header. voiceStops_ and voiceBusy_ keep a note that is
 * still starting from clashing with a clip change or a second press. The two classes at the end
 * choose the video and call start, which needs the sequences in place.
 */
#include "video/sequences_screens.h"

#include <QPainter>
#include <QPointer>

#include <stdexcept>

#include "app_theme.h"
#include "core/bounded_read.h"
#include "ui/icon_button.h"
#include "video/video_rules.h"

namespace kelvoran {

namespace {

// Lets the player go once any stop it was asked for has ended; the page may be gone by then.
QCoro::Task<> releaseAudioPlayer(std::unique_ptr<AudioPlayer> player)
{
    try {
        // The coroutine owns the player through its parameter, so the player stays alive during
        // the wait and is freed when the coroutine ends.
        co_await player->release();
    } catch (const std::exception&) {
        // Freed all the same.
    }
}

} // namespace

SequenceStrokeLayer::SequenceStrokeLayer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sequenceStrokes"));
    // The layer covers the whole picture, so mouse events have to pass through to what lies below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void SequenceStrokeLayer::showStrokes(const QList<DrawStroke>& strokes, qint64 elapsedInClipMs)
{
    painter_.strokes = strokes;
    painter_.elapsedInClipMs = elapsedInClipMs;
    setVisible(!strokes.isEmpty());
    // The picture is a sibling in the same frame, and the strokes have to lie above it.
    raise();
    update();
}

void SequenceStrokeLayer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter_.paint(painter, size());
}

SequencesScreen::SequencesScreen(std::unique_ptr<PlaylistVideo> video, QList<VideoSequence> sequences, QWidget* parent)
    : PlaylistScreen(std::move(video), parent)
    , sequences_(std::move(sequences))
    , voice_(new IconButton(QStringLiteral("play_circle_outline"), QStringLiteral("\u00c9couter la note vocale"),
                            colors::amber, 24, this))
    , strokes_(new SequenceStrokeLayer(pictureFrame()))
{
    setAccessibleName(QStringLiteral("S\u00e9quences"));
    addHeaderButton(voice_);
    connect(voice_, &QToolButton::clicked, this, &SequencesScreen::toggleVoiceNote);
    // Without the service, or when it returns no player, voicePlayer_ stays null and a press on
    // the button does nothing.
    if (auto* factory = ServiceRegistry::instance().find<AudioPlayerFactory>())
        voicePlayer_ = factory->createAudioPlayer();
    if (voicePlayer_) {
        // A note that plays to its end turns the stop icon back into the play icon.
        connect(voicePlayer_.get(), &AudioPlayer::completed, this, [this] { setVoicePlaying(false); });
    }
    setProgressColor(colors::amber);
}

SequencesScreen::~SequencesScreen()
{
    if (voicePlayer_) {
        // The player outlives the page while it is being released, so its signals are cut before
        // one can call into a page under destruction.
        voicePlayer_->disconnect(this);
        releaseAudioPlayer(std::move(voicePlayer_));
    }
}

ClipRange SequencesScreen::clipAt(int index) const
{
    const VideoSequence& sequence = sequences_.at(index);
    return ClipRange{.startMs = sequence.startMs, .endMs = sequence.endMs};
}

void SequencesScreen::showCurrent()
{
    const VideoSequence& sequence = current();
    QString subtitle = clipCounter(QStringLiteral("S\u00e9quence"));
    if (sequence.note)
        subtitle = *sequence.note + QStringLiteral(" \u00b7 ") + subtitle;
    setHeader(colors::amber, QStringLiteral("bookmark"), sequence.label, subtitle);
    voice_->setVisible(sequence.audioNotePath.has_value());
    const QString icon = isVoicePlaying_ ? QStringLiteral("stop_circle") : QStringLiteral("play_circle_outline");
    // This runs on each header refresh, so the button is touched only when the icon really
    // changes.
    if (voice_->iconName() != icon) {
        voice_->setIconName(icon, colors::amber);
        voice_->setTip(isVoicePlaying_ ? QStringLiteral("Arr\u00eater la note vocale") : QStringLiteral("\u00c9couter la note vocale"));
    }
    strokes_->showStrokes(sequence.strokes, elapsedInClipMs_);
}

QCoro::Task<> SequencesScreen::beforeClip()
{
    // Raised before the wait and even without a player. A toggleVoiceNote that saved 3 and is
    // still waiting for play then finds 4 and doesn't mark the note as playing.
    ++voiceStops_;
    if (!voicePlayer_)
        co_return;
    QPointer<SequencesScreen> self(this);
    try {
        co_await voicePlayer_->stop();
    } catch (const std::exception&) {
        // A player that fails to stop has nothing left to play.
    }
    if (self)
        setVoicePlaying(false);
}

void SequencesScreen::clipStarted()
{
    // The refresh that follows in playClip draws the strokes with this value, not with the time
    // reached in the previous clip.
    elapsedInClipMs_ = 0;
}

void SequencesScreen::positionRead(int index, double positionMs)
{
    // Strokes are timed from the start of the clip: a position of 65500 ms in a sequence starting
    // at 60000 gives 5500. A position read before the start gives a negative value.
    elapsedInClipMs_ = secondsToMs(positionMs / 1000.0) - sequences_.at(index).startMs;
    if (index == currentIndex())
        strokes_->showStrokes(sequences_.at(index).strokes, elapsedInClipMs_);
}

QCoro::Task<> SequencesScreen::toggleVoiceNote()
{
    // voiceBusy_ ignores further presses while a play or stop is still under way.
    if (clipCount() == 0 || !voicePlayer_ || voiceBusy_)
        co_return;
    // A copy, since the current clip may change during the waits below.
    const std::optional<QString> path = current().audioNotePath;
    if (!path)
        co_return;
    QPointer<SequencesScreen> self(this);
    voiceBusy_ = true;
    const quint64 stops = voiceStops_;
    try {
        if (isVoicePlaying_) {
            co_await voicePlayer_->stop();
            if (self)
                setVoicePlaying(false);
        } else {
            // A stored path may name a FIFO, on which a player would wait for good.
            if (isSpecialFile(*path))
                throw std::runtime_error("not a regular file");
            co_await voicePlayer_->play(*path);
            // A clip that started meanwhile stopped the note.
            if (self && stops == voiceStops_)
                setVoicePlaying(true);
        }
    } catch (const std::exception&) {
        // A note that can't be played (a missing file) changes nothing on the page.
    }
    // Reached after a failure too; otherwise one unplayable note would disable the button for the
    // rest of the page.
    if (self)
        voiceBusy_ = false;
}

void SequencesScreen::setVoicePlaying(bool playing)
{
    if (isVoicePlaying_ == playing)
        return;
    isVoicePlaying_ = playing;
    // showCurrent is what swaps the button's icon and tip, and it needs a current sequence to
    // read.
    if (clipCount() > 0)
        showCurrent();
}

NativeSequencesScreen::NativeSequencesScreen(VideoPlayer* videoController, QList<VideoSequence> sequences, QWidget* parent)
    : SequencesScreen(std::make_unique<BorrowedPlayerVideo>(videoController), std::move(sequences), parent)
{
    setObjectName(QStringLiteral("NativeSequencesScreen"));
    start();
}

// The cast of video() holds because this constructor itself passes an OwnYoutubeVideo to the base.
// The base class keeps ownership; ytc_ only points to it.
YoutubeSequencesScreen::YoutubeSequencesScreen(const QString& youtubeVideoId, QList<VideoSequence> sequences,
                                               QWidget* parent)
    : SequencesScreen(std::make_unique<OwnYoutubeVideo>(youtubeVideoId), std::move(sequences), parent)
    , ytc_(static_cast<OwnYoutubeVideo*>(&video()))
{
    setObjectName(QStringLiteral("YoutubeSequencesScreen"));
    start();
}

} // namespace kelvoran
