/*
 * Shows the recorded events as a list of cards, newest first, with a button that undoes the last
 * one. The view's refresh() makes the model compare its own copy of the events with the state's
 * and announce the differences; the delegate then paints each card from the model's roles. Clicks
 * travel the other way: the list reports a row, the model turns it into an event, and the state
 * seeks the video or anchors that event. The model holds a reference to the state, which must
 * therefore outlive it.
 */
#include "recording/event_history_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "app_theme.h"
#include "recording/main_screen_state.h"
#include "ui/card_list_model.h"
#include "ui/card_list_view.h"
#include "ui/elided_label.h"
#include "ui/material_icons.h"

namespace kelvoran {

namespace {

constexpr quint32 undoRed = 0xFFE74C3C;
constexpr quint32 anchoredGreen = 0xFF2ECC71;

// What the delegate asks of the model for one card. SeekRole is the same for all rows; the others
// depend on the event.
enum Role {
    FirstLineRole = Qt::UserRole + 1,
    SecondLineRole,
    IconRole,
    ColorRole,
    AnchoredRole,
    SeekRole,
};

// Card geometry: 8 px side margins, 4 px between cards, a dense row inside.
constexpr int sideMargin = 8;
// Part of each row's height, below the card, so the list itself needs no spacing.
constexpr int cardGap = 4;
constexpr int padLeft = 12;
constexpr int padRight = 8;
constexpr int padVertical = 6;
constexpr int avatarSize = 32;
constexpr int rowSpacing = 12;
constexpr int lineSpacing = 1;
constexpr int pinSize = 24;
constexpr int trailingSpacing = 4;
constexpr int glyphSize = 18;

QFont firstLineFont()
{
    return AppTheme::uiFont(13, QFont::DemiBold);
}

QFont secondLineFont()
{
    return AppTheme::uiFont(11);
}

// Painting and the pin's click area both start from this rectangle, so the gap and margins belong
// to neither.
QRect cardRect(const QRect& row)
{
    return row.adjusted(sideMargin, 0, -sideMargin, -cardGap);
}

// The replay picture at the card's right end, and the pin before it.
QRect replayRect(const QRect& card)
{
    // QRect::right() is the last pixel inside, hence the + 1. A 200 px row starting at 0 has its
    // card at 8 to 191, so the picture starts at 191 - 8 - 18 + 1 = 166 and leaves 8 px free on
    // its right.
    return QRect(card.right() - padRight - glyphSize + 1, card.center().y() - glyphSize / 2, glyphSize, glyphSize);
}

QRect pinRect(const QRect& card)
{
    const QRect replay = replayRect(card);
    // Continuing that example, the pin starts at 166 - 4 - 24 = 138.
    return QRect(replay.left() - trailingSpacing - pinSize, card.center().y() - pinSize / 2, pinSize, pinSize);
}

void drawGlyph(QPainter* painter, const QRectF& rect, const QString& name, const QColor& color, int size)
{
    // Icons are characters of an icon font, so the pen colours them and the font size scales them.
    painter->setFont(icons::font(size));
    painter->setPen(color);
    painter->drawText(rect, Qt::AlignCenter, icons::glyph(name));
}

// The same text, telling copies of one text apart without reading them: the history compares
// thousands of unchanged events, copies of each other, at every refresh.
bool sameText(const QString& a, const QString& b)
{
    // Copies of a QString share their buffer until one is modified, so equal pointers and lengths
    // settle it. Separate buffers still get a full comparison.
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// Whether two events show the same card (what a card shows of its event, nothing else).
bool sameCard(const MatchEvent& a, const MatchEvent& b)
{
    // Numbers and flags are compared before texts, as they cost less. If a card starts to show
    // another field of its event, that field belongs here too, or a change to it would pass for no
    // change. The video position is left out, and eventAt() makes up for that.
    return a.timestamp == b.timestamp && a.playerNumber == b.playerNumber && a.videoSyncAnchor == b.videoSyncAnchor
        && sameText(a.team, b.team) && sameText(a.actionTitle, b.actionTitle);
}

} // namespace

// The events as cards: the model keeps the list it shows and, on refresh, tells the view only
// which rows were added, removed or changed. Texts are made when a row is painted or read.
class EventHistoryModel : public CardListModel {
public:
    explicit EventHistoryModel(MainScreenState& state, QObject* parent) : CardListModel(parent), state_(state) {}

