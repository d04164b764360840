#pragma once

#include <platform/services.h>

namespace kelvoran::host {

// Opens web links in the user's browser. Only http and https links are handed over: a link
// coming from a web page must not start local programs or open local files.
class DesktopUrlOpener : public UrlOpener {
public:
    QCoro::Task<bool> openUrl(QUrl url) override;
    static bool isAllowed(const QUrl& url);
};

} // namespace kelvoran::host
