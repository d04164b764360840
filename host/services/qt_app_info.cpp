/*
 * Returns two build macros as text; both must expand to string literals for QStringLiteral.
 */
#include "qt_app_info.h"

namespace kelvoran::host {

QString QtAppInfo::version() const
{
    return QStringLiteral(KELVORAN_VERSION);
}

QString QtAppInfo::buildNumber() const
{
    return QStringLiteral(KELVORAN_BUILD_NUMBER);
}

} // namespace kelvoran::host