    // What every card depends on besides its event.
    struct Context {
        // Compared as a whole in sync(). A new outside value that cards show must be added here,
        // or a change of it would not mark the rows as changed.
        bool seekAvailable = false;
        QString homeName;
        QString awayName;
        int periodsCount = 0;
        QList<CustomActionMeta> customActions;
        bool operator==(const Context&) const = default;
    };

    // Brings the rows up to date with the state; until it runs, the model goes on answering from
    // its own copy. On the first call there is no revision yet, so the comparison starts at the
    // first event.
    void sync()
    {
        Context now{state_.videoSeekAvailable(), state_.homeTeamName(), state_.awayTeamName(), state_.periodsCount,
                    state_.customActions};
        // Only the events after the unchanged start are compared: one action, one row.
        const qsizetype unchanged = syncedRevision_ ? state_.database.unchangedPrefixSince(*syncedRevision_) : 0;
        updateRows(events_, state_.database.list(), sameCard, true, unchanged);
        // Taken once the rows match the list, so the next call measures its unchanged start from
        // exactly what events_ now holds.
        syncedRevision_ = state_.database.revision();
        // Team names, periods, custom actions and video availability can alter cards whose events
        // stayed the same, so any difference marks all rows.
        if (now != context_) {
            // Stored before the signal, because data() answers SeekRole from context_ and the view
            // may ask again at once.
            context_ = now;
            allRowsChanged();
        }
    }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override
    {
        // The list is flat: a valid parent, meaning a card, has no children.
        return parent.isValid() ? 0 : int(events_.size());
    }

    // The event a row shows: the state's own (with its current video position) while it is
    // still the one on the card.
    [[nodiscard]] MatchEvent eventAt(int row) const
    {
        // Events are kept oldest first and shown newest first: with 5 events, row 0 is index 4 and
        // row 4 is index 0. The row must be within rowCount().
        const int i = int(events_.size()) - 1 - row;
        const MatchEvent& shown = events_.at(i);
        // The state may have changed since the last sync. If index i is gone or now holds an event
        // with a different card, the copy behind the visible card is returned instead.
        if (i < state_.database.size() && sameCard(state_.database.at(i), shown))
            return state_.database.at(i);
        return shown;
    }

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        // The same reversal as in eventAt(), but always on the model's own copy, so painting stays
        // consistent with the rows already announced.
        const MatchEvent& event = events_.at(events_.size() - 1 - index.row());
        switch (role) {
        case FirstLineRole:
            return firstLine(event);
        case SecondLineRole:
            return secondLine(event);
        // Screen readers get both lines in one text, since the delegate only draws them as pixels.
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return firstLine(event) + QStringLiteral(" \u00b7 ") + secondLine(event);
        case IconRole:
            return state_.eventIcon(event);
        case ColorRole:
            return state_.eventColor(event);
        case AnchoredRole:
            return event.videoSyncAnchor;
        case SeekRole:
            return context_.seekAvailable;
        default:
            return {};
        }
    }

private:
    QString firstLine(const MatchEvent& event) const
    {
        // Player number 0 stands for the bench or the whole team, so it gets words instead of
        // "#0".
        return state_.displayTeam(event.team) + QStringLiteral(" \u00b7 ")
            + (event.playerNumber == 0 ? QStringLiteral("Banc / \u00c9quipe") : QStringLiteral("#") + QString::number(event.playerNumber));
    }
    QString secondLine(const MatchEvent& event) const
    {
        return state_.formatDuration(event.timestamp) + QStringLiteral(" \u00b7 ") + state_.eventLabel(event);
    }

    MainScreenState& state_;
    // The events as of the last sync, oldest first. The row count comes from here and not from the
    // state, so it changes only through updateRows().
    QList<MatchEvent> events_;
    // The revision of the state's events that events_ shows; none before the first sync.
    std::optional<quint64> syncedRevision_;
    Context context_;
};

namespace {

// One event card: the event's icon in a tinted circle, two lines of text, the pin while a
// video can be sought, and the replay picture.
class EventCardDelegate : public CardDelegate {
public:
    using CardDelegate::CardDelegate;

    // Without a video to seek, a card has no button at all. Otherwise the click area is the very
    // rectangle in which paint() centres the pin.
    [[nodiscard]] QList<CardButton> buttons(const QRect& rect, const QModelIndex& index) const override
    {
        if (!index.data(SeekRole).toBool())
            return {};
        return {CardButton{EventHistoryView::pinButton, pinTooltip(index.data(AnchoredRole).toBool()), pinRect(cardRect(rect))}};
    }

    // The height ignores the event and includes the gap below the card. The list is told that all
    // rows are equally tall, so this must not start to depend on the index.
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {200, cardHeight() + cardGap};
    }

