#include "recording/event_history_view.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app_theme.h"
#include "recording/main_screen_state.h"
#include "ui/elided_label.h"
#include "ui/material_icons.h"

namespace kelvoran {

namespace {

constexpr quint32 undoRed = 0xFFE74C3C;
constexpr quint32 anchoredGreen = 0xFF2ECC71;

// One event of the history: a dense row on a card. The whole card is a button (tap: jump to
// the event on the video); the pin inside it is a button of its own.
class EventCard : public QAbstractButton {
public:
    explicit EventCard(QWidget* parent = nullptr) : QAbstractButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    [[nodiscard]] QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(200, 48); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 10, 10);
        QColor fill = argb(colors::card);
        if (isDown())
            fill = fill.lighter(125);
        else if (underMouse())
            fill = fill.lighter(112);
        painter.fillPath(shape, fill);
        if (hasFocus()) {
            painter.setPen(QPen(argb(colors::primary), 2));
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 9, 9);
        }
    }
};

// The application's style sheet sets the text family on every widget, so an icon label names
// the icon font in its own style sheet.
QString iconStyle(const QColor& color, int size, const QColor& background, int radius = 0)
{
    return QStringLiteral("color: %1; background-color: %2; border-radius: %3px; font-family: \"%4\"; font-size: %5px;")
        .arg(AppTheme::cssColor(color), AppTheme::cssColor(background))
        .arg(radius)
        .arg(AppTheme::iconFamily())
        .arg(size);
}

QLabel* glyphLabel(const QString& iconName, const QColor& color, int size, QWidget* parent)
{
    auto* label = new QLabel(icons::glyph(iconName), parent);
    label->setFont(icons::font(size));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(iconStyle(color, size, Qt::transparent));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

EventHistoryView::EventHistoryView(MainScreenState& state, QWidget* parent)
    : QWidget(parent), state_(state), list_(new QVBoxLayout())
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
    undo->setAutoDefault(false);
    undo->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none; border-radius: 8px;"
                                       " padding: 4px 8px; }"
                                       "QPushButton:hover { background-color: rgba(231,76,60,30); }")
                            .arg(AppTheme::cssColor(undoRed)));
    // No confirmation: the last event goes at once, as the coach expects during play.
    connect(undo, &QPushButton::clicked, this, [this] { state_.undoLastAction(); });
    headerRow->addWidget(undo, 0);
    layout->addWidget(header);

    list_->setContentsMargins(8, 4, 8, 4);
    list_->setSpacing(4);
    layout->addLayout(list_);
    refresh();
}

void EventHistoryView::refresh()
{
    Shown now{state_.database, state_.videoSeekAvailable(), state_.homeTeamName(), state_.awayTeamName(),
              state_.periodsCount, state_.customActions};
    // The owner refreshes on every change, the clock tick included; the cards are rebuilt only
    // when something they show changed.
    if (shown_ && *shown_ == now)
        return;
    shown_ = now;

    while (QLayoutItem* item = list_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // The card whose pin led here may still be handling its click.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    cards_.clear();
    emptyText_ = nullptr;

    if (state_.database.isEmpty()) {
        auto* empty = new QLabel(QStringLiteral("Aucune action enregistr\u00e9e"), this);
        empty->setAlignment(Qt::AlignCenter);
        empty->setContentsMargins(0, 24, 0, 24);
        empty->setFont(AppTheme::uiFont(14));
        empty->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppTheme::cssColor(colors::secondaryText)));
        list_->addWidget(empty);
        emptyText_ = empty;
    } else {
        for (int i = static_cast<int>(state_.database.size()) - 1; i >= 0; --i) {
            QWidget* card = buildCard(i);
            list_->addWidget(card);
            cards_.append(card);
        }
    }
    updateGeometry();
}

const MatchEvent* EventHistoryView::liveEvent(int index, const MatchEvent& shown) const
{
    if (index < state_.database.size() && state_.database.at(index) == shown)
        return &state_.database.at(index);
    return nullptr;
}

QWidget* EventHistoryView::buildCard(int index)
{
    const MatchEvent event = state_.database.at(index);
    const QColor color = argb(state_.eventColor(event));
    const QString firstLine = state_.displayTeam(event.team) + QStringLiteral(" \u00b7 ")
                              + (event.playerNumber == 0 ? QStringLiteral("Banc / \u00c9quipe")
                                                         : QStringLiteral("#") + QString::number(event.playerNumber));
    const QString secondLine = state_.formatDuration(event.timestamp) + QStringLiteral(" \u00b7 ") + state_.eventLabel(event);

    auto* card = new EventCard(this);
    card->setAccessibleName(firstLine + QStringLiteral(" \u00b7 ") + secondLine);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 6, 8, 6);
    row->setSpacing(12);

    QColor halo = color;
    halo.setAlphaF(0.2F);
    QLabel* avatar = glyphLabel(state_.eventIcon(event), color, 16, card);
    avatar->setFixedSize(32, 32);
    avatar->setStyleSheet(iconStyle(color, 16, halo, 16));
    row->addWidget(avatar, 0, Qt::AlignVCenter);

    auto* lines = new QVBoxLayout();
    lines->setSpacing(1);
    auto* first = new ElidedLabel(firstLine, card);
    first->setFont(AppTheme::uiFont(13, QFont::DemiBold));
    first->setColor(argb(colors::text));
    first->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* second = new ElidedLabel(secondLine, card);
    second->setFont(AppTheme::uiFont(11));
    second->setColor(argb(colors::secondaryText));
    second->setAttribute(Qt::WA_TransparentForMouseEvents);
    lines->addWidget(first);
    lines->addWidget(second);
    row->addLayout(lines, 1);

    auto* trailing = new QHBoxLayout();
    trailing->setSpacing(4);
    if (state_.videoSeekAvailable()) {
        auto* pin = new QToolButton(card);
        const bool anchored = event.videoSyncAnchor;
        const QString tooltip = anchored
            ? QStringLiteral("Rep\u00e8re vid\u00e9o confirm\u00e9 \u2014 recaler sur la position actuelle")
            : QStringLiteral("Caler cette action sur la position vid\u00e9o actuelle");
        pin->setIcon(icons::icon(anchored ? QStringLiteral("anchor") : QStringLiteral("push_pin"),
                                 argb(anchored ? anchoredGreen : colors::secondaryText), 18));
        pin->setIconSize(QSize(18, 18));
        pin->setToolTip(tooltip);
        pin->setAccessibleName(tooltip);
        pin->setAutoRaise(true);
        pin->setFixedSize(24, 24);
        pin->setCursor(Qt::PointingHandCursor);
        pin->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; background: transparent; }"));
        connect(pin, &QToolButton::clicked, this, [this, index, event] {
            const MatchEvent* live = liveEvent(index, event);
            state_.anchorEventToCurrentVideoPosition(live ? *live : event);
        });
        trailing->addWidget(pin, 0, Qt::AlignVCenter);
    }
    // Only a picture: the whole card is what jumps to the event.
    trailing->addWidget(glyphLabel(QStringLiteral("replay_5"), argb(colors::secondaryText), 18, card), 0, Qt::AlignVCenter);
    row->addLayout(trailing);

    connect(card, &QAbstractButton::clicked, this, [this, index, event] {
        const MatchEvent* live = liveEvent(index, event);
        state_.seekToEvent(live ? *live : event);
    });
    return card;
}

} // namespace kelvoran
