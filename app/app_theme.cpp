/*
 * Builds the application's look from one set of colour constants. apply() is the entry point: it
 * registers the font files, then gives the QApplication a palette, a default font and a style
 * sheet drawn from those constants. The other helpers turn colours and sizes into the QFont
 * objects and style sheet text that callers need. The one result kept between calls is that of the
 * font loading.
 */
#include "app_theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>

namespace kelvoran {

QString TextStyle::styleSheet() const
{
    // pixelSize() is -1 for a font sized in points, so the rounded point size fills the number
    // then. letterSpacing() counts pixels when the font uses absolute spacing, as numberStyle()
    // sets it.
    return QStringLiteral("color: %1; font-family: \"%2\"; font-size: %3px; font-weight: %4; letter-spacing: %5px;")
        .arg(color.name(QColor::HexArgb), font.family())
        .arg(font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF()))
        .arg(font.weight())
        .arg(font.letterSpacing());
}

bool AppTheme::loadFonts()
{
    // The lambda runs on the first call and its answer is kept, so a failed load isn't tried
    // again.
    static const bool loaded = [] {
        bool ok = true;
        const QStringList files = {
            QStringLiteral(":/fonts/Outfit_400Regular.ttf"),
            QStringLiteral(":/fonts/Outfit_500Medium.ttf"),
            QStringLiteral(":/fonts/Outfit_600SemiBold.ttf"),
            QStringLiteral(":/fonts/Outfit_700Bold.ttf"),
            QStringLiteral(":/fonts/Outfit_800ExtraBold.ttf"),
            QStringLiteral(":/fonts/JetBrainsMono-Regular.ttf"),
            QStringLiteral(":/fonts/JetBrainsMono-Bold.ttf"),
            QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"),
            QStringLiteral(":/fonts/Symbola_hint.ttf"),
        };
        // addApplicationFont() returns -1 on failure. It stands left of && so that one bad file
        // doesn't stop the rest from loading.
        for (const QString& file : files)
            ok = QFontDatabase::addApplicationFont(file) >= 0 && ok;
        // The font files call the family "JetBrains Mono"; the screens ask for "JetBrainsMono".
        QFont::insertSubstitution(numberFamily(), QStringLiteral("JetBrains Mono"));
        return ok;
    }();
    return loaded;
}

void AppTheme::apply(QApplication& app)
{
    // Comes first because the default font and the style sheet name these families. The result is
    // ignored: a missing font doesn't stop start-up.
    loadFonts();
    QPalette palette;
    const QColor bg = argb(colors::background);
    const QColor card = argb(colors::card);
    const QColor text = argb(colors::text);
    palette.setColor(QPalette::Window, bg);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, argb(colors::field));
    palette.setColor(QPalette::AlternateBase, card);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, card);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, argb(colors::primary));
    palette.setColor(QPalette::HighlightedText, text);
    palette.setColor(QPalette::ToolTipBase, card);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, argb(colors::secondaryText));
    palette.setColor(QPalette::Link, argb(colors::primary));
    // setColor() without a group writes every group, so the disabled colours have to come after
    // the general ones.
    palette.setColor(QPalette::Disabled, QPalette::Text, argb(colors::secondaryText));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, argb(colors::secondaryText));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, argb(colors::secondaryText));
    app.setPalette(palette);
    app.setFont(uiFont(14));
    app.setStyleSheet(styleSheet());
}

QString AppTheme::styleSheet()
{
    // The four strings go in together: %1 text, %2 card, %3 field, %4 primary. The transparent 2px
    // border keeps the room of the focus border, so a field doesn't shift when it gains focus.
    return QStringLiteral(
               "QWidget { color: %1; font-family: \"Outfit\"; }"
               "QDialog { background-color: %2; }"
               "QLineEdit, QTextEdit, QPlainTextEdit, QSpinBox { background-color: %3; border: 2px solid transparent;"
               " border-radius: 12px; padding: 10px 12px; color: %1; selection-background-color: %4; }"
               "QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QSpinBox:focus { border: 2px solid %4; }"
               "QToolTip { background-color: %2; color: %1; border: 1px solid %3; }"
               "QScrollBar:vertical { background: transparent; width: 8px; }"
               "QScrollBar::handle:vertical { background: %3; border-radius: 4px; min-height: 24px; }"
               "QScrollBar::add-line, QScrollBar::sub-line { height: 0; width: 0; }"
               "QScrollBar:horizontal { background: transparent; height: 8px; }"
               "QScrollBar::handle:horizontal { background: %3; border-radius: 4px; min-width: 24px; }")
        .arg(cssColor(colors::text), cssColor(colors::card), cssColor(colors::field), cssColor(colors::primary));
}

TextStyle AppTheme::numberStyle(const QColor& color, double size, double spacing)
{
    QFont font(numberFamily());
    font.setPixelSize(qRound(size));
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    return {font, color};
}

QFont AppTheme::uiFont(double pixelSize, QFont::Weight weight)
{
    QFont font(uiFamily());
    font.setPixelSize(qRound(pixelSize));
    font.setWeight(weight);
    return font;
}

QString AppTheme::cssColor(quint32 argbValue)
{
    return cssColor(argb(argbValue));
}

QString AppTheme::cssColor(const QColor& color)
{
    // Alpha is written from 0 to 255 like the other channels: 0xFF19376D becomes
    // rgba(25,55,109,255).
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

} // namespace kelvoran