    // Paints background, focus ring, icon circle, texts and trailing icons in that order. Every
    // position derives from the card rectangle, and the painter is restored for the next row.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect card = cardRect(option.rect);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(card), 10, 10);
        QColor fill = argb(colors::card);
        // Pressed is tested first, as a pressed card is usually hovered too and should get the
        // stronger tint.
        if (isPressed(option, index))
            fill = fill.lighter(125);
        else if (isHovered(option))
            fill = fill.lighter(112);
        painter->fillPath(shape, fill);
        if (hasFocus(option)) {
            painter->setPen(QPen(argb(colors::primary), 2));
            // Inset by 1 px so that the 2 px pen stays inside the card, with the corner radius
            // reduced to match.
            painter->drawRoundedRect(QRectF(card).adjusted(1, 1, -1, -1), 9, 9);
        }

        const QColor color = argb(index.data(ColorRole).toUInt());
        // On a 44 px card, center().y() is 21 when the top is 0. The circle then starts at 21 - 16
        // + 1 = 6 and leaves 6 px above and below.
        const QRect avatar(card.left() + padLeft, card.center().y() - avatarSize / 2 + 1, avatarSize, avatarSize);
        QColor halo = color;
        halo.setAlphaF(0.2F);
        painter->setPen(Qt::NoPen);
        painter->setBrush(halo);
        painter->drawEllipse(avatar);
        drawGlyph(painter, avatar, index.data(IconRole).toString(), color, 16);

        const bool seek = index.data(SeekRole).toBool();
        // Text ends before the pin if there is one, otherwise before the replay picture, so cards
        // gain room when no video can be sought.
        const int trailingLeft = seek ? pinRect(card).left() : replayRect(card).left();
        const int textLeft = avatar.right() + 1 + rowSpacing;
        // For the 200 px row, text starts at 64 and is 138 - 12 - 64 = 62 px wide with the pin, 90
        // px without. Very narrow rows stop at 0 rather than going negative.
        const int textWidth = std::max(0, trailingLeft - rowSpacing - textLeft);
        const QFontMetrics first(firstLineFont());
        const QFontMetrics second(secondLineFont());
        const int inner = card.height() - 2 * padVertical;
        const int linesHeight = first.height() + lineSpacing + second.height();
        // Spare height is shared by the two lines, the second taking the odd pixel.
        const int spare = std::max(0, inner - linesHeight);
        // With line heights of 15 and 13 and 32 px inside, 3 px are spare: the first line gets 15
        // + 1 and the second 13 + 2, which with the 1 px between them fills the 32 px.
        const int firstHeight = first.height() + spare / 2;
        const int top = card.top() + padVertical;
        painter->setFont(firstLineFont());
        painter->setPen(argb(colors::text));
        painter->drawText(QRect(textLeft, top, textWidth, firstHeight), Qt::AlignLeft | Qt::AlignVCenter,
                          first.elidedText(index.data(FirstLineRole).toString(), Qt::ElideRight, textWidth));
        painter->setFont(secondLineFont());
        painter->setPen(argb(colors::secondaryText));
        painter->drawText(QRect(textLeft, top + firstHeight + lineSpacing, textWidth, second.height() + spare - spare / 2),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          second.elidedText(index.data(SecondLineRole).toString(), Qt::ElideRight, textWidth));

        if (seek) {
            const bool anchored = index.data(AnchoredRole).toBool();
            const QRect pin = pinRect(card);
            // center() rounds down for an even size, and the + 1 corrects that: an 18 px icon in
            // the 24 px pin area has 3 px on each side.
            const QRect pinIcon(pin.center().x() - glyphSize / 2 + 1, pin.center().y() - glyphSize / 2 + 1, glyphSize, glyphSize);
            icons::icon(anchored ? QStringLiteral("anchor") : QStringLiteral("push_pin"),
                        argb(anchored ? anchoredGreen : colors::secondaryText), glyphSize)
                .paint(painter, pinIcon);
        }
        drawGlyph(painter, replayRect(card), QStringLiteral("replay_5"), argb(colors::secondaryText), glyphSize);
        painter->restore();
    }

    static QString pinTooltip(bool anchored)
    {
        return anchored ? QStringLiteral("Rep\u00e8re vid\u00e9o confirm\u00e9 \u2014 recaler sur la position actuelle")
                        : QStringLiteral("Caler cette action sur la position vid\u00e9o actuelle");
    }

private:
    static int cardHeight()
    {
        const int lines = QFontMetrics(firstLineFont()).height() + lineSpacing + QFontMetrics(secondLineFont()).height();
        // The taller of circle and text decides, so large fonts stretch the card instead of being
        // cut. With 29 px of text, the card is 12 + 32 = 44 px and its row 48 px.
        return 2 * padVertical + std::max(avatarSize, lines);
    }
};

} // namespace

