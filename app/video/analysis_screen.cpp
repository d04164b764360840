/*
 * Builds the video analysis screen with its three tabs and keeps it in step with the match data
 * held in fields. Taps change a selection or call back through fields, and then refresh works out
 * all three tabs again from the current data. Chip rows are rebuilt only when what they show has
 * changed, and replaced widgets are deleted later because one of them may be handling the tap.
 * Dialogs run as coroutines: they hold copies of what they edit and check after each wait that the
 * screen still exists before touching it.
 */
#include "video/analysis_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app_theme.h"
#include "match/action_meta.h"
#include "ui/app_dialog.h"
#include "ui/back_button.h"
#include "ui/icon_button.h"
#include "ui/material_icons.h"
#include "ui/pill_chip.h"
#include "ui/value_picker_dialog.h"
#include "ui/wrap_layout.h"
#include "video/action_card_delegate.h"
#include "video/adjust_time_dialog.h"
#include "video/analysis_action_model.h"
#include "video/annotation_list_model.h"
#include "video/rename_sequence_dialog.h"
#include "video/sequence_list_model.h"
#include "video/video_item_card_delegate.h"

namespace kelvoran {

namespace {

const QString all = QStringLiteral("all");
constexpr quint32 warningOrange = 0xFFE67E22;

// A received match may carry thousands of players, titles or labels, and a chip for each would
// freeze the screen: a row shows this many of its values, the chosen one, and a chip that opens
// all of them.
constexpr qsizetype shownValuesPerRow = 24;

// The indexes of the values of a row that get a chip: the first ones, then the chosen one
// (selected, -1 for none) when it lies beyond them.
QList<qsizetype> shownValues(qsizetype count, qsizetype selected)
{
    // With 30 values and 27 selected the result is 0 to 23 and then 27, so 25 chips; with 3
    // selected it is just 0 to 23. A selected value of -1 adds nothing.
    QList<qsizetype> shown;
    for (qsizetype i = 0; i < std::min(count, shownValuesPerRow); ++i)
        shown.append(i);
    if (selected >= shownValuesPerRow && selected < count)
        shown.append(selected);
    return shown;
}

QLabel* plainLabel(const QString& text, double size, QFont::Weight weight, quint32 color)
{
    auto* label = new QLabel(text);
    // Labels can carry users' text, and QLabel would otherwise read something that looks like
    // markup as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(AppTheme::uiFont(size, weight));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(color)));
    return label;
}

// Empties a layout whose widgets may still be running the handler of a tap: they go later.
void takeAllLater(QLayout* layout)
{
    // takeAt hands the item over to the caller, so the item is deleted here while its widget is
    // only scheduled for deletion.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Until the event loop gets to the deletion, the old widget would still be visible
            // beside its replacement.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

QFrame* divider()
{
    auto* line = new QFrame();
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: %1;").arg(AppTheme::cssColor(colors::field)));
    return line;
}

QPushButton* playlistButton(const QString& text)
{
    auto* button = new QPushButton(text);
    button->setIcon(icons::icon(QStringLiteral("playlist_play"), argb(colors::amber), 20));
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(AppDialog::buttonStyleSheet(AppDialog::ButtonStyle::Text, colors::amber));
    return button;
}

QLabel* emptyListText(const QString& text)
{
    auto* label = plainLabel(text, 15, QFont::Normal, colors::secondaryText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// A caption on the left and its items wrapping beside it: the chip rows of the filters.
QWidget* captionedRow(const QString& caption, const QList<QWidget*>& items)
{
    auto* rowWidget = new QWidget();
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    auto* captionLabel = plainLabel(caption, 13, QFont::DemiBold, colors::secondaryText);
    // One fixed width makes the chips of all rows start at the same distance from the left,
    // whatever the caption.
    captionLabel->setFixedWidth(64);
    row->addWidget(captionLabel, 0, Qt::AlignTop | Qt::AlignLeft);
    auto* wrapBox = new QWidget();
    auto* wrap = new WrapLayout(wrapBox, 6, 6);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (QWidget* item : items)
        wrap->addWidget(item);
    row->addWidget(wrapBox, 1);
    return rowWidget;
}

CardListView* cardList(QAbstractItemDelegate* delegate, QAbstractItemModel* model, const QString& name)
{
    auto* list = new CardListView();
    list->setItemDelegate(delegate);
    list->setModel(model);
    // The view may then measure one card and use that size for all, which relies on the delegates
    // giving the same height for each row.
    list->setUniformItemSizes(true);
    list->setAccessibleName(name);
    list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    return list;
}

} // namespace

// The order of construction matters: the annotations page measures a button made by the sequences
// page, and refresh writes to widgets of all three pages, so it comes last.
AnalysisScreen::AnalysisScreen(AnalysisScreenFields fieldsIn, QWidget* parent) : QWidget(parent), fields(std::move(fieldsIn))
{
    setObjectName(QStringLiteral("AnalysisScreen"));
    // A plain QWidget subclass paints the background of its style sheet only with this attribute.
    // The selector by object name keeps that background from spreading to the children.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#AnalysisScreen { background-color: %1; }").arg(AppTheme::cssColor(colors::background)));
    setAccessibleName(QStringLiteral("Analyse vid\u00e9o"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildAppBar());

    banner_ = new QWidget();
    banner_->setObjectName(QStringLiteral("NoVideoBanner"));
    banner_->setAttribute(Qt::WA_StyledBackground);
    QColor orange = argb(warningOrange);
    orange.setAlphaF(0.2f);
    banner_->setStyleSheet(QStringLiteral("#NoVideoBanner { background-color: %1; }").arg(AppTheme::cssColor(orange)));
    auto* bannerRow = new QHBoxLayout(banner_);
    bannerRow->setContentsMargins(12, 8, 12, 8);
    auto* bannerText = plainLabel(QStringLiteral("Aucune vid\u00e9o charg\u00e9e : les actions sont list\u00e9es mais non cliquables vers la vid\u00e9o."),
                                  13, QFont::Normal, colors::text);
    bannerText->setAlignment(Qt::AlignCenter);
    bannerText->setWordWrap(true);
    bannerRow->addWidget(bannerText);
    // Whether a video can be reached is read once, here; refresh does not touch the banner.
    banner_->setVisible(!fields.videoSeekAvailable);
    column->addWidget(banner_);

    auto* tabs = new QHBoxLayout();
    tabs->setContentsMargins(12, 10, 12, 6);
    tabs->setSpacing(8);
    // These keys, the pages added to body_ below and the keys in refresh must stay in the same
    // order, since a tab is matched to its page by position.
    const QStringList tabKeys{QStringLiteral("actions"), QStringLiteral("sequences"), QStringLiteral("annotations")};
    for (const QString& key : tabKeys) {
        // The chip starts without text because refresh writes it, with the current counts for two
        // of the tabs.
        auto* tabChip = new PillChip(QString());
        tabChip->setTextWeights(QFont::Bold, QFont::Normal);
        tabChip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(tabChip, &QPushButton::clicked, this, [this, key] { setTab(key); });
        tabs->addWidget(tabChip, 1);
        tabChips_.append(tabChip);
    }
    column->addLayout(tabs);

    body_ = new QStackedWidget();
    body_->addWidget(buildActionsTab());
    body_->addWidget(buildSequencesView());
    body_->addWidget(buildAnnotationsView());
    column->addWidget(body_, 1);
    refresh();
}

AnalysisScreen::~AnalysisScreen() = default;

QWidget* AnalysisScreen::buildAppBar()
{
    auto* bar = new QWidget();
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 4, 12, 4);
    auto* back = makeBackButton();
    connect(back, &QPushButton::clicked, this, &AnalysisScreen::backRequested);
    row->addWidget(back);
    row->addWidget(plainLabel(QStringLiteral("Analyse vid\u00e9o"), 20, QFont::Bold, colors::text), 1);
    return bar;
}

QWidget* AnalysisScreen::buildActionsTab()
{
    auto* page = new QWidget();
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 4, 12, 0);
    column->setSpacing(6);

    // This box holds only the filter rows, so rebuildFilters can empty its layout without touching
    // the divider and the list below.
    auto* filters = new QWidget();
    filterBox_ = new QVBoxLayout(filters);
    filterBox_->setContentsMargins(0, 0, 0, 0);
    filterBox_->setSpacing(6);
    column->addWidget(filters);

    column->addWidget(divider());

    auto* countRow = new QHBoxLayout();
    count_ = plainLabel({}, 14, QFont::DemiBold, colors::secondaryText);
    countRow->addWidget(count_, 1);
    highlights_ = playlistButton(QStringLiteral("Lire les temps forts"));
    connect(highlights_, &QPushButton::clicked, this, [this] { playHighlights(); });
    countRow->addWidget(highlights_);
    column->addLayout(countRow);

    // The model keeps a reference to this event list, so it sees edits without being told, and the
    // list has to outlive the model.
    model_ = new AnalysisActionModel(fields.events,
                                     ActionCardTexts{fields.displayTeam, fields.eventLabel, fields.eventColor, fields.eventIcon,
                                                     fields.formatDuration},
                                     this);
    // A view takes ownership of neither its delegate nor its model, which is why both get the
    // screen as their parent.
    delegate_ = new ActionCardDelegate(fields.videoSeekAvailable, this);
    list_ = cardList(delegate_, model_, QStringLiteral("Actions du match"));
    column->addWidget(list_, 1);
    // The handler is given a copy, since eventAt refers into the live list and the handler may
    // change that list.
    connect(list_, &CardListView::rowActivated, this, [this](int row) {
        // Without a video the card has nothing to jump to; its buttons still work.
        if (fields.videoSeekAvailable)
            fields.onSeekToEvent(MatchEvent(model_->eventAt(row)));
    });
    // Both flows take the event by value, so it survives while they wait for an answer. A QCoro
    // task starts at once and runs on without its handle, so the result can be dropped here.
    connect(list_, &CardListView::buttonPressed, this, [this](int row, const QString& id) {
        if (id == ActionCardDelegate::timeButton)
            showAdjustTimeDialog(model_->eventAt(row));
        else if (id == ActionCardDelegate::voiceButton)
            voiceNoteFor(model_->eventAt(row));
    });

    empty_ = emptyListText(QStringLiteral("Aucune action pour ce filtre"));
    // The list and this text have the same stretch, and refresh shows exactly one of them, so the
    // one shown fills the page.
    column->addWidget(empty_, 1);
    return page;
}

QWidget* AnalysisScreen::buildSequencesView()
{
    auto* page = new QWidget();
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 4, 12, 0);
    column->setSpacing(6);

    // The wrapper lets refreshSequences hide the chips and the hint together. Only the inner
    // labelRowBox_ is emptied on a rebuild, so the hint below it stays.
    labelRow_ = new QWidget();
    auto* labelColumn = new QVBoxLayout(labelRow_);
    labelColumn->setContentsMargins(0, 0, 0, 0);
    labelColumn->setSpacing(4);
    labelRowBox_ = new QVBoxLayout();
    labelRowBox_->setContentsMargins(0, 0, 0, 0);
    labelColumn->addLayout(labelRowBox_);
    labelHint_ = plainLabel(QStringLiteral("L'ic\u00f4ne crayon \u00e0 c\u00f4t\u00e9 d'une \u00e9tiquette la renomme (met \u00e0 jour "
                                           "toutes les s\u00e9quences concern\u00e9es)"),
                            12, QFont::Normal, colors::secondaryText);
    QFont italic = labelHint_->font();
    italic.setItalic(true);
    labelHint_->setFont(italic);
    labelHint_->setWordWrap(true);
    labelColumn->addWidget(labelHint_);
    column->addWidget(labelRow_);
    column->addWidget(divider());

    auto* countRow = new QHBoxLayout();
    sequenceCount_ = plainLabel({}, 14, QFont::DemiBold, colors::secondaryText);
    countRow->addWidget(sequenceCount_, 1);
    playSequences_ = playlistButton(QStringLiteral("Lire les s\u00e9quences"));
    // The sequences are worked out at the moment of the tap, by the label then chosen and in order
    // of start.
    connect(playSequences_, &QPushButton::clicked, this, [this] {
        if (fields.onPlaySequences)
            fields.onPlaySequences(filteredSequences());
    });
    countRow->addWidget(playSequences_);
    column->addLayout(countRow);

    sequenceModel_ = new SequenceListModel(fields.formatDuration, this);
    sequenceDelegate_ = new VideoItemCardDelegate(
        QStringLiteral("bookmark"),
        {{renameButton, QStringLiteral("edit"), QStringLiteral("Renommer cette s\u00e9quence"), colors::secondaryText},
         {deleteButton, QStringLiteral("delete_outline"), QStringLiteral("Supprimer"), colors::secondaryText, false}},
        fields.videoSeekAvailable, this);
    sequenceList_ = cardList(sequenceDelegate_, sequenceModel_, QStringLiteral("S\u00e9quences du match"));
    column->addWidget(sequenceList_, 1);
    connect(sequenceList_, &CardListView::rowActivated, this, [this](int row) {
        // Without a video there is nothing to play; the buttons still work.
        if (fields.videoSeekAvailable && fields.onPlaySequence)
            fields.onPlaySequence(VideoSequence(sequenceModel_->sequenceAt(row)));
    });
    connect(sequenceList_, &CardListView::buttonPressed, this, [this](int row, const QString& id) {
        // A copy is taken first because deleting changes the list behind the model, and the rename
        // flow goes on using the sequence while its dialog is open.
        const VideoSequence sequence = sequenceModel_->sequenceAt(row);
        if (id == renameButton) {
            showRenameSingleSequenceDialog(sequence);
        } else if (id == deleteButton) {
            if (fields.onDeleteSequence)
                fields.onDeleteSequence(sequence.id);
            // Deleting is over when the handler returns, so the screen is refreshed at once;
            // renaming refreshes at the end of its own flow.
            refresh();
        }
    });

    // The text is left empty here because refreshSequences chooses between two messages.
    sequencesEmpty_ = emptyListText({});
    column->addWidget(sequencesEmpty_, 1);
    return page;
}

QWidget* AnalysisScreen::buildAnnotationsView()
{
    auto* page = new QWidget();
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 4, 12, 0);
    column->setSpacing(6);

