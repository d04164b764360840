/*
 * Builds one side's scrolling column once, in the constructor, and afterwards changes it only
 * through refresh(). Clicks are passed on to state_, with isHome_ naming the side where it
 * matters, so the panel itself alters no match data. refresh() sets name and score on each call,
 * but compares the goalkeepers and the custom actions with copies of what was last shown before
 * touching their widgets. Goalkeeper chips are then thrown away and rebuilt as a block, while
 * custom rows are matched one by one so that unchanged ones survive.
 */
#include "recording/team_panel.h"

#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "app_theme.h"
#include "match/action_keys.h"
#include "recording/main_screen_state.h"
#include "recording/stat_button.h"
#include "ui/choice_button.h"
#include "ui/button_styles.h"
#include "ui/elided_label.h"
#include "ui/icon_button.h"
#include "ui/material_icons.h"
#include "ui/transparent_scroll.h"
#include "ui/wrap_layout.h"

namespace kelvoran {

namespace {

// Opaque ARGB, passed to buttonStyles::outlined() for the buttons that outlinedButton() makes.
constexpr quint32 border = 0xFF19376D;
constexpr int sideMargin = 12;

// The team's name and score on its colour at 15 %, with a 4 px bar of the colour on the left.
class HeaderCard : public QWidget {
public:
    HeaderCard(const QColor& color, QWidget* parent) : QWidget(parent), color_(color) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 12, 12);
        // The clip rounds both fills below; without it the bar on the left would show square
        // corners.
        painter.setClipPath(shape);
        // Works on a copy, because the bar still needs color_ at full strength.
        QColor fill = color_;
        fill.setAlphaF(0.15F);
        painter.fillRect(rect(), fill);
        painter.fillRect(QRect(0, 0, 4, height()), color_);
    }

private:
    QColor color_;
};

// Empties a layout from the front until takeAt() returns null, so an empty layout is fine. Spacers
// have no widget and lose just their item. Widgets inside a nested layout would not be reached, so
// what is to be cleared must be added to the layout directly.
void clearLayout(QVBoxLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // A button of the old content may be the one whose click led here.
            widget->hide();
            // Destruction waits for the event loop; being hidden already, the widget is not seen
            // beside its replacement meanwhile.
            widget->deleteLater();
        }
        // An item taken out belongs to the caller, and deleting it does not delete its widget.
        delete item;
    }
}

} // namespace

