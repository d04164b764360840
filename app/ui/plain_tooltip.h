#pragma once

#include <QString>
#include <QTextDocument>

namespace kelvoran {

// A tooltip that shows its text as typed: the toolkit renders a tooltip that looks like markup
// as markup, so such a text is escaped and wrapped to be shown literally.
inline QString plainTooltip(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace kelvoran