    annotationCount_ = plainLabel({}, 14, QFont::DemiBold, colors::secondaryText);
    // This tab has no play button, so the count line borrows that button's height to keep the list
    // from starting higher than on the sequences tab. playSequences_ must therefore exist before
    // this page is built.
    annotationCount_->setMinimumHeight(playSequences_->sizeHint().height());
    column->addWidget(annotationCount_);

    annotationModel_ = new AnnotationListModel(fields.formatDuration, this);
    annotationDelegate_ = new VideoItemCardDelegate(
        QStringLiteral("edit"), {{deleteButton, QStringLiteral("delete_outline"), QStringLiteral("Supprimer"), colors::secondaryText, false}},
        fields.videoSeekAvailable, this);
    annotationList_ = cardList(annotationDelegate_, annotationModel_, QStringLiteral("Annotations du match"));
    column->addWidget(annotationList_, 1);
    connect(annotationList_, &CardListView::rowActivated, this, [this](int row) {
        // The main screen closes this screen before it opens the drawing: hand it a copy.
        if (fields.videoSeekAvailable && fields.onReviewAnnotation)
            fields.onReviewAnnotation(VideoAnnotation(annotationModel_->annotationAt(row)));
    });
    connect(annotationList_, &CardListView::buttonPressed, this, [this](int row, const QString& id) {
        if (id != deleteButton)
            return;
        // The id is copied before the call, so it does not depend on a row whose annotation the
        // handler removes.
        if (fields.onDeleteAnnotation)
            fields.onDeleteAnnotation(QString(annotationModel_->annotationAt(row).id));
        refresh();
    });

