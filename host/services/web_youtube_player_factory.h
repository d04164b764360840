#pragma once

#include <platform/media_services.h>

#include <QUrl>

namespace kelvoran::host {

// Makes embedded YouTube players. The address of the web player's script is a setting so that
// another copy of it (a local one in tests) can stand in.
class WebYoutubePlayerFactory : public YoutubePlayerFactory {
public:
    static QUrl defaultApiScriptUrl();

    explicit WebYoutubePlayerFactory(QUrl apiScriptUrl = defaultApiScriptUrl());

    [[nodiscard]] QUrl apiScriptUrl() const { return apiScriptUrl_; }
    void setApiScriptUrl(const QUrl& url) { apiScriptUrl_ = url; }

    std::unique_ptr<YoutubePlayer> createYoutubePlayer() override;

    // Hands a link opened by the page to the registered URL opener, web links only.
    static void openLink(const QUrl& url);

private:
    QUrl apiScriptUrl_;
};

} // namespace kelvoran::host
