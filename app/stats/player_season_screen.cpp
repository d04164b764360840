/*
 * Shows season statistics from the saved matches in two views, one per player and one for the
 * team, switched by chips. The matches are decoded once in the constructor, and both views are
 * built there with empty labels and lists. After that the setters store a choice and call redraw,
 * which works out the lines and totals for the view in front and writes them into the existing
 * widgets. Each view's build and redraw functions must agree on when it is empty and on the order
 * of its boxes.
 */
#include "stats/player_season_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app_theme.h"
#include "stats/season_line_model.h"
#include "stats/stats_page.h"
#include "ui/pill_chip.h"
#include "ui/transparent_scroll.h"

namespace kelvoran {

namespace {

using statsPage::label;

// Call this once the content has its layout, as QScrollArea expects of the widget it is given. The
// scroll area takes ownership of the content. The style sheet selects by object name so that the
// background colour applies to the content itself and is not inherited by the chips and cards
// inside.
QScrollArea* pageScroll(QWidget* content, const QString& name)
{
    auto* scroll = new QScrollArea();
    scroll->setWidgetResizable(true);
    makeTransparentScroll(scroll, name);
    content->setObjectName(QStringLiteral("SeasonViewContent"));
    content->setStyleSheet(QStringLiteral("#SeasonViewContent { background-color: %1; }").arg(AppTheme::cssColor(colors::background)));
    scroll->setWidget(content);
    return scroll;
}

QVBoxLayout* pageColumn(QWidget* content)
{
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 4, 16, 24);
    column->setSpacing(6);
    return column;
}

// A null chip is accepted because the "Tous" opponent chip is built only when there are at least
// two opponents.
void selectChip(PillChip* chip, bool selected)
{
    // Restyling costs a style sheet: only chips whose state changes are touched.
    if (chip && chip->isSelected() != selected)
        chip->setSelected(selected);
}

} // namespace

