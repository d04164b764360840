/*
 * Shows the saved matches as painted cards and runs the dialogs that act on one of them. refresh()
 * pulls records through the loadMatches callback into the model, the delegate paints them from the
 * model's roles, and activating a row opens a sheet whose answer is passed to a callback or to the
 * rename and delete dialogs. Storage stays behind the callbacks, which are tested before use, so
 * the owner may leave them unset. The dialog flows are coroutines: each holds its own copy of the
 * record and checks that the screen still exists after waiting.
 */
#include "library/saved_matches_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app_theme.h"
#include "ui/app_dialog.h"
#include "ui/bottom_sheet.h"
#include "ui/card_list_model.h"
#include "ui/card_list_view.h"
#include "ui/material_icons.h"
#include "ui/navigator.h"

namespace kelvoran {

namespace {

// The application's style sheet names a font family for every widget, so a label's own font
// has to go through its style sheet too.
void styleLabel(QLabel* label, const QFont& font, quint32 color)
{
    label->setFont(font);
    // The transparent background lets the bar or screen behind the label show through.
    label->setStyleSheet(TextStyle{font, argb(color)}.styleSheet() + QStringLiteral(" background: transparent;"));
}

QLabel* textLabel(const QString& text, const QFont& font, quint32 color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    styleLabel(label, font, color);
    return label;
}

QLabel* iconLabel(const QString& name, quint32 color, int size, QWidget* parent)
{
    // Icons are characters of an icon font, so an icon is a label whose text is one glyph and
    // whose font size is the icon size.
    auto* label = new QLabel(icons::glyph(name), parent);
    styleLabel(label, icons::font(size), color);
    label->setAccessibleName(QString());
    return label;
}

QToolButton* appBarButton(const QString& iconName, const QString& tooltip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(icons::icon(iconName, argb(colors::text), 24));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(tooltip);
    // The button shows no text, so the tooltip also serves as its name for screen readers.
    button->setAccessibleName(tooltip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The values travel through the sheet as plain integers and come back in a QVariant, where
// openActions() casts them to this type again. A new action needs a tile and a case there.
enum class SheetAction { Analysis = 1, Continue, AssociateVideo, Export, Rename, Delete };

// Card geometry: 16 px around the list, 12 px between cards, 16 x 14 px inside a card and
// 8 px between its rows.
constexpr int listMargin = 16;
constexpr int cardGap = 12;
constexpr int padH = 16;
constexpr int padV = 14;
constexpr int rowGap = 8;

// Row heights are measured and cards painted with the fonts from these functions. A font changed
// in just one of the two places would no longer fit its row.
QFont labelFont()
{
    return AppTheme::uiFont(16, QFont::Bold);
}

QFont teamFont()
{
    return AppTheme::uiFont(16, QFont::Bold);
}

QFont scoreFont()
{
    return AppTheme::numberStyle(argb(colors::text), 18).font;
}

QFont detailFont()
{
    return AppTheme::uiFont(13);
}

// Heights of the card's rows as the screen's labels take them (a label's height is not always
// its font's line height), measured once.
int labelHeight(const QFont& font, const QString& text)
{
    // This label is never shown; it exists to be asked for its size hint with the same styling as
    // a real one. It needs a running QApplication, so the heights are measured on first use and
    // not at static initialisation.
    QLabel label(text);
    styleLabel(&label, font, colors::text);
    return label.sizeHint().height();
}

int teamsRowHeight()
{
    // The sample texts only have to be one line long, since just the height is taken. The result
    // is kept for the life of the process, so a later change of font or style doesn't reach it.
    static const int height = std::max(labelHeight(teamFont(), QStringLiteral("MERVAUX")),
                                       labelHeight(scoreFont(), QStringLiteral("0 - 0")));
    return height;
}

int detailsRowHeight()
{
    // The row must hold the tallest of its three kinds of content: the detail text, the 16 px
    // icons and the 20 px menu icon.
    static const int height = std::max({labelHeight(detailFont(), QStringLiteral("1 action")),
                                        labelHeight(icons::font(16), icons::glyph(QStringLiteral("list"))),
                                        labelHeight(icons::font(20), icons::glyph(QStringLiteral("more_vert")))});
    return height;
}

int labelRowHeight()
{
    static const int height = labelHeight(labelFont(), QStringLiteral("Finale"));
    return height;
}

int cardHeight(bool labelled)
{
    // With rows of, say, 24 (label), 26 (teams) and 20 (details) px, a card without a label is 28
    // + 26 + 8 + 20 = 82 px high and a labelled one 82 + 24 + 8 = 114 px.
    return 2 * padV + (labelled ? labelRowHeight() + rowGap : 0) + teamsRowHeight() + rowGap
        + detailsRowHeight();
}

// The card inside its row: the first row also holds the list's top margin, the last its
// bottom margin instead of the gap.
QRect cardRect(const QRect& row, const QModelIndex& index)
{
    // In a first row 400 px wide starting at y = 0, the card starts at (16, 16) and is 368 px
    // wide. The space below it isn't subtracted, because the height comes from cardHeight() and
    // not from the row.
    const int top = index.row() == 0 ? listMargin : 0;
    return QRect(row.left() + listMargin, row.top() + top, row.width() - 2 * listMargin,
                 cardHeight(!index.data(SavedMatchesScreen::LabelRole).toString().isEmpty()));
}

// Draws text and returns where the next item starts.
int drawRun(QPainter* painter, int x, const QRect& row, const QString& text, const QFont& font, quint32 color)
{
    const QFontMetrics metrics(font);
    // The width is that of the full text, so a run isn't shortened; callers that must fit a text
    // into a given width elide it themselves.
    const int width = metrics.horizontalAdvance(text);
    painter->setFont(font);
    painter->setPen(argb(color));
    painter->drawText(QRect(x, row.top(), width, row.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    return x + width;
}

int drawIcon(QPainter* painter, int x, const QRect& row, const QString& name, quint32 color, int size)
{
    return drawRun(painter, x, row, icons::glyph(name), icons::font(size), color);
}

class MatchCardDelegate : public CardDelegate {
public:
    using CardDelegate::CardDelegate;

    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // LabelRole is already trimmed, so a label of blanks gives a card without a label row.
        // cardRect() makes the same test, and both must agree or the card wouldn't fit its row.
        const bool labelled = !index.data(SavedMatchesScreen::LabelRole).toString().isEmpty();
        const int last = index.model()->rowCount() - 1;
        // A middle row is the card plus 12 px, a first or last row has a 16 px margin on its outer
        // side, and a single row has both margins. A row's height thus depends on its position:
        // adding a row below the last one changes the former last row too.
        return {200, (index.row() == 0 ? listMargin : 0) + cardHeight(labelled) + (index.row() == last ? listMargin : cardGap)};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The view's painter is used for other rows as well, so pen, font and render hints are put
        // back by restore() at the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect card = cardRect(option.rect, index);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(card), 16, 16);
        painter->fillPath(shape, argb(colors::card));
        if (hasFocus(option)) {
            painter->setPen(QPen(argb(colors::primary), 1));
            // A 1 px pen is centred on its path; moving the path in by half a pixel puts the line
            // on the card's outermost pixels instead of straddling its edge.
            painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        }
        const QRect inner = card.adjusted(padH, padV, -padH, -padV);
        // The top of the next row to paint. The label moves it down only when there is one, and
        // these steps must add up to the sum in cardHeight().
        int y = inner.top();

        const QString label = index.data(SavedMatchesScreen::LabelRole).toString();
        if (!label.isEmpty()) {
            const QFontMetrics metrics(labelFont());
            painter->setFont(labelFont());
            painter->setPen(argb(colors::amber));
            painter->drawText(QRect(inner.left(), y, inner.width(), labelRowHeight()), Qt::AlignLeft | Qt::AlignVCenter,
                              metrics.elidedText(label, Qt::ElideRight, inner.width()));
            y += labelRowHeight() + rowGap;
        }

        // Home name, score, away name: the names share the width left beside the score.
        const QRect teams(inner.left(), y, inner.width(), teamsRowHeight());
        const QString score = index.data(SavedMatchesScreen::ScoreRole).toString();
        const QFontMetrics scoreMetrics(scoreFont());
        const int scoreWidth = scoreMetrics.horizontalAdvance(score);
        // With 336 px inside the card and a score 60 px wide, each name gets (336 - 60 - 24) / 2 =
        // 126 px: the score starts at 138 and ends at 198, 12 px before the away name at 210. On a
        // very narrow card the result would be negative, hence the lower limit of 0.
        const int nameWidth = std::max(0, (teams.width() - scoreWidth - 2 * 12) / 2);
        const QFontMetrics teamMetrics(teamFont());
        painter->setFont(teamFont());
        painter->setPen(argb(colors::homeGreen));
        painter->drawText(QRect(teams.left(), teams.top(), nameWidth, teams.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          teamMetrics.elidedText(index.data(SavedMatchesScreen::HomeRole).toString(), Qt::ElideRight, nameWidth));
        painter->setPen(argb(colors::awayRed));
        // QRect::right() is left + width - 1, so 1 is added to get the true right edge. The away
        // name then ends exactly at the card's padding.
        painter->drawText(QRect(teams.right() + 1 - nameWidth, teams.top(), nameWidth, teams.height()),
                          Qt::AlignRight | Qt::AlignVCenter,
                          teamMetrics.elidedText(index.data(SavedMatchesScreen::AwayRole).toString(), Qt::ElideRight, nameWidth));
        painter->setFont(scoreFont());
        painter->setPen(argb(colors::text));
        painter->drawText(QRect(teams.left() + nameWidth + 12, teams.top(), scoreWidth, teams.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, score);
        y += teams.height() + rowGap;

        const QRect details(inner.left(), y, inner.width(), detailsRowHeight());
        // From here x runs from left to right: each draw call returns the end of what it drew, and
        // the gap to the next item is added. An icon has 6 px before its text.
        int x = drawIcon(painter, details.left(), details, QStringLiteral("schedule"), colors::secondaryText, 16) + 6;
        x = drawRun(painter, x, details, index.data(SavedMatchesScreen::DateRole).toString(), detailFont(), colors::secondaryText);
        x += 6 + 10;
        x = drawIcon(painter, x, details, QStringLiteral("list"), colors::secondaryText, 16) + 6;
        x = drawRun(painter, x, details, index.data(SavedMatchesScreen::CountRole).toString(), detailFont(), colors::secondaryText);
        // Comes last in the run, so a match without a video leaves no hole.
        if (index.data(SavedMatchesScreen::VideoRole).toBool())
            drawIcon(painter, x + 6 + 10, details, QStringLiteral("videocam"), colors::primary, 16);
        const QString more = icons::glyph(QStringLiteral("more_vert"));
        // Placed from the right edge, independent of x. It is a painted hint and no button: the
        // action sheet opens when the row is activated.
        const int moreWidth = QFontMetrics(icons::font(20)).horizontalAdvance(more);
        drawIcon(painter, details.right() + 1 - moreWidth, details, QStringLiteral("more_vert"), colors::secondaryText, 20);
        painter->restore();
    }
};

// What two records show on their card, to redraw only the cards that changed on a reload.
bool sameCard(const SavedMatchRecord& a, const SavedMatchRecord& b)
{
    // The ids are compared although no card shows them, because rename and delete work by them.
    // The other values are compared as the card presents them; anything new that the card paints
    // must be added here, or a reload would take the changed card for an unchanged one.
    return a.libraryId() == b.libraryId() && a.savedMatchId() == b.savedMatchId() && a.label() == b.label() && a.homeTeamName() == b.homeTeamName()
        && a.awayTeamName() == b.awayTeamName() && a.integer("homeScore") == b.integer("homeScore")
        && a.integer("awayScore") == b.integer("awayScore") && a.savedOrCreatedAt() == b.savedOrCreatedAt()
        && a.eventCount() == b.eventCount() && a.hasVideo() == b.hasVideo();
}

} // namespace

// The records as cards; texts are made when a row is painted or read.
class SavedMatchesModel : public CardListModel {
public:
    // Runs while the screen is still being constructed, so it may store the reference but not use
    // the screen. The parent is set later, in the screen's constructor body.
    explicit SavedMatchesModel(const SavedMatchesScreen& screen) : CardListModel(nullptr), screen_(screen) {}

    void setRecords(const QList<SavedMatchRecord>& records) { updateRows(records_, records, sameCard, false); }
    [[nodiscard]] const QList<SavedMatchRecord>& records() const { return records_; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override
    {
        // A card has no children; Qt's models expect a flat list to report 0 rows under a valid
        // index.
        return parent.isValid() ? 0 : int(records_.size());
    }

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override
    {
        // An invalid index or a row past the end gives an empty QVariant, so the lookup below
        // stays within the list.
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const SavedMatchRecord& record = records_.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return record.title();
        case Qt::AccessibleDescriptionRole:
            // The card is painted and not built from widgets, so assistive tools learn the date
            // and the number of actions from this text, next to the title in the role above.
            return date(record) + QStringLiteral(", ") + SavedMatchesScreen::actionCountText(record.eventCount());
        case SavedMatchesScreen::LabelRole:
            // A blank label becomes empty here, which is what the delegate tests to leave out the
            // label row; title() ignores blank labels in the same way.
            return record.label().value_or(QString()).trimmed();
        case SavedMatchesScreen::HomeRole:
            return record.homeTeamName();
        case SavedMatchesScreen::ScoreRole:
            return QString::number(record.integer("homeScore")) + QStringLiteral(" - ") + QString::number(record.integer("awayScore"));
        case SavedMatchesScreen::AwayRole:
            return record.awayTeamName();
        case SavedMatchesScreen::DateRole:
            return date(record);
        case SavedMatchesScreen::CountRole:
            return SavedMatchesScreen::actionCountText(record.eventCount());
        case SavedMatchesScreen::VideoRole:
            return record.hasVideo();
        default:
            return {};
        }
    }

private:
    QString date(const SavedMatchRecord& record) const
    {
        // Read when a text is needed, so the callback may be set after the model exists. It runs
        // whenever a card is painted, and without it the date stays empty.
        return screen_.formatDate ? screen_.formatDate(record.savedOrCreatedAt()) : QString();
    }

    const SavedMatchesScreen& screen_;
    QList<SavedMatchRecord> records_;
};

SavedMatchesScreen::SavedMatchesScreen(QWidget* parent)
    : QWidget(parent), model_(new SavedMatchesModel(*this)), list_(new CardListView(this))
{
    // Makes the screen the owner of the model, which was created without a parent.
    model_->setParent(this);
    setObjectName(QStringLiteral("SavedMatchesScreen"));
    setAccessibleName(QStringLiteral("Mes matchs"));
    // A plain QWidget doesn't paint its own background unless asked to; with this on, the Window
    // colour set below fills it.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, argb(colors::background));
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* appBar = new QWidget(this);
    appBar->setFixedHeight(56);
    auto* bar = new QHBoxLayout(appBar);
    bar->setContentsMargins(8, 0, 8, 0);
    auto* back = appBarButton(QStringLiteral("arrow_back"), QStringLiteral("Retour"), appBar);
    connect(back, &QToolButton::clicked, this, [this] {
        // The navigator is looked up at the click, when the screen may have been placed in one;
        // without one the button does nothing.
        if (Navigator* nav = Navigator::of(this))
            nav->remove(this);
    });
    bar->addWidget(back);
    bar->addSpacing(8);
    // The stretch of 1 gives the title the spare width and pushes the next two buttons to the
    // right edge.
    bar->addWidget(textLabel(QStringLiteral("Mes matchs"), AppTheme::uiFont(20, QFont::Bold), colors::text, appBar), 1);
    auto* stats = appBarButton(QStringLiteral("bar_chart"), QStringLiteral("Stats de la saison (par joueur)"), appBar);
    connect(stats, &QToolButton::clicked, this, [this] {
        if (onSeasonStats)
            onSeasonStats();
    });
    bar->addWidget(stats);
    auto* import = appBarButton(QStringLiteral("download"), QStringLiteral("Importer un match re\u00e7u"), appBar);
    // The returned task is dropped on purpose: a QCoro task starts at once and goes on without its
    // handle.
    connect(import, &QToolButton::clicked, this, [this] { runImport(); });
    bar->addWidget(import);
    layout->addWidget(appBar);

    emptyState_ = new QWidget(this);
    auto* emptyColumn = new QVBoxLayout(emptyState_);
    emptyColumn->setContentsMargins(listMargin, listMargin, listMargin, listMargin);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(buildEmptyState(), 0, Qt::AlignCenter);
    emptyColumn->addStretch(1);
    // The empty state and the list take the same place with the same stretch; refresh() shows one
    // and hides the other.
    layout->addWidget(emptyState_, 1);

    list_->setObjectName(QStringLiteral("SavedMatchesList"));
    list_->setAccessibleName(QStringLiteral("Mes matchs"));
    list_->setItemDelegate(new MatchCardDelegate(list_));
    list_->setModel(model_);
    connect(list_, &CardListView::rowActivated, this, [this](int row) {
        if (row < model_->records().size())
            openActions(model_->records().at(row));
    });
    layout->addWidget(list_, 1);
    // The constructor loads nothing. Until the owner has set loadMatches and called refresh(), the
    // screen shows its empty state.
    list_->hide();
}

// The reference points into the model, so its content changes with the next refresh(); copy a
// record that must last longer.
const QList<SavedMatchRecord>& SavedMatchesScreen::matches() const
{
    return model_->records();
}

QString SavedMatchesScreen::actionCountText(int count)
{
    // French uses the singular for 0 as well as 1: "0 action", "1 action", "2 actions".
    return QString::number(count) + (count >= 2 ? QStringLiteral(" actions") : QStringLiteral(" action"));
}

void SavedMatchesScreen::refresh()
{
    // Without a loadMatches callback the list becomes empty. Records equal under sameCard() count
    // as unchanged, so a reload needn't redraw their cards.
    model_->setRecords(loadMatches ? loadMatches() : QList<SavedMatchRecord>());
    const bool empty = model_->rowCount() == 0;
    emptyState_->setVisible(empty);
    list_->setVisible(!empty);
}

QWidget* SavedMatchesScreen::buildEmptyState()
{
    // Created without a parent; it gets one when the constructor adds it to the layout of
    // emptyState_.
    auto* box = new QWidget();
    auto* column = new QVBoxLayout(box);
    column->setSpacing(12);
    auto* icon = iconLabel(QStringLiteral("folder_open"), colors::secondaryText, 64, box);
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* title = textLabel(QStringLiteral("Aucun match sauvegard\u00e9"), AppTheme::uiFont(18, QFont::Bold), colors::text, box);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* hint = textLabel(QStringLiteral("Les matchs que vous sauvegardez en fin de rencontre appara\u00eetront ici."),
                           AppTheme::uiFont(14), colors::secondaryText, box);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    column->addWidget(hint);
    return box;
}

// The record is taken by value so that it lives in the coroutine's frame. A reference into the
// model could dangle once the list is reloaded while the sheet is open.
QCoro::Task<> SavedMatchesScreen::openActions(SavedMatchRecord record)
{
    // Cleared by Qt when the screen is destroyed, which can happen while the sheet waits for an
    // answer.
    QPointer<SavedMatchesScreen> self(this);
    auto* sheet = new BottomSheet(this, record.title());
    sheet->addTile(QStringLiteral("insights"), QStringLiteral("Ouvrir l'analyse"), QStringLiteral("Revoir, filtrer, temps forts"),
                   static_cast<int>(SheetAction::Analysis));
    sheet->addTile(QStringLiteral("edit_note"), QStringLiteral("Continuer \u00e0 noter"), QStringLiteral("Rouvrir en mode match"),
                   static_cast<int>(SheetAction::Continue));
    sheet->addTile(QStringLiteral("video_library"), QStringLiteral("Associer une vid\u00e9o"),
                   QStringLiteral("Relier un fichier, un live ou YouTube"), static_cast<int>(SheetAction::AssociateVideo));
    sheet->addTile(QStringLiteral("ios_share"), QStringLiteral("Exporter le match"),
                   QStringLiteral("Partager les stats (+ vid\u00e9o si locale) \u00e0 un autre utilisateur"),
                   static_cast<int>(SheetAction::Export));
    sheet->addDivider();
    sheet->addTile(QStringLiteral("edit"), QStringLiteral("Renommer"), QString(), static_cast<int>(SheetAction::Rename));
    sheet->addTile(QStringLiteral("delete"), QStringLiteral("Supprimer"), QString(), static_cast<int>(SheetAction::Delete),
                   colors::awayRed);
    const QVariant answer = co_await AppDialog::ask(sheet);
    // The screen is tested before its callbacks are touched. An invalid answer means that no
    // action was chosen.
    if (!self || !answer.isValid())
        co_return;
    switch (static_cast<SheetAction>(answer.toInt())) {
    case SheetAction::Analysis:
        if (onOpenAnalysis)
            onOpenAnalysis(record);
        break;
    case SheetAction::Continue:
        if (onContinue)
            onContinue(record);
        break;
    case SheetAction::AssociateVideo:
        if (onAssociateVideo)
            onAssociateVideo(record);
        break;
    case SheetAction::Export:
        if (onExport)
            onExport(record);
        break;
    case SheetAction::Rename:
        // Nothing of the screen is used after this wait, so no second test is needed here;
        // rename() makes its own.
        co_await rename(record);
        break;
    case SheetAction::Delete:
        co_await confirmDelete(record);
        break;
    }
}

QCoro::Task<> SavedMatchesScreen::rename(SavedMatchRecord record)
{
    // The library id, and not the stored "savedMatchId", so that a copied file is renamed and not
    // its original. A record without an id can't be addressed, and no dialog opens.
    const auto id = record.libraryId();
    if (!id)
        co_return;
    QPointer<SavedMatchesScreen> self(this);
    auto* dialog = new AppDialog(this, QStringLiteral("Nommer ce match"));
    const QString hint = QStringLiteral("Ex : Mervaux \u2013 Orvanne, J5");
    auto* field = new QLineEdit(record.label().value_or(QString()), dialog->card());
    field->setPlaceholderText(hint);
    field->setAccessibleName(hint);
    field->setFont(AppTheme::uiFont(15));
    field->setObjectName(QStringLiteral("matchNameField"));
    dialog->contentLayout()->addWidget(field);
    dialog->addButton(QStringLiteral("Annuler"), false);
    dialog->addButton(QStringLiteral("Enregistrer"), true, AppDialog::ButtonStyle::Filled);
    QPointer<AppDialog> guard(dialog);
    // Enter gives the same answer as the "Enregistrer" button.
    connect(field, &QLineEdit::returnPressed, dialog, [guard] {
        if (guard)
            guard->finish(true);
    });
    // Delayed until the event loop runs again, after ask() below has been called. With the field
    // as context, the timer doesn't fire if the field is gone by then.
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
    // The dialog is deleted only after this flow has resumed, so the field can still be read.
    QPointer<QLineEdit> fieldGuard(field);
    const QVariant answer = co_await AppDialog::ask(dialog);
    // "Annuler" answers false, and an invalid answer converts to false too, so both end here
    // without a change.
    if (!self || !answer.toBool() || !fieldGuard)
        co_return;
    // An empty text is passed on as well: a record with a blank label takes its title from the two
    // team names.
    const QString label = fieldGuard->text().trimmed();
    if (onRename)
        onRename(*id, label);
    // The card takes its new name from the reloaded records, so this has to follow onRename.
    refresh();
}

QCoro::Task<> SavedMatchesScreen::confirmDelete(SavedMatchRecord record)
{
    // The id is taken before the question, so a record that can't be addressed isn't asked about.
    const auto id = record.libraryId();
    if (!id)
        co_return;
    QPointer<SavedMatchesScreen> self(this);
    auto* dialog = new AppDialog(this, QStringLiteral("Supprimer ce match ?"));
    dialog->addText(QStringLiteral("\u00ab ") + record.title()
                    + QStringLiteral(" \u00bb sera d\u00e9finitivement supprim\u00e9 de vos matchs."));
    dialog->addButton(QStringLiteral("Annuler"), false);
    dialog->addButton(QStringLiteral("Supprimer"), true, AppDialog::ButtonStyle::Text, colors::awayRed);
    const QVariant answer = co_await AppDialog::ask(dialog);
    if (!self || !answer.toBool())
        co_return;
    if (onDelete)
        onDelete(*id);
    // Reloads after the deletion, which also switches to the empty state when the last match is
    // gone.
    refresh();
}

QCoro::Task<> SavedMatchesScreen::runImport()
{
    if (!onImport)
        co_return;
    QPointer<SavedMatchesScreen> self(this);
    const bool imported = co_await onImport();
    // The screen may have been closed during the import, so it is tested first. When onImport
    // reports false the list is left as it was.
    if (self && imported)
        self->refresh();
}

} // namespace kelvoran
