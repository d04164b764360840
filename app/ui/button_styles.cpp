#include "ui/button_styles.h"

#include "app_theme.h"

namespace kelvoran::buttonStyles {

QString cssColor(quint32 argbValue)
{
    const QColor c = argb(argbValue);
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QString filled(quint32 background, quint32 foreground, int radius, int minHeight)
{
    return QStringLiteral("QPushButton { background-color: %1; color: %2; border: none; border-radius: %3px;"
                          " padding: 8px 18px; min-height: %4px; }"
                          "QPushButton:hover { border: 2px solid rgba(255,255,255,40); }"
                          "QPushButton:focus { border: 2px solid rgba(255,255,255,90); }")
        .arg(cssColor(background), cssColor(foreground))
        .arg(radius)
        .arg(qMax(0, minHeight - 16));
}

QString outlined(quint32 foreground, quint32 border, int radius, int minHeight)
{
    return QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; border-radius: %3px;"
                          " padding: 8px 16px; min-height: %4px; }"
                          "QPushButton:hover { background-color: rgba(46,125,215,25); }"
                          "QPushButton:focus { border: 1px solid %1; }")
        .arg(cssColor(foreground), cssColor(border))
        .arg(radius)
        .arg(qMax(0, minHeight - 18));
}

QString text(quint32 foreground)
{
    return QStringLiteral("QPushButton { background: transparent; color: %1; border: none; border-radius: 18px;"
                          " padding: 8px 14px; }"
                          "QPushButton:hover { background-color: rgba(255,255,255,20); }"
                          "QPushButton:focus { background-color: rgba(255,255,255,28); }")
        .arg(cssColor(foreground));
}

} // namespace kelvoran::buttonStyles
