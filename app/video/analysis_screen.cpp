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
#include "ui/material_icons.h"
#include "ui/pill_chip.h"
#include "ui/wrap_layout.h"
#include "video/action_card_delegate.h"
#include "video/adjust_time_dialog.h"
#include "video/analysis_action_model.h"

namespace kelvoran {

namespace {

const QString all = QStringLiteral("all");
constexpr quint32 warningOrange = 0xFFE67E22;

QLabel* plainLabel(const QString& text, double size, QFont::Weight weight, quint32 color)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(AppTheme::uiFont(size, weight));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(color)));
    return label;
}

} // namespace

AnalysisScreen::AnalysisScreen(AnalysisScreenFields fieldsIn, QWidget* parent) : QWidget(parent), fields(std::move(fieldsIn))
{
    setObjectName(QStringLiteral("AnalysisScreen"));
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
    banner_->setVisible(!fields.videoSeekAvailable);
    column->addWidget(banner_);

    auto* tabs = new QHBoxLayout();
    tabs->setContentsMargins(12, 10, 12, 6);
    tabs->setSpacing(8);
    const QStringList tabKeys{QStringLiteral("actions"), QStringLiteral("sequences"), QStringLiteral("annotations")};
    for (const QString& key : tabKeys) {
        auto* tabChip = new PillChip(QString());
        tabChip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(tabChip, &QPushButton::clicked, this, [this, key] { setTab(key); });
        tabs->addWidget(tabChip, 1);
        tabChips_.append(tabChip);
    }
    column->addLayout(tabs);

    body_ = new QStackedWidget();
    body_->addWidget(buildActionsTab());
    // The sequences and annotations tabs come with their own views.
    body_->addWidget(new QWidget());
    body_->addWidget(new QWidget());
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

    auto* filters = new QWidget();
    filterBox_ = new QVBoxLayout(filters);
    filterBox_->setContentsMargins(0, 0, 0, 0);
    filterBox_->setSpacing(6);
    column->addWidget(filters);

    auto* divider = new QFrame();
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background-color: %1;").arg(AppTheme::cssColor(colors::field)));
    column->addWidget(divider);

    auto* countRow = new QHBoxLayout();
    count_ = plainLabel({}, 14, QFont::DemiBold, colors::secondaryText);
    countRow->addWidget(count_, 1);
    highlights_ = new QPushButton(QStringLiteral("Lire les temps forts"));
    highlights_->setIcon(icons::icon(QStringLiteral("playlist_play"), argb(colors::amber), 20));
    highlights_->setAutoDefault(false);
    highlights_->setCursor(Qt::PointingHandCursor);
    highlights_->setStyleSheet(AppDialog::buttonStyleSheet(AppDialog::ButtonStyle::Text, colors::amber));
    connect(highlights_, &QPushButton::clicked, this, [this] { playHighlights(); });
    countRow->addWidget(highlights_);
    column->addLayout(countRow);

    model_ = new AnalysisActionModel(fields.events,
                                     ActionCardTexts{fields.displayTeam, fields.eventLabel, fields.eventColor, fields.eventIcon,
                                                     fields.formatDuration},
                                     this);
    delegate_ = new ActionCardDelegate(fields.videoSeekAvailable, this);
    list_ = new CardListView();
    list_->setItemDelegate(delegate_);
    list_->setModel(model_);
    list_->setUniformItemSizes(true);
    list_->setAccessibleName(QStringLiteral("Actions du match"));
    list_->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    column->addWidget(list_, 1);
    connect(list_, &CardListView::rowActivated, this, [this](int row) {
        // Without a video the card has nothing to jump to; its buttons still work.
        if (fields.videoSeekAvailable)
            fields.onSeekToEvent(MatchEvent(model_->eventAt(row)));
    });
    connect(list_, &CardListView::buttonPressed, this, [this](int row, const QString& id) {
        if (id == ActionCardDelegate::timeButton)
            showAdjustTimeDialog(model_->eventAt(row));
        else if (id == ActionCardDelegate::voiceButton)
            voiceNoteFor(model_->eventAt(row));
    });

    empty_ = plainLabel(QStringLiteral("Aucune action pour ce filtre"), 15, QFont::Normal, colors::secondaryText);
    empty_->setAlignment(Qt::AlignCenter);
    column->addWidget(empty_, 1);
    return page;
}

