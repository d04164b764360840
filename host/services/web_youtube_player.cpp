/*
 * Plays YouTube videos in a web view by running short scripts against a small page that loads the
 * player API. Commands pass through call(), which queues them until the page has loaded; the page
 * in turn holds the wanted video, seek and play request until its own player is ready. Questions
 * are not queued: askNumber() runs a script, awaits the answer for a limited time and throws when
 * there is none. Clicked links leave through the LinkOpener. After close(), commands are dropped
 * and questions throw.
 */
#include "web_youtube_player.h"

#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <QCoro/QCoroSignal>

#include <cmath>
#include <stdexcept>

namespace kelvoran::host {

// The page of a player: keeps navigation inside the player and sends opened links out.
class YoutubeHostPage : public QWebEnginePage {
    Q_OBJECT
public:
    YoutubeHostPage(WebYoutubePlayer::LinkOpener openLink, QObject* parent)
        : QWebEnginePage(parent)
        , openLink_(std::move(openLink))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        // Only clicks in the main frame are taken out. Other navigation, such as that of the
        // player's inner frame, must go on or the video could not load.
        if (isMainFrame && type == NavigationTypeLinkClicked) {
            if (openLink_)
                openLink_(url);
            return false;
        }
        return true;
    }

    // A link meant for a new window ("watch on the site") lands in a page that only reads
    // its address, hands it out and goes away.
    QWebEnginePage* createWindow(WebWindowType) override;

private:
    WebYoutubePlayer::LinkOpener openLink_;
};

namespace {

// Its first navigation request yields the address, and every request is refused, so nothing is
// loaded. The page that made it is its parent and deletes it if no request ever comes.
class LinkCatcherPage : public QWebEnginePage {
public:
    LinkCatcherPage(WebYoutubePlayer::LinkOpener openLink, QObject* parent)
        : QWebEnginePage(parent)
        , openLink_(std::move(openLink))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        // deleteLater() acts only once control is back in the event loop; until then this flag
        // keeps a second request from opening another link.
        if (!done_) {
            done_ = true;
            if (openLink_)
                openLink_(url);
            deleteLater();
        }
        return false;
    }

private:
    WebYoutubePlayer::LinkOpener openLink_;
    bool done_ = false;
};

// Carries one answer of the page to the coroutine that asked for it.
class ScriptReply : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void answered(const QVariant& value);
};

// A text as a script string literal: everything but letters and digits is escaped.
QString scriptString(const QString& text)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            quoted.append(c);
        else
            quoted.append(QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')));
    }
    quoted.append(QLatin1Char('"'));
    return quoted;
}

// The page gets ready in two steps: the API script calls back and create() makes the player, then
// onReady carries out what was held. A different video asked for before that drops the held seek
// and play, which belonged to the one before: load a, seek 30, load b starts b without the seek.
// If the wanted video changed while the player was being made, show() cues the new one first. The
// script address fills %1, so no other percent sign here may be followed by a digit.
const char* const pageTemplate = R"html(<!DOCTYPE html>
<html><head><meta charset="utf-8">
<style>html,body{margin:0;padding:0;width:100%;height:100%;background:#000;overflow:hidden}#player{width:100%;height:100%}</style>
</head><body><div id="player"></div>
<script>
var kelvoran = (function () {
  var apiReady = false, player = null, ready = false, shown = null, wanted = null;
  // What was asked before the player was ready, done once it is: the last seek, and whether
  // it should then play.
  var laterSeek = null, laterPlay = false;
  function show() {
    if (!ready || wanted === null || wanted === shown) return;
    shown = wanted;
    player.cueVideoById(wanted);
  }
  function create() {
    shown = wanted;
    player = new YT.Player('player', {
      width: '100%', height: '100%', videoId: wanted,
      events: { onReady: function () {
        ready = true;
        show();
        if (laterSeek !== null) player.seekTo(laterSeek, true);
        if (laterPlay) player.playVideo();
        laterSeek = null;
        laterPlay = false;
      } }
    });
  }
  window.onYouTubeIframeAPIReady = function () {
    apiReady = true;
    if (wanted !== null) create();
  };
  return {
    load: function (id) {
      if (!ready && id !== wanted) { laterSeek = null; laterPlay = false; }
      wanted = id;
      if (!apiReady) return;
      if (player === null) create(); else show();
    },
    play: function () { if (ready) player.playVideo(); else laterPlay = true; },
    pause: function () { if (ready) player.pauseVideo(); else laterPlay = false; },
    seek: function (s) { if (ready) player.seekTo(s, true); else laterSeek = s; },
    stop: function () {
      if (ready) player.stopVideo(); else { laterSeek = null; laterPlay = false; }
    },
    time: function () { return ready ? player.getCurrentTime() : null; },
    duration: function () { return ready ? player.getDuration() : null; }
  };
})();
</script>
<script src="%1"></script>
</body></html>
)html";

} // namespace

// Defined here because it needs the complete LinkCatcherPage, which comes after the host page.
QWebEnginePage* YoutubeHostPage::createWindow(WebWindowType)
{
    return new LinkCatcherPage(openLink_, this);
}

