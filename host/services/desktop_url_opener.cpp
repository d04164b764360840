/*
 * Passes a link to the desktop only when it is valid, names a host and uses http or https;
 * otherwise the answer is false.
 */
#include "desktop_url_opener.h"

#include <QDesktopServices>

namespace kelvoran::host {

bool DesktopUrlOpener::isAllowed(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QStringLiteral("https") || scheme == QStringLiteral("http"));
}

QCoro::Task<bool> DesktopUrlOpener::openUrl(QUrl url)
{
    if (!isAllowed(url))
        co_return false;
    co_return QDesktopServices::openUrl(url);
}

} // namespace kelvoran::host
