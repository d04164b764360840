#include "ui/segment_style.h"

#include "app_theme.h"

namespace kelvoran {

QString segmentStyle(bool first, bool last)
{
    const QString left = first ? QStringLiteral("12px") : QStringLiteral("0px");
    const QString right = last ? QStringLiteral("12px") : QStringLiteral("0px");
    return QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; padding: 8px 14px;"
                          " border-top-left-radius: %3; border-bottom-left-radius: %3;"
                          " border-top-right-radius: %4; border-bottom-right-radius: %4; }"
                          "QPushButton:checked { background-color: %5; color: %6; }"
                          "QPushButton:focus { border: 1px solid %6; }")
        .arg(AppTheme::cssColor(colors::secondaryText), AppTheme::cssColor(colors::field), left, right, AppTheme::cssColor(colors::primary),
             AppTheme::cssColor(colors::text));
}

} // namespace kelvoran
