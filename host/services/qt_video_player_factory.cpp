/*
 * Wraps each path or address in a new, still unloaded player; fromLocalFile gives the file URL
 * that marks a local source.
 */
#include "qt_video_player_factory.h"

#include "qt_video_player.h"

namespace kelvoran::host {

std::unique_ptr<VideoPlayer> QtVideoPlayerFactory::createFilePlayer(const QString& path)
{
    return std::make_unique<QtVideoPlayer>(QUrl::fromLocalFile(path));
}

std::unique_ptr<VideoPlayer> QtVideoPlayerFactory::createNetworkPlayer(const QUrl& url)
{
    return std::make_unique<QtVideoPlayer>(url);
}

} // namespace kelvoran::host
