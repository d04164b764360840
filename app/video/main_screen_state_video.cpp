/*
 * Opens, watches, seeks and closes the video of a match, whether it comes from a file, a network
 * stream or YouTube. Files and streams share videoController, filled by initVideo; YouTube has its
 * own youtubeController, whose position and duration are copied into members by a poll timer.
 * Position, duration and seeking pick their source from isYoutubeMode and isCameraMode, then from
 * which player is ready. Opening is asynchronous, so code after a wait checks that the screen, the
 * player and, where it matters, the match are still the ones it began with. Highlight pages are
 * pushed once playlistNavigator has found a playable source.
 */
#include "recording/main_screen_state.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QPointer>
#include <QUrl>

#include "core/bounded_read.h"
#include "platform/services.h"
#include "ui/navigator.h"
#include "video/bounded_wait.h"
#include "video/camera_rules.h"
#include "video/fullscreen_video_screen.h"
#include "video/highlights_screens.h"
#include "video/playlist_rules.h"
#include "video/video_file_check.h"
#include "video/video_rules.h"

namespace kelvoran {

// State of one YouTube video's polling, shared by the ticks of its timer. A tick still waiting for
// an answer keeps it alive after the timer is gone, and the next video starts with a fresh one.
struct YoutubePollLife {
    // Counts ticks as they start, including those whose question to the player then fails.
    int ticks = 0;
    // The video has shown a time or a duration at least once.
    bool alive = false;
};

namespace {

const QString emptyStreamText = QStringLiteral("Indique une URL de flux avant de te connecter.");
const QString refusedSchemeText = QStringLiteral(
    "\u26A0\uFE0F Cette appli ne peut pas lire du RTMP/RTSP directement. Utilise une URL HLS (.m3u8), via un relais "
    "comme MediaMTX.");
const QString timeoutText = QStringLiteral(
    "\u274C Connexion trop longue. V\u00e9rifie l'IP, le Wi-Fi, et que le serveur (ex: MediaMTX) tourne bien.");
const QString loadFailedPrefix = QStringLiteral("\u274C Impossible de charger la vid\u00e9o : ");
const QString interruptedText = QStringLiteral("\u26A0\uFE0F Le flux vid\u00e9o a \u00e9t\u00e9 interrompu.");
const QString unrecognisedLinkText = QStringLiteral("Lien YouTube non reconnu. Colle l'URL compl\u00e8te de la vid\u00e9o.");
const QString youtubeUnavailableNotice = QStringLiteral(
    "La vid\u00e9o YouTube de ce match semble indisponible (supprim\u00e9e ou priv\u00e9e). Vos statistiques restent "
    "accessibles, mais les images ne peuvent plus \u00eatre affich\u00e9es.");
const QString noVideoText = QStringLiteral("Aucune vid\u00e9o charg\u00e9e pour ce match.");
const QString notAFileText = QStringLiteral("ce chemin ne d\u00e9signe pas un fichier vid\u00e9o.");

// A video that has shown no sign of life after this many poll ticks is reported.
constexpr int silentTicksBeforeNotice = 14;
constexpr qint64 rewindStepMs = 10000;

// The platform's own words for a failure, or ours when the service is not there at all.
QString failureText(const std::exception& error)
{
    if (dynamic_cast<const MissingServiceError*>(&error))
        return QStringLiteral("aucun lecteur vid\u00e9o n'est disponible sur cet ordinateur.");
    // An empty text is replaced, so the message prefix is always followed by a reason.
    const QString text = QString::fromUtf8(error.what());
    return text.isEmpty() ? QStringLiteral("erreur inconnue.") : text;
}

SnackbarMessage redMessage(const QString& text)
{
    return SnackbarMessage{.text = text, .background = snackbarColors::errorRed};
}

// The file of this machine that a stream address names ("file://" or a bare path), if any.
std::optional<QString> localFileOfAddress(const QString& address)
{
    const QUrl url(address);
    if (url.isLocalFile())
        return url.toLocalFile();
    if (url.scheme().isEmpty())
        return url.path();
    return std::nullopt;
}

} // namespace

// ---- Opening a source ---------------------------------------------------------------------

QCoro::Task<> MainScreenState::releaseVideoController()
{
    // Moved out before the wait, so the rest of the screen already sees no player while the old
    // one is releasing. The local pointer destroys it when the coroutine ends.
    std::unique_ptr<VideoPlayer> old = std::move(videoController);
    if (!old)
        co_return;
    // Signals sent during the release must not reach onVideoPlayerEvent, which would look at
    // whatever player is in place by then.
    old->disconnect(this);
    try {
        co_await old->release();
    } catch (const std::exception&) {
        // A player that fails to let go is destroyed all the same.
    }
}

// Loads the stream of the address field in live mode, otherwise the given path or a file the user
// picks. The old player is released only when the new source has passed its checks, and the new
// one is connected only after it has initialised in time. Once isVideoLoading is set, a path that
// leaves while the screen is alive must clear it, or later loads return at once.
QCoro::Task<> MainScreenState::initVideo(std::optional<QString> forcedLocalPath)
{
    if (isVideoLoading)
        co_return;
    QPointer<MainScreenState> self(this);
    // The video chosen is for the match on screen when the load began; a file picked after
    // a reset or another match was opened is not written into that one.
    const quint64 generation = matchGeneration();
    // Read once, so a change of mode during a wait cannot send half of this load down the other
    // branch.
    const bool live = isLiveMode;
    QString address;
    if (live) {
        address = streamUrlField.text().trimmed();
        if (address.isEmpty()) {
            showSnackbar({.text = emptyStreamText});
            co_return;
        }
        if (isRefusedStreamScheme(address)) {
            showSnackbar({.text = refusedSchemeText, .duration = std::chrono::milliseconds(6000)});
            co_return;
        }
        // A player opening a FIFO or a device waits on the screen's thread for good.
        if (const auto file = localFileOfAddress(address); file && refuseSpecialVideoFile(*this, *file))
            co_return;
    }

    // Set before the first wait; a second call made during the picker or the load ends at the
    // check above.
    isVideoLoading = true;
    // The new player may report an interruption again, even if the previous one already did.
    videoErrorShown = false;
    rebuild();

    VideoPlayer* opened = nullptr;
    std::optional<QString> failure;
    bool timedOut = false;
    try {
        if (live) {
            // Fetched before the old player is released: a missing service throws here and what
            // played stays in place. The file branch keeps the same order.
            VideoPlayerFactory& factory = requireService<VideoPlayerFactory>();
            co_await releaseVideoController();
            if (!self)
                co_return;
            videoController = factory.createNetworkPlayer(QUrl(address));
        } else {
            QString path;
            if (forcedLocalPath) {
                path = *forcedLocalPath;
            } else {
                const std::optional<QString> picked =
                    co_await requireService<FilePicker>().pickFile(view(), videoFileExtensions());
                if (!self)
                    co_return;
                if (!picked) {
                    // Cancelled: whatever played goes on playing.
                    isVideoLoading = false;
                    rebuild();
                    co_return;
                }
                path = *picked;
                if (matchGeneration() != generation) {
                    isVideoLoading = false;
                    rebuild();
                    co_return;
                }
            }
            // Refused before anything changes: what played goes on playing.
            if (refuseSpecialVideoFile(*this, path)) {
                isVideoLoading = false;
                rebuild();
                co_return;
            }
            // Remembered before the player exists, so the path is kept even when loading it fails.
            lastLocalVideoPath = path;
            VideoPlayerFactory& factory = requireService<VideoPlayerFactory>();
            co_await releaseVideoController();
            if (!self)
                co_return;
            videoController = factory.createFilePlayer(path);
        }
        if (!videoController)
            throw std::runtime_error("le lecteur n'a pas pu \u00eatre cr\u00e9\u00e9.");
        // Kept to recognise this load's player after the wait, when videoController may hold
        // another one or none. It stays null if the failure came before a player was created.
        opened = videoController.get();
        const bool inTime = co_await awaitWithin(opened->initialize(), videoTimings.loadLimit);
        if (!self)
            co_return;
        // Running out of time is not an exception, so it is carried in its own flag next to
        // failure.
        timedOut = !inTime;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        failure = failureText(error);
    }

    // The screen went away meanwhile and took the player with it.
    if (opened && videoController.get() != opened) {
        isVideoLoading = false;
        rebuild();
        co_return;
    }
    if (timedOut || failure) {
        // Only a player created by this load is dropped. After a failure before that point, such
        // as a missing service, the earlier video remains.
        if (opened)
            videoController.reset();
        isVideoLoading = false;
        rebuild();
        // failure is read only when timedOut is false, and then it holds a text.
        if (mounted())
            showSnackbar(redMessage(timedOut ? timeoutText : loadFailedPrefix + *failure));
        co_return;
    }

    // Connected after the load has succeeded, so a failed load is reported above and not a second
    // time as an interruption.
    connect(opened, &VideoPlayer::valueChanged, this, &MainScreenState::onVideoPlayerEvent);
    isVideoLoading = false;
    videoNotice.reset();
    rebuild();
    // The player stays (it shows what was loaded); the match that replaced the first one is
    // saved by the flow that replaced it.
    if (matchGeneration() == generation)
        persistState();
}

// Returns true when the file is refused, and the caller must then stop before opening it. The
// refusal holds even when the screen is not mounted; only the message is left out.
bool refuseSpecialVideoFile(MainScreenState& state, const QString& path)
{
    if (!isSpecialFile(path))
        return false;
    if (state.mounted())
        state.showSnackbar(redMessage(loadFailedPrefix + notAFileText));
    return true;
}

// A player may signal many changes while in error, but videoErrorShown lets one message through
// per load. The flag is set before the mounted check, so an error that arrives while the screen is
// not mounted is not announced later.
void MainScreenState::onVideoPlayerEvent()
{
    if (!videoController || videoErrorShown || !videoController->errorDescription())
        return;
    videoErrorShown = true;
    if (!mounted())
        return;
    // The button can be pressed seconds after this call, when the screen may be gone.
    QPointer<MainScreenState> self(this);
    showSnackbar({.text = interruptedText,
                  .background = snackbarColors::errorRed,
                  .duration = std::chrono::milliseconds(8000),
                  .actionLabel = QStringLiteral("Reconnecter"),
                  .action = [self] {
                      if (self)
                          self->initVideo();
                  }});
}

// The link and the factory are checked while the current player is untouched. From
// closeYoutubePlayer on, the old video is given up, and a failure leaves no YouTube player.
QCoro::Task<> MainScreenState::initYoutube()
{
    const std::optional<QString> id = extractYoutubeId(youtubeUrlField.text());
    if (!id) {
        showSnackbar({.text = unrecognisedLinkText});
        co_return;
    }
    YoutubePlayerFactory* factory = ServiceRegistry::instance().find<YoutubePlayerFactory>();
    if (!factory) {
        // Nothing is closed: the player in place, if any, keeps its video.
        showSnackbar(redMessage(loadFailedPrefix + QStringLiteral("le lecteur YouTube n'est pas disponible sur cet ordinateur.")));
        co_return;
    }

    closeYoutubePlayer();
    videoNotice.reset();

    // Owned locally until loadVideo has returned. If it throws, the new player is destroyed on
    // return and youtubeController stays empty.
    std::unique_ptr<YoutubePlayer> player;
    try {
        player = factory->createYoutubePlayer();
        if (!player)
            throw std::runtime_error("le lecteur YouTube n'a pas pu \u00eatre cr\u00e9\u00e9.");
        player->loadVideo(*id);
    } catch (const std::exception& error) {
        rebuild();
        showSnackbar(redMessage(loadFailedPrefix + failureText(error)));
        co_return;
    }
    // The main screen never keeps the YouTube picture in full screen.
    YoutubePlayer* raw = player.get();
    // The player is both sender and context, so the connection ends with it and the raw pointer is
    // not used after its death.
    connect(raw, &YoutubePlayer::fullScreenChanged, raw, [raw](bool) { raw->exitFullScreen(); });

    youtubeController = std::move(player);
    youtubeVideoId = *id;
    // Values of the previous video must not be shown for this one. A duration of 0 also makes
    // youtubePollTick ask for it.
    youtubePositionMs = 0;
    youtubeDurationMs = 0;
    rebuild();

    auto life = std::make_shared<YoutubePollLife>();
    youtubePollTimer = std::make_unique<QTimer>();
    youtubePollTimer->setInterval(videoTimings.youtubePoll);
    connect(youtubePollTimer.get(), &QTimer::timeout, this, [this, life] { youtubePollTick(life); });
    youtubePollTimer->start();
}

// Refreshes the position, asks for the duration until it is known, then decides whether the video
// looks unavailable. Ticks can overlap when an answer takes longer than the interval, so the
// player is checked again after each wait.
QCoro::Task<> MainScreenState::youtubePollTick(std::shared_ptr<YoutubePollLife> life)
{
    if (!youtubeController)
        co_return;
    life->ticks += 1;
    QPointer<MainScreenState> self(this);
    QPointer<YoutubePlayer> player(youtubeController.get());
    // A player replaced while its answer was awaited no longer speaks for the match.
    auto stillAsked = [&] { return self && player && player.data() == youtubeController.get(); };

    double seconds = 0;
    try {
        // If this fails the tick ends with the last position kept, and the next tick asks again.
        seconds = co_await player->currentTime();
    } catch (const std::exception&) {
        co_return;
    }
    if (!stillAsked())
        co_return;
    youtubePositionMs = secondsToMs(seconds);

    // Once positive, the duration is not asked for again for this video.
    if (youtubeDurationMs == 0) {
        double duration = 0;
        try {
            duration = co_await player->duration();
        } catch (const std::exception&) {
            co_return;
        }
        if (!stillAsked())
            co_return;
        if (duration > 0)
            youtubeDurationMs = secondsToMs(duration);
    }
    // A known duration is enough: a video waiting at 0 seconds is not taken for a missing one.
    if (youtubeDurationMs > 0 || seconds > 0)
        life->alive = true;
    // With a limit of 14, the fourteenth tick is the first that can report. The comparison is not
    // an equality because that tick may end early on a failed question, leaving a later one to
    // report. A notice already present is not replaced.
    if (!life->alive && life->ticks >= silentTicksBeforeNotice && !videoNotice && mounted()) {
        videoNotice = youtubeUnavailableNotice;
        rebuild();
    }
}

// ---- Position and seeking -----------------------------------------------------------------

void MainScreenState::stopYoutubePoll()
{
    if (youtubePollTimer)
        youtubePollTimer->stop();
    youtubePollTimer.reset();
}

// The timer goes first, so no new tick starts on a player being closed. youtubeVideoId is left as
// it is.
void MainScreenState::closeYoutubePlayer()
{
    stopYoutubePoll();
    if (youtubeController)
        youtubeController->close();
    youtubeController.reset();
}

// An empty result means there is nothing to mark a position on, which differs from position 0. In
// YouTube mode the value is the one from the last poll, so it can trail the picture by about one
// interval.
std::optional<qint64> MainScreenState::currentVideoPositionMs() const
{
    if (isYoutubeMode)
        return youtubeController ? std::optional<qint64>(youtubePositionMs) : std::nullopt;
    if (isCameraMode) {
        if (!recordingStartedAt)
            return std::nullopt;
        // pausedAt is passed only during a pause, so a time left over from an earlier one is not
        // counted again.
        return camera::recordingPositionMs({.startedAt = *recordingStartedAt,
                                            .pausedTotal = recordingPausedTotal,
                                            .pausedAt = isCameraPaused ? recordingPausedAt : std::nullopt},
                                           recordingClockMs());
    }
    if (videoController && videoController->isInitialized())
        return videoController->positionMs();
    return std::nullopt;
}

// A camera recording has a position but nothing to seek in. Callers that get true in YouTube mode
// may use youtubeController without another check, and videoController otherwise.
bool MainScreenState::videoSeekAvailable() const
{
    if (isCameraMode)
        return false;
    if (isYoutubeMode)
        return youtubeController != nullptr;
    return videoController && videoController->isInitialized();
}

// A YouTube duration of 0 means not known yet and is reported as none.
std::optional<qint64> MainScreenState::timelineDurationMs() const
{
    if (isYoutubeMode) {
        if (youtubeController && youtubeDurationMs >= 1)
            return youtubeDurationMs;
        return std::nullopt;
    }
    if (isCameraMode || !videoController || !videoController->isInitialized())
        return std::nullopt;
    return videoController->durationMs();
}

void MainScreenState::toggleVideoPlayback()
{
    if (!videoController || !videoController->isInitialized())
        return;
    togglePlaying(*videoController);
    rebuild();
}

void MainScreenState::rewindVideo10s()
{
    if (!videoController || !videoController->isInitialized())
        return;
    // Stops at the beginning: from 25000 the target is 15000, from 4000 it is 0 and not -6000.
    videoController->seekTo(std::max<qint64>(0, videoController->positionMs() - rewindStepMs));
}

void MainScreenState::stepVideo(qint64 deltaMs)
{
    if (isYoutubeMode) {
        if (!youtubeController)
            return;
        // The web player is asked where it is now, not where the last poll saw it.
        [](QPointer<YoutubePlayer> player, qint64 delta) -> QCoro::Task<> {
            // The player and the step come in as parameters because a coroutine copies those into
            // its frame, whereas the lambda object itself, with its captures, would be gone after
            // the first wait.
            double seconds = 0;
            try {
                seconds = co_await player->currentTime();
            } catch (const std::exception&) {
                co_return;
            }
            // The player may have been closed during the wait. At 3 seconds, a step of -5000 gives
            // -2000, raised to 0; seekTo takes seconds, hence the division.
            if (player)
                player->seekTo(double(std::max<qint64>(0, secondsToMs(seconds) + delta)) / 1000.0);
        }(QPointer<YoutubePlayer>(youtubeController.get()), deltaMs);
        return;
    }
    if (isCameraMode || !videoController || !videoController->isInitialized())
        return;
    videoController->seekTo(clampedSeekTarget(videoController->positionMs(), deltaMs, videoController->durationMs()));
}

bool MainScreenState::handleVideoSeekKey(const QKeyEvent& event)
{
    // Holding a key down makes one step, not a stream of them.
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat())
        return false;
    return handleVideoSeekKey(event.key(), event.modifiers());
}

