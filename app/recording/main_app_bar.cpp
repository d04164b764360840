/*
 * Lays out one bar for two modes: a centred page title before the match, and the live score title
 * once it has started. The constructor creates every action button once and registers it through
 * addAction(); refresh() then decides from the state and the window width which ones show and how
 * wide they may be. In live mode it estimates the room left for the title and drops the text of
 * the two labelled buttons when the title would get too small. The owner has to call refresh()
 * after a change of state or width, as nothing here listens for one.
 */
#include "recording/main_app_bar.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app_theme.h"
#include "recording/clock_rules.h"
#include "recording/live_score_title.h"
#include "recording/main_screen_state.h"
#include "ui/button_styles.h"
#include "ui/icon_button.h"
#include "ui/icon_label.h"
#include "ui/material_icons.h"

namespace kelvoran {

namespace {

constexpr int kBarHeight = 64;
constexpr int kButtonIcon = 20;
constexpr int kButtonPaddingX = 18;
// What a labelled button adds around its text: the room before it and the icon's gap.
constexpr int kLabelledGap = 6;
constexpr int kIconTextGap = 4;
// The icon with its padding on both sides: 20 + 2 * 18 = 56 px.
constexpr int iconOnlyWidth = kButtonIcon + 2 * kButtonPaddingX;
const QString endMatchText = QStringLiteral("Fin de match");

// A labelled bar button, or its icon alone with the label as its tooltip.
void showLabel(QPushButton* button, const QString& label, bool iconOnly, const QString& labelledTip)
{
    // Text and tooltip are written only when they differ, because refresh() can run often and
    // setting a button's text triggers a new layout.
    const QString text = iconOnly ? QString() : label;
    if (button->text() != text)
        button->setText(text);
    // With the text hidden, the tooltip is where the label can still be read. An empty label has
    // nothing to show, so the usual tooltip stays.
    const QString tip = iconOnly && !label.isEmpty() ? label : labelledTip;
    if (button->toolTip() != tip)
        button->setToolTip(tip);
}

// Both labelled buttons come from here and so share one font and padding, which the width estimate
// in refresh() relies on.
QPushButton* barButton(const QString& text, const QString& iconName, quint32 background, quint32 foreground, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setIcon(icons::icon(iconName, argb(foreground), kButtonIcon));
    button->setIconSize(QSize(kButtonIcon, kButtonIcon));
    button->setFont(AppTheme::uiFont(14, QFont::Bold));
    button->setStyleSheet(buttonStyles::filled(background, foreground, {.radius = 10, .paddingX = kButtonPaddingX}));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    button->setAccessibleName(text);
    return button;
}

} // namespace

// The order in which widgets are added is their order from left to right, so the spacer and titles
// go in before the actions. Both titles exist from the start and refresh() shows one of them.
MainAppBar::MainAppBar(MainScreenState& state, QWidget* parent)
    : QFrame(parent), state_(state), layout_(new QHBoxLayout(this)), leadingSpacer_(new QWidget(this))
{
    setObjectName(QStringLiteral("MainAppBar"));
    setStyleSheet(QStringLiteral("#MainAppBar { background-color: %1; }").arg(AppTheme::cssColor(colors::background)));
    setFixedHeight(kBarHeight);
    layout_->setContentsMargins(16, 0, 8, 0);
    layout_->setSpacing(2);

    // Idle title: the handball icon and the product name, then the page name.
    idleTitle_ = new QWidget(this);
    auto* idleLayout = new QHBoxLayout(idleTitle_);
    idleLayout->setContentsMargins(0, 0, 0, 0);
    idleLayout->setSpacing(10);
    auto* ball = new IconLabel(QStringLiteral("sports_handball"), colors::amber, 22, idleTitle_);
    auto* name = new QLabel(idleTitle_);
    name->setTextFormat(Qt::RichText);
    name->setText(QStringLiteral("<span style=\"font-size: 20px; font-weight: 700; color: #F2F5FA;\">Kelv</span>"
                                 "<span style=\"font-size: 20px; font-weight: 700; color: #FFC107;\">oran</span>"
                                 "<span style=\"font-size: 15px; font-weight: 400; color: #9DB2CE;\">"
                                 "&nbsp;&nbsp;&nbsp;\u00b7&nbsp;&nbsp;&nbsp;Configuration</span>"));
    // The label's text is markup, so assistive tools get the plain wording instead.
    name->setAccessibleName(QStringLiteral("Kelvoran   \u00b7   Configuration"));
    name->setStyleSheet(QStringLiteral("background: transparent;"));
    idleLayout->addWidget(ball);
    idleLayout->addWidget(name);

    liveTitle_ = new LiveScoreTitle(state, this);

    // Empty room on the left that refresh() sizes to balance the actions on the right while the
    // idle title shows.
    layout_->addWidget(leadingSpacer_);
    layout_->addStretch(1);
    layout_->addWidget(idleTitle_);
    // Against the two side stretches of 1, a factor of 1000 gives the live title nearly all the
    // spare width. While it is hidden it takes no part, and the equal side stretches centre the
    // idle title.
    layout_->addWidget(liveTitle_, 1000);
    layout_->addStretch(1);

    const quint32 iconColor = colors::text;
    auto icon = [this, iconColor](const QString& iconName, const QString& tip) {
        return new IconButton(iconName, tip, iconColor, 24, this);
    };
    auto* about = icon(QStringLiteral("info_outline"), QStringLiteral("\u00c0 propos"));
    connect(about, &QToolButton::clicked, this, [this] { state_.showAbout(); });
    addAction(AppBarAction::About, about);
    auto* clear = icon(QStringLiteral("cleaning_services"), QStringLiteral("Tout effacer"));
    connect(clear, &QToolButton::clicked, this, [this] { state_.confirmClearTeamsAndRoster(); });
    addAction(AppBarAction::ClearAll, clear);
    auto* home = icon(QStringLiteral("home"), QStringLiteral("Retour \u00e0 l'accueil"));
    connect(home, &QToolButton::clicked, this, [this] { state_.confirmReturnHome(); });
    addAction(AppBarAction::ReturnHome, home);
    auto* save = icon(QStringLiteral("save"), QStringLiteral("Sauvegarder dans Mes matchs"));
    connect(save, &QToolButton::clicked, this, [this] { state_.saveCurrentMatchToLibrary(false); });
    addAction(AppBarAction::SaveToLibrary, save);
    auto* video = icon(QStringLiteral("video_settings"), QStringLiteral("Associer / changer la vid\u00e9o"));
    connect(video, &QToolButton::clicked, this, [this] { state_.showAssociateVideoDialog(); });
    addAction(AppBarAction::AssociateVideo, video);
    auto* analysis = icon(QStringLiteral("movie"), QStringLiteral("Analyse vid\u00e9o"));
    connect(analysis, &QToolButton::clicked, this, [this] { state_.openAnalysis(); });
    addAction(AppBarAction::VideoAnalysis, analysis);
    auto* csv = icon(QStringLiteral("download"), QStringLiteral("Exporter en CSV"));
    connect(csv, &QToolButton::clicked, this, [this] { state_.exportToCSV(); });
    addAction(AppBarAction::ExportCsv, csv);
    auto* pdf = icon(QStringLiteral("picture_as_pdf"), QStringLiteral("Exporter le rapport en PDF"));
    connect(pdf, &QToolButton::clicked, this, [this] { state_.exportToPdf(); });
    addAction(AppBarAction::ExportPdf, pdf);
    auto* recap = icon(QStringLiteral("speaker_notes"),
                       QStringLiteral("Topo de la p\u00e9riode (buts encaiss\u00e9s + pertes de balle)"));
    connect(recap, &QToolButton::clicked, this, [this] { state_.playHalfTimeRecap(); });
    addAction(AppBarAction::PeriodRecap, recap);
    // Created without text, so its accessible name is empty until refresh() sets one from the
    // period label or the tooltip.
    periodBreak_ = barButton(QString(), QStringLiteral("access_time"), colors::amber, colors::background, this);
    periodBreak_->setToolTip(QStringLiteral("Fin de p\u00e9riode"));
    connect(periodBreak_, &QPushButton::clicked, this, [this] { state_.triggerHalfTime(); });
    addAction(AppBarAction::PeriodBreak, periodBreak_);
    auto* end = barButton(endMatchText, QStringLiteral("flag"), colors::awayRed, 0xFFFFFFFF, this);
    connect(end, &QPushButton::clicked, this, [this] { state_.endMatch(); });
    addAction(AppBarAction::EndMatch, end);
}

// Registers a button under its action and appends it to the bar. Calls therefore fix the order on
// screen, and an action has to be registered here before refresh() can look it up.
void MainAppBar::addAction(AppBarAction action, QWidget* widget)
{
    widget->setObjectName(QStringLiteral("appBarAction%1").arg(static_cast<int>(action)));
    actions_.insert(action, widget);
    // Sets the two labelled buttons a little apart from their neighbours.
    if (action == AppBarAction::PeriodBreak || action == AppBarAction::EndMatch)
        layout_->addSpacing(6);
    layout_->addWidget(widget);
}

// Brings the bar in line with the state. The width is passed in rather than read from the widget,
// and it drives both the choice of actions and the room for the title.
void MainAppBar::refresh(int windowWidth)
{
    const bool live = state_.isMatchStarted;
    const int breaksSoFar = state_.periodBreaksSoFar();
    shown_ = visibleAppBarActions({.matchStarted = live,
                                   .windowWidth = windowWidth,
                                   .videoSeekAvailable = state_.videoSeekAvailable(),
                                   .periodBreaksSoFar = breaksSoFar,
                                   .periodsCount = state_.periodsCount});
    // Buttons are hidden, not removed, so their order and connections survive a change of mode.
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it)
        it.value()->setVisible(shown_.contains(it.key()));
    const QString breakLabel = periodBreakLabel(state_.periodsCount, breaksSoFar);
    // Named by its tooltip until the clock gives it a label.
    periodBreak_->setAccessibleName(breakLabel.isEmpty() ? periodBreak_->toolTip() : breakLabel);
    // The cast holds because the constructor registers a QPushButton for this action.
    auto* end = static_cast<QPushButton*>(actions_.value(AppBarAction::EndMatch));