// Each list is derived from an earlier one, and members are initialised in the order they are
// declared. season_ must therefore be declared before players_ and teamLines_, and teamLines_
// before opponents_, whatever the order written here.
PlayerSeasonScreen::PlayerSeasonScreen(QList<SavedMatchRecord> savedMatches, const SavedDateFormatter& formatDate, QWidget* parent)
    : QWidget(parent)
    , season_(decodeSeason(std::move(savedMatches), formatDate))
    , players_(seasonPlayers(season_))
    , teamLines_(seasonTeamLines(season_))
    , opponents_(seasonOpponents(teamLines_))
{
    setObjectName(QStringLiteral("PlayerSeasonScreen"));
    setAutoFillBackground(true);
    setAccessibleName(QStringLiteral("Stats de la saison"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(statsPage::titleBar(this, QStringLiteral("Stats de la saison")));

    playerModeChip_ = statsPage::chip(QStringLiteral("Joueur"), true, [this] { setMode(Mode::Player); });
    teamModeChip_ = statsPage::chip(QStringLiteral("\u00c9quipe"), false, [this] { setMode(Mode::Team); });
    auto* modeRow = new QHBoxLayout();
    modeRow->setContentsMargins(16, 8, 16, 8);
    modeRow->setSpacing(8);
    modeRow->addWidget(playerModeChip_);
    modeRow->addWidget(teamModeChip_);
    modeRow->addStretch(1);
    layout->addLayout(modeRow);

    views_ = new QStackedWidget();
    // The order of insertion fixes the indexes redraw uses: 0 for the player view, 1 for the team
    // view.
    views_->addWidget(buildPlayerView());
    views_->addWidget(buildTeamView());
    layout->addWidget(views_, 1);
    // Comes last because it writes into chips, labels and models that both build functions have to
    // create first.
    redraw();
}

PlayerSeasonScreen::~PlayerSeasonScreen() = default;

// Returns the frame together with its number label, so that a redraw can change the text without
// searching for it. The frame has no parent yet and gets one from the layout it is placed in.
// Without a colour the number is amber.
PlayerSeasonScreen::StatBox PlayerSeasonScreen::statBox(const QString& caption, std::optional<quint32> color)
{
    auto* box = new QFrame();
    box->setObjectName(QStringLiteral("SeasonStatBox"));
    box->setStyleSheet(QStringLiteral("#SeasonStatBox { background-color: %1; border-radius: 10px; }").arg(AppTheme::cssColor(colors::field)));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(2);
    QLabel* value = label(QStringLiteral("0"), 22, QFont::Bold, color.value_or(colors::amber));
    value->setAlignment(Qt::AlignCenter);
    QLabel* captionLabel = label(caption, 12, QFont::Normal, colors::secondaryText);
    captionLabel->setAlignment(Qt::AlignCenter);
    column->addWidget(value);
    column->addWidget(captionLabel);
    return {box, value};
}

CardListView* PlayerSeasonScreen::lineList(SeasonLineModel* model, const QString& name)
{
    auto* list = new CardListView();
    // A view does not own its delegate, so the list is made its parent and deletes it.
    list->setItemDelegate(new SeasonLineDelegate(list));
    list->setModel(model);
    // Lets the view measure one row and reuse the result for the others, which holds only while
    // the delegate gives all rows the same size.
    list->setUniformItemSizes(true);
    // The page scrolls as one column: the list is as tall as its rows and paints only those
    // that are in view.
    list->setGrowsWithContent(true);
    // A line is read, not pressed.
    list->unsetCursor();
    list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    list->setAccessibleName(name);
    return list;
}

// Builds the widgets once and leaves their values to redrawPlayerView. With no players it returns
// before the card, list and model are created, so the redraw has to stop on the same test.
QWidget* PlayerSeasonScreen::buildPlayerView()
{
    auto* content = new QWidget();
    QVBoxLayout* column = pageColumn(content);
    if (players_.isEmpty()) {
        column->addSpacing(40);
        column->addWidget(statsPage::centredText(
            QStringLiteral("Aucun joueur trouv\u00e9 : sauvegarde au moins un match avec un effectif renseign\u00e9 pour voir appara\u00eetre "
                           "des statistiques ici."),
            14));
        column->addStretch(1);
        return pageScroll(content, QStringLiteral("Statistiques par joueur"));
    }

    column->addWidget(statsPage::sectionTitle(QStringLiteral("Joueur")));
    QList<PillChip*> chips;
    for (int number : players_) {
        PillChip* chip = statsPage::chip(QStringLiteral("#%1").arg(number), false, [this, number] { setPlayer(number); });
        // Kept by number so that a redraw can find the chip to highlight. None starts selected,
        // since no player is chosen at first.
        playerChips_.insert(number, chip);
        chips.append(chip);
    }
    column->addWidget(statsPage::chipRow(chips));

    choosePrompt_ = statsPage::centredText(QStringLiteral("Choisis un joueur pour voir ses statistiques cumul\u00e9es."), 14);
    choosePrompt_->setContentsMargins(0, 24, 0, 0);
    column->addWidget(choosePrompt_);

    playerCard_ = statsPage::card();
    auto* cardColumn = new QVBoxLayout(playerCard_);
    cardColumn->setContentsMargins(16, 14, 16, 16);
    cardColumn->setSpacing(10);
    auto* head = new QHBoxLayout();
    playerTitle_ = label(QString(), 17, QFont::Bold, colors::text);
    playerMatchCount_ = label(QString(), 14, QFont::Normal, colors::secondaryText);
    head->addWidget(playerTitle_, 1);
    head->addWidget(playerMatchCount_);
    cardColumn->addLayout(head);
    auto* grid = new QGridLayout();
    grid->setSpacing(10);
    const QStringList captions{QStringLiteral("Buts"),   QStringLiteral("Tirs"),   QStringLiteral("Pertes"),
                               QStringLiteral("Interceptions"), QStringLiteral("Arr\u00eats"), QStringLiteral("Fautes")};
    // The captions set the order of playerBoxes_, and redrawPlayerView fills the boxes by
    // position, so both lists must change together. Two columns are used: "Interceptions" is index
    // 3 and lands in row 1, column 1.
    for (qsizetype i = 0; i < captions.size(); ++i) {
        const StatBox box = statBox(captions[i]);
        grid->addWidget(box.box, int(i / 2), int(i % 2));
        playerBoxes_.append(box);
    }
    cardColumn->addLayout(grid);
    column->addSpacing(6);
    column->addWidget(playerCard_);

    // Title and list share one parent widget so that a single setVisible hides both until a player
    // is chosen.
    playerLinesBlock_ = new QWidget();
    auto* linesColumn = new QVBoxLayout(playerLinesBlock_);
    linesColumn->setContentsMargins(0, 0, 0, 0);
    linesColumn->setSpacing(4);
    linesColumn->addWidget(statsPage::sectionTitle(QStringLiteral("Par match")));
    // The model belongs to the screen, as setModel leaves ownership where it was.
    playerModel_ = new SeasonLineModel(this);
    playerList_ = lineList(playerModel_, QStringLiteral("Matchs du joueur"));
    linesColumn->addWidget(playerList_);
    column->addWidget(playerLinesBlock_);
    column->addStretch(1);
    return pageScroll(content, QStringLiteral("Statistiques par joueur"));
}

QWidget* PlayerSeasonScreen::buildTeamView()
{
    auto* content = new QWidget();
    QVBoxLayout* column = pageColumn(content);
    // The test is on matches, not players: a season whose matches name no player still has a team
    // record, while the player view shows its empty message.
    if (season_.isEmpty()) {
        column->addSpacing(40);
        column->addWidget(statsPage::centredText(QStringLiteral("Aucun match sauvegard\u00e9 pour l'instant."), 14));
        column->addStretch(1);
        return pageScroll(content, QStringLiteral("Bilan de l'\u00e9quipe"));
    }

    // A filter is offered from two opponents on; with one it would select the same matches as the
    // whole season.
    if (opponents_.size() > 1) {
        column->addWidget(statsPage::sectionTitle(QStringLiteral("Adversaire")));
        allOpponentsChip_ = statsPage::chip(QStringLiteral("Tous"), true, [this] { setOpponent(std::nullopt); });
        QList<PillChip*> chips{allOpponentsChip_};
        for (const QString& name : opponents_) {
            PillChip* chip = statsPage::chip(name, false, [this, name] { setOpponent(name); });
            opponentChips_.insert(name, chip);
            chips.append(chip);
        }
        column->addWidget(statsPage::chipRow(chips));
    }

    QFrame* card = statsPage::card();
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(16, 14, 16, 16);
    cardColumn->setSpacing(10);
    auto* head = new QHBoxLayout();
    teamTitle_ = label(QString(), 17, QFont::Bold, colors::text);
    teamMatchCount_ = label(QString(), 14, QFont::Normal, colors::secondaryText);
    head->addWidget(teamTitle_, 1);
    head->addWidget(teamMatchCount_);
    cardColumn->addLayout(head);
    auto* grid = new QGridLayout();
    grid->setSpacing(10);
    // As in the player view, this order is matched by position in redrawTeamView. Three columns
    // are used here, so "Buts encaissés", index 4, goes to row 1, column 1. An empty colour falls
    // back to the one statBox picks.
    const std::pair<QString, std::optional<quint32>> boxes[] = {
        {QStringLiteral("Victoires"), colors::homeGreen},  {QStringLiteral("Nuls"), std::nullopt},
        {QStringLiteral("D\u00e9faites"), colors::awayRed}, {QStringLiteral("Buts marqu\u00e9s"), std::nullopt},
        {QStringLiteral("Buts encaiss\u00e9s"), std::nullopt}, {QStringLiteral("Diff\u00e9rence"), std::nullopt},
    };
    int i = 0;
    for (const auto& [caption, color] : boxes) {
        const StatBox box = statBox(caption, color);
        grid->addWidget(box.box, i / 3, i % 3);
        teamBoxes_.append(box);
        ++i;
    }
    cardColumn->addLayout(grid);
    column->addSpacing(6);
    column->addWidget(card);

    column->addWidget(statsPage::sectionTitle(QStringLiteral("Par match")));
    teamModel_ = new SeasonLineModel(this);
    teamList_ = lineList(teamModel_, QStringLiteral("Matchs de la saison"));
    column->addWidget(teamList_);
    column->addStretch(1);
    return pageScroll(content, QStringLiteral("Bilan de l'\u00e9quipe"));
}

// The chosen player and opponent are left alone, so returning to a view finds the earlier choice
// still in force.
void PlayerSeasonScreen::setMode(Mode mode)
{
    mode_ = mode;
    redraw();
}

void PlayerSeasonScreen::setPlayer(int number)
{
    player_ = number;
    redraw();
}

// An empty value lifts the filter and shows the whole season.
void PlayerSeasonScreen::setOpponent(std::optional<QString> opponent)
{
    opponent_ = std::move(opponent);
    redraw();
}

// Only the view in front is brought up to date; the other may hold old values. That is harmless to
// the user because setMode comes through here too, and the view is filled before the stack turns
// to it.
void PlayerSeasonScreen::redraw()
{
    selectChip(playerModeChip_, mode_ == Mode::Player);
    selectChip(teamModeChip_, mode_ == Mode::Team);
    if (mode_ == Mode::Player)
        redrawPlayerView();
    else
        redrawTeamView();
    views_->setCurrentIndex(mode_ == Mode::Player ? 0 : 1);
}

void PlayerSeasonScreen::redrawPlayerView()
{
    // Without players the widgets used below were never created.
    if (players_.isEmpty())
        return;
    for (auto it = playerChips_.cbegin(); it != playerChips_.cend(); ++it)
        selectChip(it.value(), player_ == it.key());
    // The prompt and the figures exclude each other: before a choice just the prompt is visible,
    // afterwards just the card and the list.
    choosePrompt_->setVisible(!player_);
    playerCard_->setVisible(player_.has_value());
    playerLinesBlock_->setVisible(player_.has_value());
    if (!player_)
        return;
    const QList<SeasonMatchLine> lines = seasonLinesFor(season_, *player_);
    // Summed from the very lines given to the list below, so the card and the rows agree.
    const SeasonMatchLine sum = sumLines(lines);
    playerTitle_->setText(QStringLiteral("Joueur #%1").arg(*player_));
    playerMatchCount_->setText(matchCountText(int(lines.size())));
    // Same order as the captions in buildPlayerView. The shots box is the one that combines two
    // figures, goals and misses.
    const QString values[] = {QString::number(sum.goals),        seasonShotsText(sum.goals, sum.misses), QString::number(sum.turnovers),
                              QString::number(sum.interceptions), QString::number(sum.saves),             QString::number(sum.fouls)};
    for (int i = 0; i < 6; ++i)
        playerBoxes_[i].value->setText(values[i]);
    playerModel_->setPlayerLines(lines);
}

void PlayerSeasonScreen::redrawTeamView()
{
    // Without matches the team card and its model do not exist.
    if (season_.isEmpty())
        return;
    selectChip(allOpponentsChip_, !opponent_);
    for (auto it = opponentChips_.cbegin(); it != opponentChips_.cend(); ++it)
        selectChip(it.value(), opponent_ == it.key());
    // The filter works on lines prepared in the constructor, so changing opponent decodes nothing
    // again. Title, match count, totals and list all follow from this one selection.
    const QList<TeamMatchLine> lines = linesAgainst(teamLines_, opponent_);
    const TeamTotals totals = teamTotals(lines);
    teamTitle_->setText(opponent_ ? QStringLiteral("Face \u00e0 ") + *opponent_ : QStringLiteral("Bilan de la saison"));
    teamMatchCount_->setText(matchCountText(int(lines.size())));
    // Same order as the boxes in buildTeamView. The last value is derived: 28 scored and 31
    // conceded pass -3 to differenceText.
    const QString values[] = {QString::number(totals.wins),   QString::number(totals.draws),    QString::number(totals.losses),
                              QString::number(totals.scored), QString::number(totals.conceded), differenceText(totals.scored - totals.conceded)};
    for (int i = 0; i < 6; ++i)
        teamBoxes_[i].value->setText(values[i]);
    teamModel_->setTeamLines(lines);
}

} // namespace kelvoran