// The state is kept by reference and must outlive the panel. Sections appear on screen in the
// order they are added here.
TeamPanel::TeamPanel(MainScreenState& state, bool isHome, QWidget* parent)
    : QWidget(parent), state_(state), isHome_(isHome)
{
    setObjectName(isHome ? QStringLiteral("HomeTeamPanel") : QStringLiteral("AwayTeamPanel"));
    const QColor teamColor = argb(isHome ? colors::homeGreen : colors::awayRed);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    makeTransparentScroll(scroll, isHome ? QStringLiteral("Actions de mon \u00e9quipe") : QStringLiteral("Actions de l'adversaire"));
    outer->addWidget(scroll);

    auto* column = new QWidget();
    column->setObjectName(QStringLiteral("TeamPanelColumn"));
    // The id selector keeps the rule on this widget; a bare declaration would cascade to its
    // children too.
    column->setStyleSheet(QStringLiteral("#TeamPanelColumn { background: transparent; }"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(sideMargin, 0, sideMargin, 0);
    layout->setSpacing(0);
    // Hands the parentless column over to the scroll area. Its layout has to be installed before
    // this call, as it is here.
    scroll->setWidget(column);

    layout->addSpacing(16);

    auto* header = new HeaderCard(teamColor, column);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 12, 14, 12);
    headerRow->setSpacing(8);
    name_ = new ElidedLabel(QString(), header);
    name_->setFont(AppTheme::uiFont(18, QFont::Bold));
    name_->setColor(teamColor);
    score_ = new QLabel(header);
    const TextStyle numbers = AppTheme::numberStyle(teamColor, 26);
    score_->setFont(numbers.font);
    score_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(teamColor.name()));
    // The name takes all spare width and the score keeps its own, so a growing score narrows the
    // name.
    headerRow->addWidget(name_, 1);
    headerRow->addWidget(score_, 0);
    layout->addWidget(header);

    layout->addSpacing(8);
    auto* teamButtons = new QHBoxLayout();
    teamButtons->setSpacing(8);
    QPushButton* timeOut = outlinedButton(QStringLiteral("Temps mort"), QStringLiteral("timer"), 16, colors::text);
    QPushButton* summary = outlinedButton(QStringLiteral("Bilan"), QStringLiteral("bar_chart"), 16, colors::text);
    teamButtons->addWidget(timeOut, 1);
    teamButtons->addWidget(summary, 1);
    layout->addLayout(teamButtons);
    connect(timeOut, &QPushButton::clicked, this, [this] { state_.triggerTimeOut(isHome_); });
    connect(summary, &QPushButton::clicked, this, [this] { state_.showPlayerStats(isHome_); });

    layout->addWidget(sectionLabel(QStringLiteral("ATTAQUE")));
    for (const QString& key : {keys::goal, keys::missedShot, keys::turnover}) {
        layout->addSpacing(8);
        layout->addWidget(buildStatButton(key));
    }

    layout->addWidget(sectionLabel(QStringLiteral("D\u00c9FENSE / GARDIEN")));
    // A fixed place in the column for the chips, so they can be swapped without disturbing their
    // neighbours. It stays empty, and takes no height, with fewer than two goalkeepers.
    goalieHolder_ = new QVBoxLayout();
    goalieHolder_->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(goalieHolder_);
    for (const QString& key : {keys::save, keys::interception}) {
        layout->addSpacing(8);
        layout->addWidget(buildStatButton(key));
    }

    layout->addWidget(sectionLabel(QStringLiteral("DISCIPLINE")));
    layout->addSpacing(8);
    layout->addWidget(buildStatButton(keys::foul));

    // Heading and rows share one widget so that both vanish together when there are no custom
    // actions; syncCustomRows() decides that.
    customSection_ = new QWidget(column);
    auto* section = new QVBoxLayout(customSection_);
    section->setContentsMargins(0, 0, 0, 0);
    section->setSpacing(0);
    section->addWidget(sectionLabel(QStringLiteral("PERSONNALIS\u00c9")));
    // Holds the custom rows and nothing else: syncCustomRows() uses a row's index in customRows_
    // as its position in this layout, so a spacer or heading added here would shift the rows.
    customRowsLayout_ = new QVBoxLayout();
    customRowsLayout_->setContentsMargins(0, 8, 0, 0);
    customRowsLayout_->setSpacing(8);
    section->addLayout(customRowsLayout_);
    customSection_->hide();
    layout->addWidget(customSection_);

    layout->addSpacing(12);
    auto* actionsRow = new QHBoxLayout();
    actionsRow->setSpacing(0);
    QPushButton* addAction = outlinedButton(QStringLiteral("Ajouter une action"), QStringLiteral("add"), 18, colors::secondaryText);
    connect(addAction, &QPushButton::clicked, this, [this] { state_.showAddCustomActionDialog(); });
    actionsRow->addWidget(addAction, 1);
    auto makeIconButton = [this](const QString& iconName, const QString& tooltip) {
        auto* button = new QToolButton(this);
        button->setIcon(icons::icon(iconName, argb(colors::secondaryText), 18));
        button->setIconSize(QSize(18, 18));
        button->setToolTip(tooltip);
        // The button has an icon and no text, so the tooltip also serves as its name for screen
        // readers.
        button->setAccessibleName(tooltip);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setFixedSize(40, 40);
        return button;
    };
    // Kept as a member because refresh() hides it while there is nothing to export; the import
    // button stays visible and needs no later access.
    exportButton_ = makeIconButton(QStringLiteral("share"), QStringLiteral("Exporter mes actions personnalis\u00e9es"));
    QToolButton* importButton = makeIconButton(QStringLiteral("download"), QStringLiteral("Importer des actions personnalis\u00e9es"));
    connect(exportButton_, &QToolButton::clicked, this, [this] { state_.exportCustomActions(); });
    connect(importButton, &QToolButton::clicked, this, [this] { state_.importCustomActions(); });
    actionsRow->addSpacing(6);
    actionsRow->addWidget(exportButton_);
    actionsRow->addWidget(importButton);
    layout->addLayout(actionsRow);

    layout->addSpacing(16);
    QPushButton* addPlayer = outlinedButton(QStringLiteral("Ajouter un joueur"), QStringLiteral("person_add"), 16, colors::secondaryText);
    addPlayer->setMinimumHeight(40);
    connect(addPlayer, &QPushButton::clicked, this, [this] { state_.showAddPlayerDialog(isHome_); });
    layout->addWidget(addPlayer);
    layout->addSpacing(16);
    // Takes up spare height at the bottom, so the sections above stay packed at the top.
    layout->addStretch(1);

    // Must come last: it fills labels and layouts that the lines above create.
    refresh();
}