    idleTitle_->setVisible(!live);
    liveTitle_->setVisible(live);
    if (live) {
        // The live title starts at the left, so no balancing room is wanted.
        leadingSpacer_->setFixedWidth(0);
        // Has to come before scaleFor() below, which measures the texts the title holds at that
        // moment.
        liveTitle_->refresh();
        // The title takes the room the actions leave. Where it would fall below a readable
        // size, the two labelled buttons show their icon alone (their text as a tooltip).
        const QMargins margins = layout_->contentsMargins();
        int used = margins.left() + margins.right();
        for (const AppBarAction action : shown_) {
            used += layout_->spacing();
            if (action == AppBarAction::PeriodBreak || action == AppBarAction::EndMatch) {
                const QString label = action == AppBarAction::EndMatch ? endMatchText : breakLabel;
                // The labelled width is worked out from the text, not asked of the button, which
                // may be showing its icon alone right now. A label 80 px wide counts as 6 + 56 +
                // 80 + 4 = 146 px. The room is thus the same in both forms and does not shift when
                // the labels go.
                used += kLabelledGap + iconOnlyWidth + QFontMetrics(periodBreak_->font()).horizontalAdvance(label) + kIconTextGap;
            } else {
                used += actions_.value(action)->sizeHint().width();
            }
        }
        // With a window of 1000 px and 700 px used, 300 px remain; a title 600 px wide at full
        // size would be drawn at about half scale, under the readable 0.6, so the labels are
        // dropped.
        const int room = windowWidth - used;
        // A margin on the way back, so that the clock's changing digits do not toggle the labels.
        const double needed = LiveScoreTitle::readableScale + (end->text().isEmpty() ? 0.04 : 0.0);
        // The test for no room comes first because scaleFor() answers 1.0 for a width of zero or
        // less, which would pass as a perfect fit. A scale of 0.62 keeps whichever form is
        // showing: it is enough to keep the labels, but short of the 0.64 needed to bring them
        // back.
        const bool iconsOnly = room <= 0 || liveTitle_->scaleFor(room) < needed;
        showLabel(periodBreak_, breakLabel, iconsOnly, QStringLiteral("Fin de p\u00e9riode"));
        showLabel(end, endMatchText, iconsOnly, QString());
    } else {
        // The labels return before the widths are summed below, since a size hint depends on the
        // text the button holds.
        showLabel(periodBreak_, breakLabel, false, QStringLiteral("Fin de p\u00e9riode"));
        showLabel(end, endMatchText, false, QString());
        // The idle title is centred on the whole bar, not on the room the actions leave.
        int actionsWidth = 0;
        for (const AppBarAction action : shown_)
            actionsWidth += actions_.value(action)->sizeHint().width() + layout_->spacing();
        // As wide as the shown actions with their spacing, so that the title between them has
        // similar room taken on either side.
        leadingSpacer_->setFixedWidth(actionsWidth);
    }
}

} // namespace kelvoran
