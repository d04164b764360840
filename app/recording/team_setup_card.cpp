/*
 * Builds the setup card of one side, with two text fields bound to the state, two add buttons and
 * a scrolling roster of chips. Adding and removing numbers goes through the state, and the chips
 * follow at the next refresh() that finds the lists changed. The roster's scroll offset also lives
 * in the state: the scroll bar writes each move there, and refresh() hands it back to the bar
 * after rebuilding the chips. The state must therefore outlive the card.
 */
#include "recording/team_setup_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app_theme.h"
#include "recording/main_screen_state.h"
#include "recording/roster_chip.h"
#include "ui/bind_text_field.h"
#include "ui/transparent_scroll.h"
#include "ui/wrap_layout.h"
#include "ui/material_icons.h"

namespace kelvoran {

namespace {

QToolButton* captionedButton(const QString& iconName, quint32 color, const QString& tooltip, const QString& caption,
                             QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(icons::icon(iconName, argb(color), 28));
    button->setIconSize(QSize(28, 28));
    button->setText(caption);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setCursor(Qt::PointingHandCursor);
    // Reachable with Tab but not focused by a click, so clicking leaves the focus in the number
    // field until add() decides to release it.
    button->setFocusPolicy(Qt::TabFocus);
    button->setFont(AppTheme::uiFont(12, QFont::DemiBold));
    button->setAutoRaise(true);
    button->setStyleSheet(QStringLiteral("QToolButton { color: %1; background: transparent; border: none; border-radius: 10px;"
                                         " padding: 4px 10px; }"
                                         "QToolButton:hover { background-color: rgba(255,255,255,20); }"
                                         "QToolButton:focus { background-color: rgba(255,255,255,28); }")
                              .arg(AppTheme::cssColor(colors::secondaryText)));
    return button;
}

} // namespace

// Members are initialised in the order the class declares them, so chips_ must stay declared
// before chipLayout_, which is built on it. The two add buttons get their values in the body.
TeamSetupCard::TeamSetupCard(MainScreenState& state, bool isHome, QWidget* parent)
    : QFrame(parent)
    , state_(state)
    , isHome_(isHome)
    , name_(new QLineEdit(this))
    , number_(new QLineEdit(this))
    , rosterArea_(new QScrollArea(this))
    , chips_(new QWidget())
    , chipLayout_(new WrapLayout(chips_, 6, 6))
{
    const quint32 sideColor = isHome ? colors::homeGreen : colors::awayRed;
    setObjectName(isHome ? QStringLiteral("homeSetupCard") : QStringLiteral("awaySetupCard"));
    // The selector is made from the object name, so the name has to be set first. It also limits
    // the background to the card itself.
    setStyleSheet(QStringLiteral("#%1 { background-color: %2; border-radius: 16px; }")
                      .arg(objectName(), AppTheme::cssColor(colors::card)));
    setFixedHeight(380);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);

    const QString hint = isHome ? QStringLiteral("NOM DE MON \u00c9QUIPE") : QStringLiteral("NOM DE L'ADVERSAIRE");
    name_->setPlaceholderText(hint);
    name_->setAccessibleName(hint);
    name_->setAlignment(Qt::AlignCenter);
    name_->setFont(AppTheme::uiFont(17, QFont::Bold));
    name_->setStyleSheet(QStringLiteral("QLineEdit { color: %1; }").arg(AppTheme::cssColor(sideColor)));
    // Every change of a name shows at once wherever the display name is used.
    bindTextField(name_, isHome ? state.homeNameField : state.awayNameField, [this] { state_.rebuild(); });
    layout->addWidget(name_);