PillChip* AnalysisScreen::chip(const QString& text, bool selected, std::function<void()> onTap, std::optional<quint32> color)
{
    auto* c = new PillChip(text);
    if (color)
        c->setSelectedColor(*color);
    c->setSelected(selected);
    connect(c, &QPushButton::clicked, this, [this, onTap = std::move(onTap)] {
        onTap();
        refresh();
    });
    return c;
}

void AnalysisScreen::addChipRow(const QString& caption, QList<PillChip*> chips)
{
    auto* rowWidget = new QWidget();
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(0, 0, 0, 0);
    auto* captionLabel = plainLabel(caption, 13, QFont::DemiBold, colors::secondaryText);
    captionLabel->setFixedWidth(64);
    row->addWidget(captionLabel, 0, Qt::AlignTop | Qt::AlignLeft);
    auto* wrapBox = new QWidget();
    auto* wrap = new WrapLayout(wrapBox, 6, 6);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (PillChip* c : chips)
        wrap->addWidget(c);
    row->addWidget(wrapBox, 1);
    filterBox_->addWidget(rowWidget);
    filterRows_.append({caption, chips});
}

void AnalysisScreen::rebuildFilters()
{
    const QStringList customTitles = customActionTitlesInMatch();
    const QList<int> players = playerChoices(fields.events, filter_.teamFilter);
    const bool phaseShown = matchHasPhaseTags(fields.events);
    QStringList signature{filter_.teamFilter, filter_.player ? QString::number(*filter_.player) : QString(), filter_.action,
                          filter_.phase, phaseShown ? QStringLiteral("p") : QString()};
    for (const QString& title : customTitles)
        signature.append(title);
    for (int number : players)
        signature.append(QString::number(number));
    const QString joined = signature.join(QChar(0x1F));
    if (joined == filterSignature_)
        return;
    filterSignature_ = joined;

    // The chip that was tapped is still running its handler: delete later.
    while (QLayoutItem* item = filterBox_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    filterRows_.clear();

    const QString home = fields.homeTeamKey;
    const QString away = fields.awayTeamKey;
    addChipRow(QStringLiteral("\u00c9quipe"),
               {chip(QStringLiteral("Toutes"), filter_.teamFilter == all, [this] { filter_.teamFilter = all; filter_.player.reset(); }),
                chip(fields.homeTeamName, filter_.teamFilter == home,
                     [this, home] { filter_.teamFilter = home; filter_.player.reset(); }, colors::homeGreen),
                chip(fields.awayTeamName, filter_.teamFilter == away,
                     [this, away] { filter_.teamFilter = away; filter_.player.reset(); }, colors::awayRed)});

    QList<PillChip*> actions{chip(QStringLiteral("Toutes"), filter_.action == all, [this] { filter_.action = all; })};
    for (const ActionMeta& row : builtInActions()) {
        const QString key = row.key;
        actions.append(chip(row.label, filter_.action == key, [this, key] { filter_.action = key; }, row.color));
    }
    for (const QString& title : customTitles) {
        const auto first = std::find_if(fields.events.begin(), fields.events.end(),
                                        [&](const MatchEvent& e) { return e.actionTitle == title; });
        actions.append(chip(fields.eventLabel(*first), filter_.action == title, [this, title] { filter_.action = title; },
                            fields.eventColor(*first)));
    }
    addChipRow(QStringLiteral("Action"), actions);

    if (phaseShown) {
        QList<PillChip*> phases;
        for (const QString& phase : {all, QStringLiteral("Contre-attaque"), QStringLiteral("Attaque plac\u00e9e")}) {
            phases.append(chip(phase == all ? QStringLiteral("Toutes") : phase, filter_.phase == phase,
                               [this, phase] { filter_.phase = phase; }));
        }
        addChipRow(QStringLiteral("Phase"), phases);
    }
    if (!players.isEmpty()) {
        QList<PillChip*> chips{chip(QStringLiteral("Tous"), !filter_.player, [this] { filter_.player.reset(); })};
        for (int number : players)
            chips.append(chip(QStringLiteral("#") + QString::number(number), filter_.player == number,
                              [this, number] { filter_.player = number; }));
        addChipRow(QStringLiteral("Joueur"), chips);
    }
}

void AnalysisScreen::setTab(const QString& tab)
{
    tab_ = tab;
    refresh();
}

void AnalysisScreen::refresh()
{
    tabChips_[0]->setText(QStringLiteral("Actions"));
    tabChips_[1]->setText(QStringLiteral("S\u00e9quences (") + QString::number(fields.sequences.size()) + u')');
    tabChips_[2]->setText(QStringLiteral("Annotations (") + QString::number(fields.annotations.size()) + u')');
    const QStringList keys{QStringLiteral("actions"), QStringLiteral("sequences"), QStringLiteral("annotations")};
    for (qsizetype i = 0; i < tabChips_.size(); ++i) {
        tabChips_[i]->setAccessibleName(tabChips_[i]->text());
        tabChips_[i]->setSelected(keys[i] == tab_);
    }
    body_->setCurrentIndex(int(std::max<qsizetype>(0, keys.indexOf(tab_))));

    rebuildFilters();
    QList<int> rows = filteredActionIndexes(fields.events, filter_);
    const bool empty = rows.isEmpty();
    count_->setText(QString::number(rows.size()) + QStringLiteral(" action(s)"));
    model_->setRows(std::move(rows));
    highlights_->setVisible(fields.videoSeekAvailable && !empty);
    list_->setVisible(!empty);
    empty_->setVisible(empty);
}

QList<MatchEvent> AnalysisScreen::filtered() const
{
    return filteredActions(fields.events, filter_);
}

QStringList AnalysisScreen::customActionTitlesInMatch() const
{
    return kelvoran::customActionTitlesInMatch(fields.events);
}

QList<int> AnalysisScreen::playersFor(const QString& teamKey) const
{
    return kelvoran::playersFor(fields.events, teamKey);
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
    return {};
}

QCoro::Task<> AnalysisScreen::showAdjustTimeDialog(MatchEvent event)
{
    QPointer<AnalysisScreen> self(this);
    std::function<bool()> sameMatch;
    if (fields.beginMatchChange) {
        sameMatch = fields.beginMatchChange();
        if (!sameMatch)
            co_return;
    }
    AdjustTimeWork work{.matchTime = event.timestamp, .videoPositionMs = event.videoPositionMs};
    auto* dialog = new AdjustTimeDialog(this, fields.eventLabel(event), fields.formatDuration, &work,
                                        event.videoPositionMs.has_value(), event.videoSyncAnchor);
    const QVariant answer = co_await AppDialog::ask(dialog);
    if (!self || answer.typeId() != QMetaType::Int || (sameMatch && !sameMatch()))
        co_return;
    // Given back before the change, which would otherwise wait for this very dialog.
    sameMatch = nullptr;
    switch (answer.toInt()) {
    case AdjustTimeDialog::Save:
        fields.onAdjustEventTime(event, work.matchTime, work.videoPositionMs);
        break;
    case AdjustTimeDialog::SetAnchor:
        if (work.videoPositionMs)
            fields.onSetVideoSyncAnchor(event, *work.videoPositionMs);
        break;
    case AdjustTimeDialog::ClearAnchor:
        fields.onClearVideoSyncAnchor(event);
        break;
    default:
        break;
    }
    if (self)
        refresh();
}

QCoro::Task<> AnalysisScreen::voiceNoteFor(MatchEvent event)
{
    QPointer<AnalysisScreen> self(this);
    co_await fields.onVoiceNote(event);
    if (self)
        refresh();
}

QCoro::Task<> AnalysisScreen::playHighlights()
{
    co_await fields.onPlayHighlights(filtered());
}

} // namespace kelvoran
