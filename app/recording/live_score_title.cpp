#include "recording/live_score_title.h"

#include <QFontMetricsF>
#include <QLabel>

#include <cmath>

#include "app_theme.h"
#include "recording/main_screen_state.h"
#include "ui/icon_button.h"

namespace kelvoran {

namespace {

constexpr int kGapNameScore = 16;
constexpr int kGapScoreClock = 24;
constexpr int kButtonSize = 44;
constexpr int kButtonPadding = 6;
constexpr int kClockPaddingH = 12;
constexpr int kClockPaddingV = 2;
constexpr quint32 kStoppedBlue = 0xFF5AA0E8;

QFont nameFont(double scale)
{
    return AppTheme::uiFont(15 * scale, QFont::DemiBold);
}

TextStyle scoreStyle(quint32 color, double scale)
{
    return AppTheme::numberStyle(argb(color), 38 * scale);
}

TextStyle clockStyle(double scale)
{
    return AppTheme::numberStyle(argb(colors::text), 28 * scale, 2 * scale);
}

// Scales go by steps: the clock's digits differ in width, and a scale that followed each of
// them would restyle the row at every tick.
constexpr double kScaleStep = 0.02;
constexpr double kSmallestScale = 0.1;

int buttonIconSize(double scale)
{
    return qMax(8, qRound(kButtonSize * scale));
}

// The play/pause button keeps its own padding around the icon, whatever the scale.
int buttonWidth(double scale)
{
    return buttonIconSize(scale) + 2 * kButtonPadding;
}

int clockPaddingH(double scale)
{
    return qRound(kClockPaddingH * scale);
}

// Room for a text: its advance, rounded up, and a pixel for the antialiased edge.
int textWidth(const QFont& font, const QString& text)
{
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text))) + 1;
}

} // namespace

