/*
 * Draws one line of text and cuts it afresh from the full string at each paint, so a change of
 * width needs no stored state.
 */
#include "ui/elided_label.h"

#include <QPainter>

namespace kelvoran {

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QWidget(parent), color_(palette().color(QPalette::WindowText))
{
    // Ignored makes the layout disregard the text's width, so a long text can't widen the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setText(text);
}

void ElidedLabel::setText(const QString& text)
{
    // Setting the same text again costs neither a relayout nor a repaint.
    if (text == text_)
        return;
    text_ = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void ElidedLabel::setColor(const QColor& color)
{
    color_ = color;
    update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

QString ElidedLabel::shownText() const
{
    return fontMetrics().elidedText(text_, Qt::ElideRight, contentsRect().width());
}

QSize ElidedLabel::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(text_) + 1, metrics.height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    // The width may shrink to nothing, but one line's height is kept.
    return {0, fontMetrics().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(color_);
    painter.setFont(font());
    painter.drawText(contentsRect(), static_cast<int>(alignment_), shownText());
}

} // namespace kelvoran