WebYoutubePlayer::WebYoutubePlayer(QUrl apiScriptUrl, LinkOpener openLink, QObject* parent)
    : YoutubePlayer(parent)
    , view_(new QWebEngineView)
{
    // The view is the page's parent, so deleting the view deletes the page too.
    page_ = new YoutubeHostPage(std::move(openLink), view_);
    page_->setBackgroundColor(Qt::black);
    // Needed even though entering is refused below: without it the page's full-screen requests are
    // not signalled.
    page_->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    // The match screen keeps the picture in its own frame: the page may leave full screen but
    // never enter it.
    connect(page_, &QWebEnginePage::fullScreenRequested, this, [](QWebEngineFullScreenRequest request) {
        if (request.toggleOn())
            request.reject();
        else
            request.accept();
    });
    view_->setPage(page_);
    // Calls made before the page has loaded wait for it, in order.
    connect(page_, &QWebEnginePage::loadFinished, this, [this](bool) {
        // Emptying the page in close() can finish a load too; only the first one may run the
        // queue.
        if (pageLoaded_ || closed_)
            return;
        // Set before the queue is run, or call() would put each script back into it.
        pageLoaded_ = true;
        for (const QString& script : std::exchange(waitingCalls_, {}))
            call(script);
    });
    view_->setAccessibleName(tr("Lecteur YouTube"));
    // The page shares the origin of the script so the player's own checks see one site.
    const QUrl origin = apiScriptUrl.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
    // Loading starts last, once the handlers are connected. The base address keeps only the
    // scheme, host and port of the script's, with the root path.
    page_->setHtml(pageHtml(apiScriptUrl), origin.resolved(QUrl(QStringLiteral("/"))));
}

WebYoutubePlayer::~WebYoutubePlayer()
{
    // The view may have been reparented and deleted with its new parent already.
    delete view_.data();
}

QString WebYoutubePlayer::pageHtml(const QUrl& apiScriptUrl)
{
    // Encoded first as an address, then for HTML, so an ampersand or a quote in it stays inside
    // the src attribute.
    return QString::fromUtf8(pageTemplate).arg(apiScriptUrl.toString(QUrl::FullyEncoded).toHtmlEscaped());
}

void WebYoutubePlayer::call(const QString& script)
{
    if (closed_ || !view_)
        return;
    if (!pageLoaded_)
        waitingCalls_.append(script);
    else
        view_->page()->runJavaScript(script);
}

void WebYoutubePlayer::loadVideo(const QString& videoId)
{
    call(QStringLiteral("kelvoran.load(%1)").arg(scriptString(videoId)));
}

void WebYoutubePlayer::play()
{
    call(QStringLiteral("kelvoran.play()"));
}

void WebYoutubePlayer::pause()
{
    call(QStringLiteral("kelvoran.pause()"));
}

void WebYoutubePlayer::seekTo(double seconds)
{
    // NaN and infinity would be written as words, not as script numbers.
    if (!std::isfinite(seconds))
        return;
    // 17 significant digits carry a double without loss; a negative time such as -2.5 seeks to 0.
    call(QStringLiteral("kelvoran.seek(%1)").arg(QString::number(std::max(0.0, seconds), 'g', 17)));
}

QCoro::Task<double> WebYoutubePlayer::askNumber(QString script)
{
    // Thrown inside the coroutine, so the caller meets these errors when it awaits the task.
    if (closed_ || !view_)
        throw std::runtime_error("The YouTube player is closed.");
    if (!pageLoaded_)
        throw std::runtime_error("The YouTube player is not ready.");
    auto reply = std::make_unique<ScriptReply>();
    // The answer may come after the time limit, when the coroutine has already destroyed its
    // reply; the QPointer is then null and the answer is dropped.
    view_->page()->runJavaScript(script, [target = QPointer<ScriptReply>(reply.get())](const QVariant& value) {
        if (target)
            Q_EMIT target->answered(value);
    });
    // Only the reply is touched after the wait: the player may be gone by then.
    const std::optional<QVariant> answer =
        co_await qCoro(reply.get(), &ScriptReply::answered, std::chrono::milliseconds(answerTimeoutMs));
    if (!answer)
        throw std::runtime_error("The YouTube player did not answer.");
    bool ok = false;
    const double value = answer->toDouble(&ok);
    // The page answers null until its player is ready; that is no number, so it becomes an
    // exception rather than a time of 0.
    if (!answer->isValid() || !ok || !std::isfinite(value))
        throw std::runtime_error("The YouTube player is not ready.");
    co_return value;
}

QCoro::Task<double> WebYoutubePlayer::currentTime()
{
    return askNumber(QStringLiteral("kelvoran.time()"));
}

QCoro::Task<double> WebYoutubePlayer::duration()
{
    return askNumber(QStringLiteral("kelvoran.duration()"));
}

void WebYoutubePlayer::exitFullScreen()
{
    if (view_)
        view_->page()->triggerAction(QWebEnginePage::ExitFullScreen);
}

// The player still deletes the view in its destructor, even if a caller has given it another
// parent.
QWidget* WebYoutubePlayer::view()
{
    return view_;
}

void WebYoutubePlayer::close()
{
    if (closed_)
        return;
    // Sent before closed_ is set, since call() drops everything afterwards. If the page has not
    // loaded yet, the stop is queued and never run, like the calls before it.
    call(QStringLiteral("kelvoran.stop()"));
    closed_ = true;
    // Replacing the content removes the player and its scripts; the view itself stays until the
    // destructor.
    if (view_)
        view_->page()->setHtml(QString());
}

} // namespace kelvoran::host

#include "web_youtube_player.moc"
