/*
 * Paints an animated opening page, then replaces itself with the next one. A QVariantAnimation
 * moves progress_ from 0 to 1 and asks for a repaint at each change, and paintEvent draws from a
 * single SplashFrame. The skip button and a single-shot timer both lead to goToApp, which hands
 * over at most once and only while this page is on top of its navigator. The next page is not
 * built until that moment.
 */
#include "splash_screen.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVariantAnimation>

#include "app_theme.h"
#include "ui/material_icons.h"
#include "ui/navigator.h"

namespace kelvoran {

namespace {

constexpr double kSquare = 180;
constexpr double kGapAfterSquare = 28;
constexpr double kGapAfterWordmark = 10;

QFont wordmarkFont()
{
    return AppTheme::uiFont(40, QFont::Bold);
}

QFont sloganFont()
{
    QFont f = AppTheme::uiFont(15);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    return f;
}

const QString& slogan()
{
    static const QString text = QStringLiteral("Le handball, d\u00e9crypt\u00e9.");
    return text;
}

} // namespace

SplashScreen::SplashScreen(std::function<QWidget*()> makeNext, QWidget* parent)
    : QWidget(parent), makeNext_(std::move(makeNext)), ctrl_(new QVariantAnimation(this)), skip_(new QPushButton(this))
{
    setAccessibleName(QStringLiteral("Kelvoran \u2014 ") + slogan());
    setAutoFillBackground(false);

    skip_->setText(QStringLiteral("Passer  \u203a"));
    skip_->setFlat(true);
    skip_->setCursor(Qt::PointingHandCursor);
    skip_->setFont(AppTheme::uiFont(14));
    skip_->setStyleSheet(QStringLiteral("QPushButton { color: #9DB2CE; background: transparent; border: none; padding: 8px 12px; }"
                                        "QPushButton:hover { background: rgba(157,178,206,30); border-radius: 16px; }"));
    // Needs the text, font and style set above; resizeEvent places the button by the size found
    // here.
    skip_->adjustSize();
    connect(skip_, &QPushButton::clicked, this, &SplashScreen::goToApp);

    // The run ends 700 ms before the hand-over timer is due (2500 against 3200), so the finished
    // picture stays in view for a moment.
    ctrl_->setDuration(kSplashAnimationMs);
    ctrl_->setStartValue(0.0);
    ctrl_->setEndValue(1.0);
    connect(ctrl_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        progress_ = value.toDouble();
        update();
    });
    ctrl_->start();

    // Not cancelled by an early hand-over: goToApp ignores the second call. Precise, because a
    // coarse timer of this length may fire up to 5 % early.
    QTimer::singleShot(kSplashHandOverMs, Qt::PreciseTimer, this, &SplashScreen::goToApp);
}

SplashScreen::~SplashScreen()
{
    // ctrl_ is a child that the base destructor deletes later; stopping it now keeps its value
    // signal from reaching a half-destroyed page.
    ctrl_->stop();
}

void SplashScreen::goToApp()
{
    if (hasNavigated_)
        return;
    Navigator* navigator = Navigator::of(this);
    // Returning before the flag is set leaves a later call free to succeed once the page is on
    // top.
    if (!navigator || navigator->top() != this)
        return;
    // Set before makeNext_ runs, so a call that arrives during the push builds no second page.
    hasNavigated_ = true;
    navigator->pushReplacement(makeNext_(), kPageFadeMs);
}

void SplashScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    skip_->move(width() - 24 - skip_->width(), height() - 30 - skip_->height());
}

void SplashScreen::paintEvent(QPaintEvent*)
{
    const SplashFrame f = frame();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient background(rect().topLeft(), rect().bottomRight());
    background.setColorAt(0, argb(0xFF0B2447));
    background.setColorAt(0.55, argb(0xFF19376D));
    background.setColorAt(1, argb(0xFF1565C0));
    p.fillRect(rect(), background);

    const QFontMetricsF wordmarkMetrics(wordmarkFont());
    const QFontMetricsF sloganMetrics(sloganFont());
    const double columnHeight = kSquare + kGapAfterSquare + wordmarkMetrics.height() + kGapAfterWordmark + sloganMetrics.height();
    const double top = (height() - columnHeight) / 2;
    const double cx = width() / 2.0;

    // The square: four rising bars under the ball.
    const QRectF square(cx - kSquare / 2, top, kSquare, kSquare);
    const double barsBottom = square.bottom() - 18;
    const double rowWidth = 4 * (16 + 8);
    for (int i = 0; i < 4; ++i) {
        // Full heights are 26, 44, 62 and 80, scaled by the bar's progress; a bar that has not
        // started is skipped.
        const double h = (26 + 18 * i) * f.bars[static_cast<std::size_t>(i)];
        if (h <= 0)
            continue;
        // Each 24-wide slot holds a 16-wide bar with 4 on either side, so the bars run from cx -
        // 44 to cx + 44, centred under the ball.
        const double x = cx - rowWidth / 2 + i * 24 + 4;
        const QRectF bar(x, barsBottom - h, 16, h);
        QLinearGradient fill(bar.bottomLeft(), bar.topLeft());
        fill.setColorAt(0, argb(0xFFFF8A00));
        fill.setColorAt(1, argb(0xFFFFC107));
        QPainterPath path;
        path.addRoundedRect(bar, std::min(5.0, h / 2), std::min(5.0, h / 2));
        p.fillPath(path, fill);
    }

    p.save();
    p.setOpacity(f.ballOpacity);
    // Moving the origin to the square's centre before scaling makes the ball grow from its middle;
    // the scale applies to the glyph as well.
    p.translate(square.center());
    p.scale(f.ballScale, f.ballScale);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(0, 0), 48, 48);
    p.setFont(icons::font(64));
    p.setPen(argb(0xFF0B2447));
    p.drawText(QRectF(-48, -48, 96, 96), Qt::AlignCenter, icons::glyph(QStringLiteral("sports_handball")));
    p.restore();

    // The wordmark: white first half, amber second half.
    const QString first = QStringLiteral("Kelv");
    const QString second = QStringLiteral("oran");
    const double wordWidth = wordmarkMetrics.horizontalAdvance(first + second);
    // textSlide moves the wordmark alone, from 18 below its place up to 0; sloganTop leaves it
    // out, so the slogan does not move.
    const double wordTop = square.bottom() + kGapAfterSquare + f.textSlide;
    p.save();
    p.setOpacity(f.textOpacity);
    p.setFont(wordmarkFont());
    // Drawing text at a point places its baseline there, so the ascent is added to the top edge.
    const double baseline = wordTop + wordmarkMetrics.ascent();
    const double left = cx - wordWidth / 2;
    p.setPen(Qt::white);
    p.drawText(QPointF(left, baseline), first);
    p.setPen(argb(0xFFFFC107));
    p.drawText(QPointF(left + wordmarkMetrics.horizontalAdvance(first), baseline), second);
    p.restore();

    const double sloganTop = square.bottom() + kGapAfterSquare + wordmarkMetrics.height() + kGapAfterWordmark;
    p.save();
    p.setOpacity(f.sloganOpacity);
    p.setFont(sloganFont());
    p.setPen(argb(0xFF9DB2CE));
    p.drawText(QRectF(0, sloganTop, width(), sloganMetrics.height()), Qt::AlignHCenter | Qt::AlignTop, slogan());
    p.restore();
}

} // namespace kelvoran
