#pragma once

#include <platform/media_services.h>

namespace kelvoran::host {

// Makes Qt Multimedia players for local files and network addresses.
class QtVideoPlayerFactory : public VideoPlayerFactory {
public:
    std::unique_ptr<VideoPlayer> createFilePlayer(const QString& path) override;
    std::unique_ptr<VideoPlayer> createNetworkPlayer(const QUrl& url) override;
};

} // namespace kelvoran::host
