/*
 * Builds the style sheet text for three kinds of push button. Each public function takes the
 * resting look from base and appends its hover, focus and disabled rules. Those rules have equal
 * weight, so where two apply the later one wins, which puts disabled over the others.
 */
#include "ui/button_styles.h"

#include "app_theme.h"

namespace kelvoran::buttonStyles {

namespace {

// The rule common to every kind; background and border are what tell the kinds apart.
QString base(const QString& background, quint32 foreground, const QString& border, const Shape& shape, int borderWidth)
{
    // The three-string arg fills %1 to %3 in one pass; each later arg fills the lowest marker
    // left, so radius, paddingY and paddingX must keep this order.
    QString rule = QStringLiteral("QPushButton { background: %1; color: %2; border: %3; border-radius: %4px; padding: %5px %6px;")
                       .arg(background, AppTheme::cssColor(foreground), border)
                       .arg(shape.radius)
                       .arg(shape.paddingY)
                       .arg(shape.paddingX);
    // A style sheet's min-height covers the content only, so padding and border come off the whole
    // height: 48 with paddingY 8 and a 1 pixel border gives 48 - 2 * 9 = 30. qMax keeps a height
    // smaller than the padding from going negative.
    if (shape.minHeight > 0)
        rule += QStringLiteral(" min-height: %1px;").arg(qMax(0, shape.minHeight - 2 * (shape.paddingY + borderWidth)));
    if (shape.weight > 0)
        rule += QStringLiteral(" font-weight: %1;").arg(shape.weight);
    return rule + QStringLiteral(" }");
}

const QString disabledText = QStringLiteral("QPushButton:disabled { color: rgba(157,178,206,120); }");

} // namespace

QString filled(quint32 background, quint32 foreground, const Shape& shape)
{
    return base(AppTheme::cssColor(background), foreground, QStringLiteral("none"), shape, 0)
        + QStringLiteral("QPushButton:hover { border: 2px solid rgba(255,255,255,40); }"
                         "QPushButton:focus { border: 2px solid rgba(255,255,255,90); }"
                         "QPushButton:disabled { background-color: rgba(157,178,206,60); color: rgba(242,245,250,120); }");
}

QString outlined(quint32 foreground, quint32 border, const Shape& shape)
{
    return base(QStringLiteral("transparent"), foreground, QStringLiteral("1px solid ") + AppTheme::cssColor(border), shape, 1)
        + QStringLiteral("QPushButton:hover { background-color: rgba(46,125,215,30); }"
                         "QPushButton:focus { border: 1px solid %1; }")
              .arg(AppTheme::cssColor(foreground))
        + disabledText;
}

QString text(quint32 foreground, const Shape& shape)
{
    return base(QStringLiteral("transparent"), foreground, QStringLiteral("none"), shape, 0)
        + QStringLiteral("QPushButton:hover { background-color: rgba(255,255,255,20); }"
                         "QPushButton:focus { background-color: rgba(255,255,255,28); }")
        + disabledText;
}

} // namespace kelvoran::buttonStyles