LiveScoreTitle::LiveScoreTitle(MainScreenState& state, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , homeName_(new QLabel(this))
    , homeScore_(new QLabel(this))
    , clock_(new QLabel(this))
    , playPause_(new IconButton(QStringLiteral("play_circle_filled"), QString(), kStoppedBlue, kButtonSize, this))
    , awayScore_(new QLabel(this))
    , awayName_(new QLabel(this))
{
    setObjectName(QStringLiteral("LiveScoreTitle"));
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    clock_->setObjectName(QStringLiteral("matchClock"));
    clock_->setAlignment(Qt::AlignCenter);
    for (QLabel* label : {homeName_, homeScore_, awayScore_, awayName_})
        label->setAlignment(Qt::AlignCenter);
    playPause_->setObjectName(QStringLiteral("clockPlayPause"));
    playPause_->setFocusPolicy(Qt::NoFocus);
    connect(playPause_, &QToolButton::clicked, this, [this] { state_.toggleTimer(); });
    refresh();
}

void LiveScoreTitle::refresh()
{
    homeName_->setText(state_.homeTeamName());
    awayName_->setText(state_.awayTeamName());
    homeScore_->setText(QString::number(state_.homeScore));
    awayScore_->setText(QString::number(state_.awayScore));
    clock_->setText(state_.formatDuration(state_.matchDuration));
    homeName_->setAccessibleName(homeName_->text());
    awayName_->setAccessibleName(awayName_->text());
    homeScore_->setAccessibleName(homeName_->text() + QLatin1Char(' ') + homeScore_->text());
    awayScore_->setAccessibleName(awayName_->text() + QLatin1Char(' ') + awayScore_->text());
    clock_->setAccessibleName(clock_->text());
    running_ = state_.isClockRunning;
    // No tooltip on this button: the name is only for assistive tools.
    if (running_) {
        playPause_->setIconName(QStringLiteral("pause_circle_filled"), colors::amber);
        playPause_->setAccessibleName(QStringLiteral("Arr\u00eater le chronom\u00e8tre"));
    } else {
        playPause_->setIconName(QStringLiteral("play_circle_filled"), kStoppedBlue);
        playPause_->setAccessibleName(QStringLiteral("D\u00e9marrer le chronom\u00e8tre"));
    }
    fit();
}

int LiveScoreTitle::widthAtScale(double scale) const
{
    const QFont names = nameFont(scale);
    const QFont scores = scoreStyle(colors::homeGreen, scale).font;
    return textWidth(names, homeName_->text()) + textWidth(names, awayName_->text()) + textWidth(scores, homeScore_->text())
        + textWidth(scores, awayScore_->text()) + textWidth(clockStyle(scale).font, clock_->text()) + 2 * clockPaddingH(scale)
        + buttonWidth(scale) + 2 * (qRound(kGapNameScore * scale) + qRound(kGapScoreClock * scale));
}

double LiveScoreTitle::scaleFor(int width) const
{
    const int natural = widthAtScale(1.0);
    if (width <= 0 || natural <= width)
        return 1.0;
    // Sizes are whole pixels: the first step that fits, counted down from the proportional one.
    double scale = std::floor(double(width) / natural / kScaleStep) * kScaleStep;
    while (scale > kSmallestScale && widthAtScale(scale) > width)
        scale -= kScaleStep;
    return qMax(kSmallestScale, scale);
}

QSize LiveScoreTitle::sizeHint() const
{
    return {widthAtScale(1.0), buttonWidth(1.0)};
}

QSize LiveScoreTitle::minimumSizeHint() const
{
    return {0, 0};
}

void LiveScoreTitle::fit()
{
    // Measuring the texts is most of a refresh, which comes with every action and clock tick.
    const QString texts = homeName_->text() + QChar(0) + awayName_->text() + QChar(0) + homeScore_->text() + QChar(0)
        + awayScore_->text() + QChar(0) + clock_->text();
    if (styled_ && texts == fittedTexts_ && width() == fittedWidth_)
        return;
    fittedTexts_ = texts;
    fittedWidth_ = width();
    applyScale(scaleFor(width()));
    place();
}

void LiveScoreTitle::applyScale(double scale)
{
    // Style sheets are costly to apply and the clock refreshes every second.
    if (styled_ && qFuzzyCompare(scale, scale_))
        return;
    styled_ = true;
    scale_ = scale;
    const QString nameCss = QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(colors::secondaryText));
    for (QLabel* name : {homeName_, awayName_}) {
        name->setFont(nameFont(scale));
        name->setStyleSheet(nameCss);
    }
    homeScore_->setStyleSheet(scoreStyle(colors::homeGreen, scale).styleSheet() + QStringLiteral(" background: transparent;"));
    awayScore_->setStyleSheet(scoreStyle(colors::awayRed, scale).styleSheet() + QStringLiteral(" background: transparent;"));
    clock_->setStyleSheet(clockStyle(scale).styleSheet()
                          + QStringLiteral(" background-color: %1; border-radius: %2px; padding: %3px %4px;")
                                .arg(AppTheme::cssColor(colors::field))
                                .arg(qRound(10 * scale))
                                .arg(qRound(kClockPaddingV * scale))
                                .arg(clockPaddingH(scale)));
    const int buttonIcon = buttonIconSize(scale);
    playPause_->setIconSize(QSize(buttonIcon, buttonIcon));
}

void LiveScoreTitle::place()
{
    // Each part gets the width its text takes at this scale, side by side from the start of the
    // bar: nothing is squeezed, so no part is ever cut.
    const double scale = scale_;
    const QFont names = nameFont(scale);
    const QFont scores = scoreStyle(colors::homeGreen, scale).font;
    const int nameGap = qRound(kGapNameScore * scale);
    const int clockGap = qRound(kGapScoreClock * scale);
    const struct {
        QWidget* widget;
        int width;
        int gapAfter;
    } row[] = {
        {homeName_, textWidth(names, homeName_->text()), nameGap},
        {homeScore_, textWidth(scores, homeScore_->text()), clockGap},
        {clock_, textWidth(clockStyle(scale).font, clock_->text()) + 2 * clockPaddingH(scale), 0},
        {playPause_, buttonWidth(scale), clockGap},
        {awayScore_, textWidth(scores, awayScore_->text()), nameGap},
        {awayName_, textWidth(names, awayName_->text()), 0},
    };
    int x = 0;
    for (const auto& part : row) {
        const int h = qMin(height(), part.widget == playPause_ ? buttonWidth(scale) : part.widget->sizeHint().height());
        part.widget->setGeometry(x, (height() - h) / 2, part.width, h);
        x += part.width + part.gapAfter;
    }
}

void LiveScoreTitle::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fit();
    // A change of height alone moves the parts to the new middle.
    place();
}

} // namespace kelvoran