// True means the key was used for a step. False covers a match not started, no video to seek in,
// and a key without a step, so the caller can treat the key as its own.
bool MainScreenState::handleVideoSeekKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!isMatchStarted || !videoSeekAvailable())
        return false;
    const std::optional<qint64> step = videoKeyStepMs(key, modifiers);
    if (!step)
        return false;
    stepVideo(*step);
    return true;
}

void MainScreenState::seekToEvent(const MatchEvent& event)
{
    if (!videoSeekAvailable()) {
        showSnackbar({.text = noVideoText});
        return;
    }
    // A view's copy may predate a change to the event (a new anchor moves it on the video).
    const qsizetype stored = database.indexOfStored(event);
    // An event not found in the database has a negative index, and the copy passed in is used
    // instead.
    const qint64 target = eventSeekTarget(stored >= 0 ? database.at(stored) : event);
    if (isYoutubeMode) {
        // The YouTube player counts in seconds: a target of 83500 becomes 83.5.
        youtubeController->seekTo(double(target) / 1000.0);
        youtubeController->play();
        return;
    }
    videoController->seekTo(target);
    // Checked first because the call is a toggle and would pause a video already playing. The same
    // goes for the clock below.
    if (!videoController->isPlaying())
        toggleVideoPlayback();
    if (!isClockRunning)
        toggleTimer();
}