    const QString numberLabel = QStringLiteral("N\u00b0");
    auto* label = new QLabel(numberLabel, this);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(AppTheme::uiFont(11, QFont::DemiBold));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(colors::secondaryText)));
    label->setBuddy(number_);
    number_->setAccessibleName(numberLabel);
    number_->setAlignment(Qt::AlignCenter);
    number_->setFont(AppTheme::uiFont(16, QFont::DemiBold));
    number_->setMaximumWidth(140);
    // Bound without a callback, unlike the name: typing a number does not call rebuild().
    bindTextField(number_, isHome ? state.homeNumberField : state.awayNumberField);
    layout->addWidget(label);
    layout->addWidget(number_, 0, Qt::AlignHCenter);

    addPlayer_ = captionedButton(QStringLiteral("person_add"), sideColor, QStringLiteral("Ajouter Joueur"),
                                 QStringLiteral("Jou"), this);
    addGoalie_ = captionedButton(QStringLiteral("shield"), colors::amber, QStringLiteral("Ajouter Gardien"),
                                 QStringLiteral("GB"), this);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(addPlayer_);
    buttons->addWidget(addGoalie_);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(addPlayer_, &QToolButton::clicked, this, [this] { add(false); });
    connect(addGoalie_, &QToolButton::clicked, this, [this] { add(true); });

    chips_->setObjectName(QStringLiteral("rosterChips"));
    chips_->setStyleSheet(QStringLiteral("#rosterChips { background: transparent; }"));
    // Passes ownership of the parentless chips_ to the scroll area.
    rosterArea_->setWidget(chips_);
    makeTransparentScroll(rosterArea_, isHome ? QStringLiteral("Effectif de mon \u00e9quipe") : QStringLiteral("Effectif de l'adversaire"));
    // A bar that is always there keeps the viewport's width constant, so chips do not wrap
    // differently once the roster outgrows the card.
    rosterArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The reference names a member of the state, not a local, so the handler can go on using it
    // after the constructor returns.
    ScrollPosition& scroll = isHome ? state.homeRosterScroll : state.awayRosterScroll;
    connect(rosterArea_->verticalScrollBar(), &QScrollBar::valueChanged, this, [&scroll](int value) { scroll.offset = value; });
    // The card's height is fixed, and the stretch gives the roster whatever the rows above leave.
    layout->addWidget(rosterArea_, 1);

    refresh();
}

// When the state refuses the number, the field keeps the focus so that it can be corrected. After
// a success the focus leaves the field and the callback decides where it goes.
void TeamSetupCard::add(bool asGoalie)
{
    if (state_.addPlayerToRoster(isHome_, asGoalie)) {
        number_->clearFocus();
        // The callback is optional, and calling an empty std::function would throw.
        if (giveFocusAway_)
            giveFocusAway_();
    }
}

void TeamSetupCard::refresh()
{
    const QList<int>& roster = isHome_ ? state_.homeRoster : state_.awayRoster;
    const QList<int>& goalies = isHome_ ? state_.homeGoalies : state_.awayGoalies;
    // Goalkeepers are compared too, since they alter how a chip is drawn: with a roster of 4 and
    // 16, making 16 a goalkeeper leaves the roster equal but needs a new chip. The flag lets the
    // first call through even when both lists are empty.
    if (chipsBuilt_ && roster == shownRoster_ && goalies == shownGoalies_)
        return;
    chipsBuilt_ = true;
    shownRoster_ = roster;
    shownGoalies_ = goalies;
    while (QLayoutItem* item = chipLayout_->takeAt(0)) {
        // Chips are destroyed at once, not with deleteLater(), which relies on the queued
        // connection below: a chip's request is handled after its own signal has returned.
        delete item->widget();
        delete item;
    }
    for (const int number : roster) {
        auto* chip = new RosterChip(number, goalies.contains(number), chips_);
        chipLayout_->addWidget(chip);
        connect(chip, &RosterChip::deleteRequested, this, [this](int n) { state_.removeFromRoster(isHome_, n); },
                Qt::QueuedConnection);
    }
    // Makes the layout drop cached geometry that belonged to the old chips.
    chipLayout_->invalidate();
    const int offset = (isHome_ ? state_.homeRosterScroll : state_.awayRosterScroll).offset;
    // Qt limits the value to the bar's current range, and a change made here reaches the same
    // offset again through valueChanged.
    rosterArea_->verticalScrollBar()->setValue(offset);
}

} // namespace kelvoran
