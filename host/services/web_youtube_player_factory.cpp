/*
 * Builds players that share one script address and sends the links their page opens to whichever
 * URL opener is registered at that moment.
 */
#include "web_youtube_player_factory.h"

#include <platform/service_registry.h>
#include <platform/services.h>

#include "desktop_url_opener.h"
#include "web_youtube_player.h"

namespace kelvoran::host {

QUrl WebYoutubePlayerFactory::defaultApiScriptUrl()
{
    return QUrl(QStringLiteral("https://www.youtube.com/iframe_api"));
}

WebYoutubePlayerFactory::WebYoutubePlayerFactory(QUrl apiScriptUrl)
    : apiScriptUrl_(std::move(apiScriptUrl))
{
}

std::unique_ptr<YoutubePlayer> WebYoutubePlayerFactory::createYoutubePlayer()
{
    return std::make_unique<WebYoutubePlayer>(apiScriptUrl_, &WebYoutubePlayerFactory::openLink);
}

void WebYoutubePlayerFactory::openLink(const QUrl& url)
{
    if (!DesktopUrlOpener::isAllowed(url))
        return;
    // The opener is looked up for each link, so one registered after the player was made is still
    // used; with none registered, the link is dropped.
    if (UrlOpener* opener = ServiceRegistry::instance().find<UrlOpener>())
        (void)opener->openUrl(url);
}

} // namespace kelvoran::host