    // The message is chosen once at construction: the hint about drawing on a paused image makes
    // sense only with a video.
    annotationsEmpty_ = emptyListText(fields.videoSeekAvailable
                                          ? QStringLiteral("Aucune annotation. Sur une image en pause, utilise le bouton crayon "
                                                           "pour dessiner une fl\u00e8che ou un trac\u00e9.")
                                          : QStringLiteral("Aucune annotation dans ce match."));
    column->addWidget(annotationsEmpty_, 1);
    return page;
}

PillChip* AnalysisScreen::chip(const QString& text, bool selected, std::function<void()> onTap, std::optional<quint32> color)
{
    // Team names, players' labels and custom labels are the users' text: an "&" is shown, never
    // taken as a shortcut mark.
    auto* c = new PillChip(QString(text).replace(u'&', QStringLiteral("&&")));
    c->setTextWeights(QFont::Bold, QFont::Normal);
    if (color)
        c->setSelectedColor(*color);
    c->setSelected(selected);
    // The tap handler changes the selection first and refresh then reads it. That refresh can
    // replace the very chip whose click is being handled, which is why takeAllLater does not
    // delete at once.
    connect(c, &QPushButton::clicked, this, [this, onTap = std::move(onTap)] {
        onTap();
        refresh();
    });
    return c;
}

// The chips are remembered under their caption for filterRows and chipsOfRow; the pointers hold
// only until the next rebuild.
void AnalysisScreen::addChipRow(const QString& caption, QList<PillChip*> chips)
{
    filterBox_->addWidget(captionedRow(caption, QList<QWidget*>(chips.begin(), chips.end())));
    filterRows_.append({caption, chips});
}

void AnalysisScreen::rebuildFilters()
{
    const QStringList customTitles = customActionTitlesInMatch();
    const QList<int> players = playerChoices(fields.events, filter_.teamFilter);
    const bool phaseShown = matchHasPhaseTags(fields.events);
    // The signature gathers the selections, whether the phase row is shown, the custom titles and
    // the player numbers. A new input that decides which chips appear belongs here too, or the
    // rows would keep their old state.
    QStringList signature{filter_.teamFilter, filter_.player ? QString::number(*filter_.player) : QString(), filter_.action,
                          filter_.phase, phaseShown ? QStringLiteral("p") : QString()};
    for (const QString& title : customTitles)
        signature.append(title);
    for (int number : players)
        signature.append(QString::number(number));
    // A control character separates the parts, so that "ab", "c" and "a", "bc" do not join to the
    // same text.
    const QString joined = signature.join(QChar(0x1F));
    // With nothing changed the chips stay as they are, which saves the work and keeps the keyboard
    // focus on the chip that has it.
    if (joined == filterSignature_)
        return;
    filterSignature_ = joined;

    // The remembered rows are cleared along with the layout, as they point to chips that are about
    // to be deleted.
    takeAllLater(filterBox_);
    filterRows_.clear();

    const QString home = fields.homeTeamKey;
    const QString away = fields.awayTeamKey;
    // Each team chip also clears the player, because a shirt number picked for one team may be
    // absent from the other or belong to someone else there. The action and phase selections stay.
    addChipRow(QStringLiteral("\u00c9quipe"),
               {chip(QStringLiteral("Toutes"), filter_.teamFilter == all, [this] { filter_.teamFilter = all; filter_.player.reset(); }),
                chip(fields.homeTeamName, filter_.teamFilter == home,
                     [this, home] { filter_.teamFilter = home; filter_.player.reset(); }, colors::homeGreen),
                chip(fields.awayTeamName, filter_.teamFilter == away,
                     [this, away] { filter_.teamFilter = away; filter_.player.reset(); }, colors::awayRed)});

    QList<PillChip*> actions{chip(QStringLiteral("Toutes"), filter_.action == all, [this] { filter_.action = all; })};
    for (const ActionMeta& row : builtInActions()) {
        // The key is copied for the tap handler, which runs long after this loop has ended.
        const QString key = row.key;
        actions.append(chip(row.label, filter_.action == key, [this, key] { filter_.action = key; }, row.color));
    }
    // When the filter is "all" or a built-in key, indexOf gives -1, which shownValues takes as no
    // selection.
    for (const qsizetype i : shownValues(customTitles.size(), customTitles.indexOf(filter_.action))) {
        const QString title = customTitles[i];
        // A match is certain, since the titles were collected from these same events at the top of
        // this method; that is why first is used without a check against end().
        const auto first = std::find_if(fields.events.begin(), fields.events.end(),
                                        [&](const MatchEvent& e) { return e.actionTitle == title; });
        actions.append(chip(fields.eventLabel(*first), filter_.action == title, [this, title] { filter_.action = title; },
                            fields.eventColor(*first)));
    }
    // The number counts the values beyond the first 24: 30 titles give "+ 6 autres", even while a
    // chosen title from beyond them has a chip of its own.
    if (customTitles.size() > shownValuesPerRow)
        actions.append(moreChip(customTitles.size() - shownValuesPerRow, QStringLiteral("Choisir une action"),
                                [this] { chooseCustomAction(); }));
    addChipRow(QStringLiteral("Action"), actions);

    if (phaseShown) {
        QList<PillChip*> phases;
        for (const QString& phase : {all, QStringLiteral("Contre-attaque"), QStringLiteral("Attaque plac\u00e9e")}) {
            phases.append(chip(phase == all ? QStringLiteral("Toutes") : phase, filter_.phase == phase,
                               [this, phase] { filter_.phase = phase; }));
        }
        addChipRow(QStringLiteral("Phase"), phases);
    }
    // Without a numbered player among the choices the row is left out, rather than shown with
    // "Tous" alone.
    if (!players.isEmpty()) {
        QList<PillChip*> chips{chip(QStringLiteral("Tous"), !filter_.player, [this] { filter_.player.reset(); })};
        for (const qsizetype i : shownValues(players.size(), filter_.player ? players.indexOf(*filter_.player) : -1)) {
            const int number = players[i];
            // Comparing an unset player with a number gives false, so no number is selected while
            // "Tous" is.
            chips.append(chip(QStringLiteral("#") + QString::number(number), filter_.player == number,
                              [this, number] { filter_.player = number; }));
        }
        if (players.size() > shownValuesPerRow)
            chips.append(moreChip(players.size() - shownValuesPerRow, QStringLiteral("Choisir un joueur"), [this] { choosePlayer(); }));
        addChipRow(QStringLiteral("Joueur"), chips);
    }
}

PillChip* AnalysisScreen::moreChip(qsizetype hidden, const QString& title, std::function<void()> onTap)
{
    auto* c = new PillChip(QStringLiteral("+ ") + QString::number(hidden) + QStringLiteral(" autres"));
    c->setSelected(false);
    c->setAccessibleName(title);
    // Unlike chip, this one does not refresh after the tap: it only opens a dialog, and pickValue
    // refreshes once there is an answer.
    connect(c, &QPushButton::clicked, this, std::move(onTap));
    return c;
}

// The parameters are taken by value because they live in the coroutine across the wait, when the
// caller's own variables are gone.
QCoro::Task<> AnalysisScreen::pickValue(QString title, QStringList texts, std::function<void(qsizetype)> choose)
{
    QPointer<AnalysisScreen> self(this);
    const QVariant answer = co_await AppDialog::ask(new ValuePickerDialog(this, title, texts));
    // An answer that is not an int means that no value was picked. The test of self comes first
    // because choose works on the screen, which may have been destroyed while the dialog was open.
    if (!self || answer.typeId() != QMetaType::Int)
        co_return;
    choose(answer.toInt());
    refresh();
}

// Each chooser takes the values as they are when it opens and keeps them for the answer.
void AnalysisScreen::choosePlayer()
{
    const QList<int> players = playerChoices(fields.events, filter_.teamFilter);
    QStringList texts;
    texts.reserve(players.size());
    for (int number : players)
        texts.append(QStringLiteral("#") + QString::number(number));
    // The answer is a position in the captured list, so it still means the same player if the
    // match changes while the dialog is open.
    pickValue(QStringLiteral("Choisir un joueur"), texts, [this, players](qsizetype i) { filter_.player = players[i]; });
}

void AnalysisScreen::chooseCustomAction()
{
    const QStringList titles = customActionTitlesInMatch();
    // The label of a title is that of its first event, found in one pass.
    QHash<QString, qsizetype> firstOf;
    for (qsizetype i = 0; i < fields.events.size(); ++i) {
        // QHash::insert replaces an existing value, so the check is what keeps the first event of
        // each title.
        if (!firstOf.contains(fields.events[i].actionTitle))
            firstOf.insert(fields.events[i].actionTitle, i);
    }
    QStringList texts;
    texts.reserve(titles.size());
    // Each title came from these same events, so it has an entry in firstOf; a missing one would
    // silently give index 0.
    for (const QString& title : titles)
        texts.append(fields.eventLabel(fields.events[firstOf.value(title)]));
    pickValue(QStringLiteral("Choisir une action"), texts, [this, titles](qsizetype i) { filter_.action = titles[i]; });
}

void AnalysisScreen::chooseLabel()
{
    const QStringList labels = sequenceLabels();
    pickValue(QStringLiteral("Choisir une \u00e9tiquette"), labels, [this, labels](qsizetype i) { label_ = labels[i]; });
}

void AnalysisScreen::setTab(const QString& tab)
{
    tab_ = tab;
    refresh();
}

// Brings the whole screen in line with the data and the selections, and is called after a tap, a
// change of tab or a finished dialog. It works on all three tabs, not just the visible one,
// because the tab titles show counts and a tab must be current when it is opened.
void AnalysisScreen::refresh()
{
    tabChips_[0]->setText(QStringLiteral("Actions"));
    // The tab titles count all sequences and annotations of the match, while the count lines
    // inside the tabs follow the filter where there is one.
    tabChips_[1]->setText(QStringLiteral("S\u00e9quences (") + QString::number(fields.sequences.size()) + u')');
    tabChips_[2]->setText(QStringLiteral("Annotations (") + QString::number(fields.annotations.size()) + u')');
    const QStringList keys{QStringLiteral("actions"), QStringLiteral("sequences"), QStringLiteral("annotations")};
    for (qsizetype i = 0; i < tabChips_.size(); ++i) {
        tabChips_[i]->setAccessibleName(tabChips_[i]->text());
        tabChips_[i]->setSelected(keys[i] == tab_);
    }
    // An unknown tab key gives -1, which is raised to 0 and so shows the actions page.
    body_->setCurrentIndex(int(std::max<qsizetype>(0, keys.indexOf(tab_))));

    rebuildFilters();
    QList<int> rows = filteredActionIndexes(fields.events, filter_);
    // The emptiness and the count are read before the indexes are moved into the model, as the
    // list is not to be relied on afterwards.
    const bool empty = rows.isEmpty();
    count_->setText(QString::number(rows.size()) + QStringLiteral(" action(s)"));
    model_->setRows(std::move(rows));
    // The button needs both a video to play and at least one action left by the filter.
    highlights_->setVisible(fields.videoSeekAvailable && !empty);
    list_->setVisible(!empty);
    empty_->setVisible(empty);

    refreshSequences();
    refreshAnnotations();
}

void AnalysisScreen::rebuildLabelRow(const QStringList& labels, const QStringList& chipLabels)
{
    takeAllLater(labelRowBox_);
    labelChips_.clear();
    labelPencils_.clear();
    // What the row was built from is stored before the early return, so an empty set of labels is
    // remembered too and does not cause a rebuild at each refresh.
    shownLabels_ = labels;
    chipLabels_ = chipLabels;
    if (labels.isEmpty())
        return;

    // This chip comes first, so the chip at position i belongs to the label at i - 1;
    // refreshSequences relies on that shift.
    labelChips_.append(chip(QStringLiteral("Toutes"), label_ == all, [this] { label_ = all; }));
    QList<QWidget*> items{labelChips_.last()};
    // A label without a chip gets one, with its pencil, once chosen from the whole list.
    for (const QString& text : chipLabels) {
        // The chip and its pencil wrap together.
        auto* pair = new QWidget();
        auto* pairRow = new QHBoxLayout(pair);
        pairRow->setContentsMargins(0, 0, 0, 0);
        pairRow->setSpacing(0);
        labelChips_.append(chip(text, label_ == text, [this, text] { label_ = text; }));
        pairRow->addWidget(labelChips_.last());
        auto* pencil = new IconButton(QStringLiteral("edit"), QString(), colors::secondaryText, 16);
        // No tooltip on this pencil; assistive tools read what it opens.
        pencil->setAccessibleName(QStringLiteral("Renommer \u00ab ") + text + QStringLiteral(" \u00bb"));
        connect(pencil, &QToolButton::clicked, this, [this, text] { showRenameLabelDialog(text); });
        pairRow->addWidget(pencil);
        labelPencils_.append(pencil);
        // Only the pair goes into the wrapping row, while the chip and the pencil are also kept in
        // their own lists.
        items.append(pair);
    }
    if (labels.size() > shownValuesPerRow)
        items.append(moreChip(labels.size() - shownValuesPerRow, QStringLiteral("Choisir une \u00e9tiquette"), [this] { chooseLabel(); }));
    labelRowBox_->addWidget(captionedRow(QStringLiteral("\u00c9tiquette"), items));
}

void AnalysisScreen::refreshSequences()
{
    const QStringList labels = sequenceLabels();
    QStringList chipLabels;
    for (const qsizetype i : shownValues(labels.size(), labels.indexOf(label_)))
        chipLabels.append(labels[i]);
    // The row is rebuilt when the labels change, and also when the chosen label moves in or out of
    // those beyond the first 24. With 30 labels, choosing the last one adds a 25th chip; going
    // back to "Toutes" removes it.
    if (labels != shownLabels_ || chipLabels != chipLabels_)
        rebuildLabelRow(labels, chipLabels);
    // Most taps only move the selection, so the existing chips are updated without a rebuild. With
    // no labels there are no chips and the loop does not run.
    for (qsizetype i = 0; i < labelChips_.size(); ++i)
        labelChips_[i]->setSelected(i == 0 ? label_ == all : label_ == chipLabels_[i - 1]);
    labelRow_->setVisible(!labels.isEmpty());

    const QList<VideoSequence> shown = filteredSequences();
    const bool empty = shown.isEmpty();
    sequenceCount_->setText(QString::number(shown.size()) + QStringLiteral(" s\u00e9quence(s)"));
    sequenceModel_->setSequences(shown);
    playSequences_->setVisible(fields.videoSeekAvailable && !empty);
    sequenceList_->setVisible(!empty);
    sequencesEmpty_->setVisible(empty);
    // A match without sequences explains how to mark one; otherwise it is only the chosen label
    // that matches none.
    sequencesEmpty_->setText(fields.sequences.isEmpty()
                                 ? QStringLiteral("Aucune s\u00e9quence marqu\u00e9e. Pendant la lecture vid\u00e9o, utilise le bouton "
                                                  "\"marque-page\" pour isoler une d\u00e9fense, une combinaison...")
                                 : QStringLiteral("Aucune s\u00e9quence pour ce filtre"));
}

void AnalysisScreen::refreshAnnotations()
{
    // The sorted copy is what the model gets, so row numbers follow the position in the video and
    // not the stored order.
    const QList<VideoAnnotation> sorted = annotationsByPosition(fields.annotations);
    const bool empty = sorted.isEmpty();
    annotationCount_->setText(QString::number(sorted.size()) + QStringLiteral(" annotation(s)"));
    annotationModel_->setAnnotations(sorted);
    annotationList_->setVisible(!empty);
    annotationsEmpty_->setVisible(empty);
}

QList<MatchEvent> AnalysisScreen::filtered() const
{
    return filteredActions(fields.events, filter_);
}

QStringList AnalysisScreen::customActionTitlesInMatch() const
{
    // The namespace is needed because the member of the same name hides the free function; the
    // wrappers below are written the same way.
    return kelvoran::customActionTitlesInMatch(fields.events);
}

QList<int> AnalysisScreen::playersFor(const QString& teamKey) const
{
    return kelvoran::playersFor(fields.events, teamKey);
}

QStringList AnalysisScreen::sequenceLabels() const
{
    return kelvoran::sequenceLabels(fields.sequences);
}

QList<VideoSequence> AnalysisScreen::filteredSequences() const
{
    return kelvoran::filteredSequences(fields.sequences, label_);
}

QStringList AnalysisScreen::filterRows() const
{
    QStringList captions;
    for (const auto& row : filterRows_)
        captions.append(row.first);
    return captions;
}

QList<PillChip*> AnalysisScreen::chipsOfRow(const QString& caption) const
{
    for (const auto& row : filterRows_) {
        if (row.first == caption)
            return row.second;
    }
    // A row that is not shown, such as "Phase" in a match without phase tags, gives an empty list.
    return {};
}

// There are three outcomes. Without a hook the change may go on and sameMatch stays empty; a hook
// that returns an empty function refuses the change; otherwise sameMatch holds a test to run after
// the dialog.
bool AnalysisScreen::beginChange(std::function<bool()>& sameMatch)
{
    if (!fields.beginMatchChange)
        return true;
    sameMatch = fields.beginMatchChange();
    return bool(sameMatch);
}

QCoro::Task<> AnalysisScreen::showAdjustTimeDialog(MatchEvent event)
{
    QPointer<AnalysisScreen> self(this);
    std::function<bool()> sameMatch;
    if (!beginChange(sameMatch))
        co_return;
    // The dialog edits this copy through a pointer. It lives in the coroutine, so it stays valid
    // during the wait, and closing the dialog without an action leaves the event as it was.
    AdjustTimeWork work{.matchTime = event.timestamp, .videoPositionMs = event.videoPositionMs};
    auto* dialog = new AdjustTimeDialog(this, fields.eventLabel(event), fields.formatDuration, &work,
                                        event.videoPositionMs.has_value(), event.videoSyncAnchor);
    const QVariant answer = co_await AppDialog::ask(dialog);
    // The flow ends without a change if the screen is gone, no action was chosen or the match is
    // no longer the one the dialog was opened for. An empty sameMatch means there is nothing to
    // test.
    if (!self || answer.typeId() != QMetaType::Int || (sameMatch && !sameMatch()))
        co_return;
    // Given back before the change, which would otherwise wait for this very dialog.
    sameMatch = nullptr;
    switch (answer.toInt()) {
    case AdjustTimeDialog::Save:
        fields.onAdjustEventTime(event, work.matchTime, work.videoPositionMs);
        break;
    case AdjustTimeDialog::SetAnchor:
        // An anchor ties the event to a place in the video, so it needs a position.
        if (work.videoPositionMs)
            fields.onSetVideoSyncAnchor(event, *work.videoPositionMs);
        break;
    case AdjustTimeDialog::ClearAnchor:
        fields.onClearVideoSyncAnchor(event);
        break;
    default:
        break;
    }
    // The handlers above are foreign code and may have closed the screen, so self is tested once
    // more.
    if (self)
        refresh();
}

QCoro::Task<std::optional<QString>> AnalysisScreen::askNewLabel(QString title, QString line, QString label)
{
    QPointer<AnalysisScreen> self(this);
    std::function<bool()> sameMatch;
    if (!beginChange(sameMatch))
        co_return std::nullopt;
    // Ask deletes the dialog only after this flow has resumed, so the field is still there.
    QPointer<RenameSequenceDialog> dialog = new RenameSequenceDialog(this, title, line, label);
    const QVariant answer = co_await AppDialog::ask(dialog);
    // Anything but an accepted dialog on the same match gives no label, and callers treat that as
    // a cancel.
    if (!self || !dialog || answer != QVariant(true) || (sameMatch && !sameMatch()))
        co_return std::nullopt;
    // sameMatch is a local of this task and is destroyed as the task ends, so it has been given
    // back before the caller makes its change.
    co_return dialog->text();
}

QCoro::Task<> AnalysisScreen::showRenameSingleSequenceDialog(VideoSequence sequence)
{
    QPointer<AnalysisScreen> self(this);
    const std::optional<QString> text =
        co_await askNewLabel(QStringLiteral("Renommer cette s\u00e9quence"), sequenceModel_->timeText(sequence), sequence.label);
    if (!self || !text)
        co_return;
    // The sequence is named by its id, so others with the same label keep theirs.
    if (fields.onRenameSingleSequence)
        fields.onRenameSingleSequence(sequence.id, *text);
    if (self)
        refresh();
}

QCoro::Task<> AnalysisScreen::showRenameLabelDialog(QString label)
{
    QPointer<AnalysisScreen> self(this);
    // The count uses the exact label and is taken before the dialog opens, as the dialog shows it
    // to the user.
    const qsizetype count = countWithLabel(fields.sequences, label);
    const std::optional<QString> text =
        co_await askNewLabel(QStringLiteral("Renommer \u00ab ") + label + QStringLiteral(" \u00bb"),
                             QString::number(count) + QStringLiteral(" s\u00e9quence(s) seront mises \u00e0 jour."), label);
    if (!self || !text)
        co_return;
    if (fields.onRenameSequenceLabel)
        fields.onRenameSequenceLabel(label, *text);
    if (!self)
        co_return;
    // The filter follows the label to its new name.
    const QString trimmed = text->trimmed();
    // If "A" is the chosen label and is renamed to " B ", the filter becomes "B"; left on "A" it
    // could match nothing any more. A blank text or a filter on another label leaves it alone.
    if (label_ == label && !trimmed.isEmpty())
        label_ = trimmed;
    refresh();
}

QCoro::Task<> AnalysisScreen::voiceNoteFor(MatchEvent event)
{
    QPointer<AnalysisScreen> self(this);
    // The event is this coroutine's own copy, so it stays valid however long the note takes; the
    // refresh afterwards lets the card show whether a note is attached.
    co_await fields.onVoiceNote(event);
    if (self)
        refresh();
}

QCoro::Task<> AnalysisScreen::playHighlights()
{
    // The list is a copy of the actions that pass the filter at the moment of the tap. The screen
    // is not used after the wait, so no check that it still exists is needed here.
    co_await fields.onPlayHighlights(filtered());
}

} // namespace kelvoran