void TeamPanel::refresh()
{
    name_->setText(isHome_ ? state_.homeTeamName() : state_.awayTeamName());
    score_->setText(QString::number(isHome_ ? state_.homeScore : state_.awayScore));

    // The chips are rebuilt only when what they show changed, so a refresh on every clock tick
    // costs nothing.
    QList<int> goalies = isHome_ ? state_.homeGoalies : state_.awayGoalies;
    // Sorts the local copy, leaving the state's order alone. A mere change of order then causes no
    // rebuild: 16, 1 and 1, 16 both compare as 1, 16.
    std::sort(goalies.begin(), goalies.end());
    // Compared separately from the list, since the goalkeeper on court can change while the list
    // stays the same.
    const std::optional<int> effective = state_.effectiveGoalieOnNet(isHome_);
    if (!builtOnce_ || goalies != shownGoalies_ || effective != shownGoalie_) {
        clearLayout(goalieHolder_);
        // The old selector is now waiting for deletion, so the pointer must not keep it.
        goalieSelector_ = nullptr;
        // With no goalkeeper or a single one there is no choice to offer. For 1 and 16 two chips
        // are built; for 16 alone the holder stays empty.
        if (goalies.size() >= 2) {
            goalieSelector_ = buildGoalieOnNetSelector();
            goalieHolder_->addSpacing(4);
            goalieHolder_->addWidget(goalieSelector_);
        }
        shownGoalies_ = goalies;
        shownGoalie_ = effective;
    }

    // Unchanged, the list still shares its data with the copy shown: comparing costs nothing.
    if (!builtOnce_ || state_.customActions != shownCustomActions_) {
        syncCustomRows();
        shownCustomActions_ = state_.customActions;
    }
    exportButton_->setVisible(!state_.customActions.isEmpty());
    // Set after both tests have read it. On the first call an empty state equals the empty copies,
    // and this flag alone makes both blocks run.
    builtOnce_ = true;
}

// Matches the new action list against the existing rows by id. With rows A, B, C and new actions
// A, C, D, the widgets of A and C are kept (old indexes 0 and 2, rising), B is removed, and D is
// built and inserted at 2. With C, A the indexes run 2, 0, so the layout is emptied and refilled
// in the new order.
void TeamPanel::syncCustomRows()
{
    // Keeps a list of indexes per id, so that if an id occurs twice each old row is still handed
    // out once, in its old order.
    QHash<QString, QList<qsizetype>> byId;
    for (qsizetype i = 0; i < qsizetype(customRows_.size()); ++i)
        byId[customRows_[std::size_t(i)].action.id].append(i);
    std::vector<CustomRow> rows;
    rows.reserve(std::size_t(state_.customActions.size()));
    // Adding, deleting and importing keep the order of the rows that stay: then only the rows
    // that came or went touch the layout, and nothing else is laid out again.
    bool keptInOrder = true;
    qsizetype lastKept = -1;
    for (const CustomActionMeta& action : state_.customActions) {
        QWidget* widget = nullptr;
        auto found = byId.find(action.id);
        if (found != byId.end() && !found->isEmpty()) {
            const qsizetype index = found->takeFirst();
            CustomRow& old = customRows_[std::size_t(index)];
            // The same id with other content does not count as a match: the old widget stays in
            // its row to be dropped below, and a fresh one is built.
            if (old.action == action) {
                // Nulling the old pointer marks the widget as taken over, so the removal loop
                // below passes it by.
                widget = std::exchange(old.widget, nullptr);
                keptInOrder = keptInOrder && index > lastKept;
                lastKept = index;
            }
        }
        // A null widget here means that the row has yet to be built.
        rows.push_back({action, widget});
    }
    for (CustomRow& gone : customRows_) {
        if (gone.widget) {
            customRowsLayout_->removeWidget(gone.widget);
            // A button of the old row may be the one whose click led here.
            gone.widget->hide();
            gone.widget->deleteLater();
        }
    }
    // Deletes the layout items alone; the kept widgets live on and are inserted again below.
    if (!keptInOrder) {
        while (QLayoutItem* item = customRowsLayout_->takeAt(0))
            delete item;
    }
    // Runs upwards so that at step i the first i places are already final, which makes i the right
    // insertion index for a new row, even between two kept ones.
    for (qsizetype i = 0; i < qsizetype(rows.size()); ++i) {
        CustomRow& row = rows[std::size_t(i)];
        if (!row.widget) {
            row.widget = buildCustomActionButton(row.action);
            customRowsLayout_->insertWidget(int(i), row.widget);
        } else if (!keptInOrder) {
            customRowsLayout_->insertWidget(int(i), row.widget);
        }
    }
    customRows_ = std::move(rows);
    customSection_->setVisible(!customRows_.empty());
}

