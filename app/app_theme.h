#pragma once

#include <QColor>
#include <QFont>

#include "kelvoran_app_export.h"

class QApplication;

namespace kelvoran {

// The dark colour scheme shared by every screen.
namespace colors {
inline constexpr quint32 background = 0xFF0B2447;
inline constexpr quint32 card = 0xFF12305C;
inline constexpr quint32 field = 0xFF19376D;
inline constexpr quint32 primary = 0xFF2E7DD7;
inline constexpr quint32 amber = 0xFFFFC107;
inline constexpr quint32 text = 0xFFF2F5FA;
inline constexpr quint32 secondaryText = 0xFF9DB2CE;
inline constexpr quint32 homeGreen = 0xFF2ECC71;
inline constexpr quint32 awayRed = 0xFFE74C3C;
} // namespace colors

inline QColor argb(quint32 value)
{
    return QColor::fromRgba(value);
}

// A font with its colour: what a piece of text is drawn with.
struct TextStyle {
    QFont font;
    QColor color;
    // "color: ...; font: ..." for widgets styled by style sheet.
    [[nodiscard]] QString styleSheet() const;
};

class KELVORAN_APP_EXPORT AppTheme {
public:
    // Families as the screens name them.
    static QString uiFamily() { return QStringLiteral("Outfit"); }
    static QString numberFamily() { return QStringLiteral("JetBrainsMono"); }
    // Emoji drawn as outlines, for output that cannot hold colour glyphs (the PDF report).
    static QString emojiOutlineFamily() { return QStringLiteral("Symbola"); }
    static QString iconFamily() { return QStringLiteral("Material Icons"); }

    // Loads the bundled fonts once; true when Outfit, JetBrains Mono and the icon font are there.
    static bool loadFonts();
    // Palette, default font and style sheet of the whole application.
    static void apply(QApplication& app);
    [[nodiscard]] static QString styleSheet();

    // Clock and score figures: JetBrains Mono, weight 700.
    [[nodiscard]] static TextStyle numberStyle(const QColor& color, double size, double spacing = 1);
    // Outfit text of the given pixel size and weight.
    [[nodiscard]] static QFont uiFont(double pixelSize, QFont::Weight weight = QFont::Normal);
    // "rgba(r,g,b,a)" for style sheets: they take no #AARRGGBB in the colour order the code uses.
    [[nodiscard]] static QString cssColor(quint32 argbValue);
    [[nodiscard]] static QString cssColor(const QColor& color);
};

} // namespace kelvoran