// Calls pause directly and not the toggle, so a video already paused is not started by it.
void MainScreenState::pauseVideoPlayers(bool includingYoutube)
{
    if (videoController && videoController->isInitialized())
        videoController->pause();
    if (includingYoutube && youtubeController)
        youtubeController->pause();
}

void MainScreenState::openFullscreenVideo()
{
    if (!videoController || !videoController->isInitialized())
        return;
    // Looked up before the page is created, so that no page is made without a navigator to take
    // it.
    Navigator* navigator = Navigator::of(view());
    if (!navigator)
        return;
    // The page borrows the player; videoController keeps ownership and must outlive the page's use
    // of it.
    auto* page = new FullscreenVideoScreen(videoController.get(),
                                           [](std::chrono::milliseconds d) { return formatMatchClock(d); });
    navigator->push(page);
}

// ---- Not part of this build yet -----------------------------------------------------------

// ---- Highlight playlists ------------------------------------------------------------------

QCoro::Task<> MainScreenState::playHalfTimeRecap()
{
    // No list at all ends silently, while an empty list tells the user there is nothing to review.
    const std::optional<QList<MatchEvent>> recap = periodRecapEvents(database);
    if (!recap)
        co_return;
    if (recap->isEmpty()) {
        showSnackbar({.text = QStringLiteral("Aucun but encaiss\u00e9 ni perte de balle \u00e0 revoir sur cette p\u00e9riode.")});
        co_return;
    }
    co_await playHighlights(*recap);
}