// Links the button offered by the delegate to the handler in the view: both sides compare this id.
const QString EventHistoryView::pinButton = QStringLiteral("pin");

EventHistoryView::EventHistoryView(MainScreenState& state, QWidget* parent)
    : QWidget(parent), state_(state), model_(new EventHistoryModel(state, this)), list_(new CardListView(this)),
      emptyText_(new QLabel(QStringLiteral("Aucune action enregistr\u00e9e"), this))
{
    setObjectName(QStringLiteral("EventHistoryView"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("HistoryHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("#HistoryHeader { background-color: %1; }").arg(AppTheme::cssColor(colors::field)));
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(12, 2, 6, 2);
    headerRow->setSpacing(5);
    auto* title = new ElidedLabel(QStringLiteral("HISTORIQUE  \u00b7  clic pour revoir"), header);
    QFont titleFont = AppTheme::uiFont(12, QFont::DemiBold);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    title->setFont(titleFont);
    title->setColor(argb(colors::text));
    headerRow->addWidget(title, 1);
    auto* undo = new QPushButton(icons::icon(QStringLiteral("undo"), argb(undoRed), 16), QStringLiteral("Annuler"), header);
    undo->setIconSize(QSize(16, 16));
    undo->setFont(AppTheme::uiFont(12, QFont::DemiBold));
    undo->setMinimumHeight(30);
    undo->setCursor(Qt::PointingHandCursor);
    // Keeps Enter from triggering an undo if the view sits in a dialog.
    undo->setAutoDefault(false);
    undo->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none; border-radius: 8px;"
                                       " padding: 4px 8px; }"
                                       "QPushButton:hover { background-color: rgba(231,76,60,30); }")
                            .arg(AppTheme::cssColor(undoRed)));
    // No confirmation: the last event goes at once, as the coach expects during play.
    connect(undo, &QPushButton::clicked, this, [this] { state_.undoLastAction(); });
    headerRow->addWidget(undo, 0);
    layout->addWidget(header);

    emptyText_->setAlignment(Qt::AlignCenter);
    // 24 px above and below the text, plus the list's own 4 px at the bottom (cards carry their gap).
    emptyText_->setContentsMargins(0, 24, 0, 28);
    emptyText_->setFont(AppTheme::uiFont(14));
    emptyText_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(colors::secondaryText)));
    layout->addSpacing(4);
    layout->addWidget(emptyText_);

    list_->setObjectName(QStringLiteral("EventHistoryList"));
    list_->setAccessibleName(QStringLiteral("Historique des actions"));
    // The list can measure one row and reuse the result for a long history.
    list_->setUniformItemSizes(true);
    // Item views do not take ownership of a delegate; the list is its parent and deletes it.
    list_->setItemDelegate(new EventCardDelegate(list_));
    list_->setModel(model_);
    list_->setGrowsWithContent(true);
    connect(list_, &CardListView::rowActivated, this, &EventHistoryView::seekTo);
    // A press on the pin arrives with its id and anchors the event; activating the card itself
    // seeks the video.
    connect(list_, &CardListView::buttonPressed, this, [this](int row, const QString& id) {
        if (id == pinButton)
            anchor(row);
    });
    layout->addWidget(list_);
    // Sets the first rows and decides between list and empty text before the view is shown.
    refresh();
}

void EventHistoryView::refresh()
{
    // The owner refreshes on every change, the clock tick included; the model signals only the
    // rows whose card changed.
    model_->sync();
    // Read after sync(), so exactly one of the two widgets is visible and it fits the current
    // events.
    const bool empty = model_->rowCount() == 0;
    emptyText_->setVisible(empty);
    list_->setVisible(!empty);
}

void EventHistoryView::layoutNow()
{
    list_->layoutRowsNow();
}

void EventHistoryView::seekTo(int row)
{
    // Rows past the end are ignored; the row is expected not to be negative.
    if (row < model_->rowCount())
        state_.seekToEvent(model_->eventAt(row));
}

// Only passes the request to the state. The card's pin turns green once a later refresh() finds
// the event's anchor flag set.
void EventHistoryView::anchor(int row)
{
    if (row < model_->rowCount())
        state_.anchorEventToCurrentVideoPosition(model_->eventAt(row));
}

} // namespace kelvoran
