#include "recording/live_score_title.h"

#include <QFontMetrics>

#include <cmath>
#include <QHBoxLayout>
#include <QLabel>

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

QWidget* gap(QWidget* parent)
{
    auto* spacer = new QWidget(parent);
    spacer->setAttribute(Qt::WA_TransparentForMouseEvents);
    return spacer;
}

} // namespace

LiveScoreTitle::LiveScoreTitle(MainScreenState& state, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , layout_(new QHBoxLayout(this))
    , homeName_(new QLabel(this))
    , homeScore_(new QLabel(this))
    , clock_(new QLabel(this))
    , playPause_(new IconButton(QStringLiteral("play_circle_filled"), QString(), kStoppedBlue, kButtonSize, this))
    , awayScore_(new QLabel(this))
    , awayName_(new QLabel(this))
{
    setObjectName(QStringLiteral("LiveScoreTitle"));
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    clock_->setObjectName(QStringLiteral("matchClock"));
    clock_->setAlignment(Qt::AlignCenter);
    playPause_->setObjectName(QStringLiteral("clockPlayPause"));
    playPause_->setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < 4; ++i)
        gaps_.append(gap(this));
    layout_->addWidget(homeName_);
    layout_->addWidget(gaps_[0]);
    layout_->addWidget(homeScore_);
    layout_->addWidget(gaps_[1]);
    layout_->addWidget(clock_, 0, Qt::AlignVCenter);
    layout_->addWidget(playPause_);
    layout_->addWidget(gaps_[2]);
    layout_->addWidget(awayScore_);
    layout_->addWidget(gaps_[3]);
    layout_->addWidget(awayName_);
    layout_->addStretch(1);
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
    const QFontMetricsF names(nameFont(scale));
    const QFontMetricsF scores(scoreStyle(colors::homeGreen, scale).font);
    const QFontMetricsF clock(clockStyle(scale).font);
    const double width = names.horizontalAdvance(homeName_->text()) + names.horizontalAdvance(awayName_->text())
        + scores.horizontalAdvance(homeScore_->text()) + scores.horizontalAdvance(awayScore_->text())
        + clock.horizontalAdvance(clock_->text()) + 2 * kClockPaddingH * scale
        + (kButtonSize + 2 * kButtonPadding) * scale + 2 * (kGapNameScore + kGapScoreClock) * scale;
    return static_cast<int>(std::ceil(width)) + 4;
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
    const int natural = widthAtScale(1.0);
    const double available = width();
    const double scale = available <= 0 || natural <= available ? 1.0 : qMax(0.2, available / natural);
    applyScale(scale);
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
                                .arg(qRound(kClockPaddingH * scale)));
    const int buttonIcon = qMax(8, qRound(kButtonSize * scale));
    playPause_->setIconSize(QSize(buttonIcon, buttonIcon));
    gaps_[0]->setFixedWidth(qRound(kGapNameScore * scale));
    gaps_[1]->setFixedWidth(qRound(kGapScoreClock * scale));
    gaps_[2]->setFixedWidth(qRound(kGapScoreClock * scale));
    gaps_[3]->setFixedWidth(qRound(kGapNameScore * scale));
}

void LiveScoreTitle::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fit();
}

} // namespace kelvoran