// Checks that the current mode has a video for a playlist page and returns the navigator to push
// it on, or null when the caller must stop. YouTube mode needs only the id, not a live player,
// because the page brings its own; native mode needs an initialised player, which the page shares.
// It can pause YouTube, so callers finish their own checks first.
Navigator* playlistNavigator(MainScreenState& state)
{
    if (state.isYoutubeMode && !state.youtubeVideoId) {
        state.showSnackbar({.text = QStringLiteral("Charge d'abord la vid\u00e9o YouTube.")});
        return nullptr;
    }
    if (!state.isYoutubeMode && (!state.videoController || !state.videoController->isInitialized()))
        return nullptr;
    Navigator* navigator = Navigator::of(state.view());
    // The page plays the video in a player of its own.
    if (navigator && state.isYoutubeMode && state.youtubeController)
        state.youtubeController->pause();
    return navigator;
}

// Plays the events that have a place on the video; the others are left out, and if none remains a
// message is shown instead of a page.
QCoro::Task<> MainScreenState::playHighlights(QList<MatchEvent> events)
{
    // A page over the screen would hide the dialogs of a flow that is still running.
    if (!mounted() || matchOperationRunning())
        co_return;
    const QList<MatchEvent> kept = eventsWithVideoPosition(events);
    if (kept.isEmpty()) {
        showSnackbar({.text = QStringLiteral("Aucune action avec rep\u00e8re vid\u00e9o dans ce filtre.")});
        co_return;
    }
    Navigator* navigator = playlistNavigator(*this);
    if (!navigator)
        co_return;
    // These call back into this screen, so the page must not use them once the screen is gone.
    const HighlightFormatters formatters{
        .eventLabel = [this](const MatchEvent& event) { return eventLabel(event); },
        .eventColor = [this](const MatchEvent& event) { return eventColor(event); },
        .eventIcon = [this](const MatchEvent& event) { return eventIcon(event); },
        .displayTeam = [this](const QString& team) { return displayTeam(team); },
    };
    // The id is present here: playlistNavigator has already refused YouTube mode without one.
    if (isYoutubeMode)
        navigator->push(new YoutubeHighlightsScreen(*youtubeVideoId, kept, formatters));
    else
        navigator->push(new NativeHighlightsScreen(videoController.get(), kept, formatters));
}

} // namespace kelvoran
