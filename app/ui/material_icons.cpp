/*
 * Turns icon names into code points, text, fonts and painted icons. Each step builds on the one
 * before: icon draws glyph, which looks its name up through codepoint. An unknown name gives 0,
 * then an empty text, then a fully transparent icon.
 */
#include "ui/material_icons.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

#include "app_theme.h"

namespace kelvoran::icons {

namespace {

struct Entry {
    const char16_t* name;
    char32_t codepoint;
};

const QHash<QString, char32_t>& table()
{
    // Built on the first lookup and shared by later ones; the language makes this initialisation
    // thread-safe.
    static const QHash<QString, char32_t> map = [] {
        static const Entry entries[] = {
#include "material_icon_codepoints.inc"
        };
        QHash<QString, char32_t> m;
        m.reserve(static_cast<qsizetype>(std::size(entries)));
        for (const Entry& e : entries)
            m.insert(QString::fromUtf16(e.name), e.codepoint);
        return m;
    }();
    return map;
}

} // namespace

char32_t codepoint(const QString& name)
{
    return table().value(name, 0);
}

QString glyph(const QString& name)
{
    const char32_t cp = codepoint(name);
    if (cp == 0)
        return {};
    return QString::fromUcs4(&cp, 1);
}

QFont font(double pixelSize)
{
    AppTheme::loadFonts();
    QFont f(AppTheme::iconFamily());
    f.setPixelSize(qRound(pixelSize));
    // Without merging, a character the icon font lacks is not borrowed from another font.
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

QIcon icon(const QString& name, const QColor& color, int size)
{
    // Twice the pixels at ratio 2 stays sharp on dense screens: size 24 makes a 48px pixmap still
    // drawn in 24 by 24 coordinates.
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font(size));
    painter.setPen(color);
    painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, glyph(name));
    painter.end();
    return QIcon(pixmap);
}

} // namespace kelvoran::icons
