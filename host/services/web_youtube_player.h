#pragma once

#include <platform/media_services.h>

#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <functional>

class QWebEngineView;

namespace kelvoran::host {

class YoutubeHostPage;

// The embedded YouTube player: a web view showing a page of our own that loads the web
// player's script from `apiScriptUrl` and answers a few calls from here. The page never goes
// full screen (its requests are refused), so fullScreenChanged is not emitted. Links the page
// opens are handed to `openLink` (web links only) instead of being followed in the view.
// A seek, play or pause asked before the web player is ready is not lost: the last seek, then
// playing or not, are done once it is.
class WebYoutubePlayer final : public YoutubePlayer {
    Q_OBJECT
public:
    using LinkOpener = std::function<void(const QUrl&)>;

    WebYoutubePlayer(QUrl apiScriptUrl, LinkOpener openLink, QObject* parent = nullptr);
    ~WebYoutubePlayer() override;

    void loadVideo(const QString& videoId) override;
    void play() override;
    void pause() override;
    void seekTo(double seconds) override;
    QCoro::Task<double> currentTime() override;
    QCoro::Task<double> duration() override;
    void exitFullScreen() override;
    [[nodiscard]] QWidget* view() override;
    void close() override;

    // The page this player shows, with the script address filled in.
    [[nodiscard]] static QString pageHtml(const QUrl& apiScriptUrl);
    // How long a question to the page may stay unanswered.
    static constexpr int answerTimeoutMs = 2000;

private:
    void call(const QString& script);
    QCoro::Task<double> askNumber(QString script);

    QPointer<QWebEngineView> view_;
    YoutubeHostPage* page_ = nullptr;
    QStringList waitingCalls_;
    bool pageLoaded_ = false;
    bool closed_ = false;
};

} // namespace kelvoran::host