// Label, icon and colour are read once, when the button is built; refresh() does not touch these
// buttons.
QPushButton* TeamPanel::buildStatButton(const QString& actionKey)
{
    const ActionMeta& row = state_.meta(actionKey);
    auto* button = new StatButton(row.label, row.icon, argb(row.color));
    // The key is captured by value, because the reference passed in ends long before a click.
    connect(button, &QPushButton::clicked, this, [this, actionKey] { state_.recordActionWithPlayer(isHome_, actionKey); });
    return button;
}

// Returns a widget without a parent, which refresh() places in goalieHolder_. It reads and sorts
// the goalkeepers the same way as refresh(), so the chips agree with the copy remembered there.
QWidget* TeamPanel::buildGoalieOnNetSelector()
{
    auto* selector = new QWidget();
    auto* layout = new QVBoxLayout(selector);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* caption = new QLabel(QStringLiteral("GB en poste :"), selector);
    caption->setFont(AppTheme::uiFont(12));
    caption->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(colors::secondaryText)));
    layout->addWidget(caption);

    auto* chipsHolder = new QWidget(selector);
    auto* chips = new WrapLayout(chipsHolder, 6, 6, false);
    const std::optional<int> effective = state_.effectiveGoalieOnNet(isHome_);
    QList<int> goalies = isHome_ ? state_.homeGoalies : state_.awayGoalies;
    std::sort(goalies.begin(), goalies.end());
    for (const int number : goalies) {
        // An empty optional equals no number, so without an effective goalkeeper no chip is
        // selected. With 16 effective among 1 and 16, just the second is.
        const bool selected = effective == number;
        auto* chip = new ChoiceButton(QStringLiteral("#") + QString::number(number), chipsHolder);
        chip->setFont(AppTheme::uiFont(12, QFont::Bold));
        chip->setSelected(selected);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: none;"
                                           " border-radius: 8px; padding: 6px 12px; font-weight: 700; }")
                                .arg(AppTheme::cssColor(selected ? colors::amber : colors::field),
                                     AppTheme::cssColor(selected ? colors::background : colors::text)));
        // A tap on the selected chip chooses it again; a choice is never cleared from here.
        connect(chip, &QPushButton::clicked, this, [this, number] { state_.setGoalieOnNet(isHome_, number); });
        chips->addWidget(chip);
    }
    layout->addWidget(chipsHolder);
    return selector;
}

// Builds one row: a wide button that records the action and a small one that asks to delete it.
// Both handlers hold copies of the action's data, which cannot go stale because syncCustomRows()
// replaces the row when its action changes.
QWidget* TeamPanel::buildCustomActionButton(const CustomActionMeta& action)
{
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* button = new StatButton(action.label, QStringLiteral("label"), action.color(), row);
    const QString id = action.id;
    connect(button, &QPushButton::clicked, this, [this, id] { state_.recordActionWithPlayer(isHome_, id); });
    layout->addWidget(button, 1);

    const QString tip = QStringLiteral("Supprimer \u00ab ") + action.label + QStringLiteral(" \u00bb");
    auto* remove = new IconButton(QStringLiteral("close"), tip, colors::secondaryText, 18, row);
    remove->setObjectName(QStringLiteral("deleteCustomActionButton"));
    remove->setToolTip(tip);
    connect(remove, &QToolButton::clicked, this, [this, action] { state_.confirmDeleteCustomAction(action); });
    layout->addWidget(remove, 0);
    return row;
}

QLabel* TeamPanel::sectionLabel(const QString& text)
{
    auto* label = new QLabel(text);
    QFont font = AppTheme::uiFont(11, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    // The margins separate the heading from what is above and below, as the column's own spacing
    // is zero.
    label->setContentsMargins(0, 14, 0, 2);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(colors::secondaryText)));
    return label;
}

QPushButton* TeamPanel::outlinedButton(const QString& text, const QString& iconName, int iconSize, quint32 textColor)
{
    auto* button = new QPushButton(icons::icon(iconName, argb(textColor), iconSize), text);
    button->setIconSize(QSize(iconSize, iconSize));
    button->setFont(AppTheme::uiFont(13, QFont::DemiBold));
    button->setCursor(Qt::PointingHandCursor);
    // Keeps Enter from triggering the button should the panel sit inside a dialog.
    button->setAutoDefault(false);
    button->setMinimumWidth(0);
    // Ignoring the caption's width lets the stretch factors alone divide the row: the two buttons
    // under the header get equal halves, and a long caption cannot widen the column.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    button->setStyleSheet(buttonStyles::outlined(textColor, border, {.radius = 10, .paddingX = 6}));
    return button;
}

} // namespace kelvoran
