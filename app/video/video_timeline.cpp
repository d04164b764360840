/*
 * Paints the events of the shared state as dots along a track and turns a point back into an event
 * for taps and tooltips. Painting and hit testing both go through trackRectFor and dotLeft, so a
 * change of the geometry there moves the dots and their tap areas together. The track's width
 * depends on the printed count, which is why it is worked out anew each time. Dot pictures are
 * cached by colour for one pixel ratio, which paintEvent sets before it asks for a dot.
 */
#include "video/video_timeline.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <utility>

#include "app_theme.h"
#include "recording/main_screen_state.h"
#include "ui/material_icons.h"
#include "video/video_rules.h"

namespace kelvoran {

namespace {

constexpr int stripHeight = 54;
constexpr int marginX = 16;
constexpr int marginY = 8;
constexpr int iconSize = 18;
constexpr int spacing = 10;
// Bar and dot tops count from the track's top, itself at marginY: dots cover y 16 to 27 and the
// bar y 24 to 27, so both end on the same row.
constexpr int barTop = 16;
constexpr int barHeight = 4;
constexpr int dotSize = 12;
constexpr int dotTop = 8;
constexpr double dotBorder = 1.5;
const QString noVideoText = QStringLiteral("La timeline s'affiche quand une vid\u00e9o est charg\u00e9e");

// Measures the count in trackRectFor and draws it in paintEvent: with two different fonts the
// number would no longer fit the room kept for it.
QFont countFont()
{
    return AppTheme::uiFont(12);
}

} // namespace

VideoTimeline::VideoTimeline(MainScreenState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("videoTimeline"));
    setFixedHeight(stripHeight);
    setMouseTracking(false);
    // Qt no longer clears the background, so paintEvent has to fill the whole widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    refresh();
}

// The widget connects to no signal of the state: its accessible name and cursor stay as they were
// until this is called after a change of the events or the duration.
void VideoTimeline::refresh()
{
    setAccessibleName(QStringLiteral("Timeline vid\u00e9o : %1 action(s)").arg(shownCount()));
    const std::optional<qint64> duration = state_.timelineDurationMs();
    // The dots take taps once there is a video to place them on.
    if (duration && *duration > 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    update();
}

int VideoTimeline::shownCount() const
{
    return state_.database.videoPlacedCount();
}

QRect VideoTimeline::trackRect() const
{
    return trackRectFor(QString::number(shownCount()));
}

// A strip 600 wide with a count 14 wide gives left 44 and right 560, a track of 516. A longer
// count shortens the track, and a strip too narrow for both gets a width of 0, not a negative one.
QRect VideoTimeline::trackRectFor(const QString& count) const
{
    const int countWidth = QFontMetrics(countFont()).horizontalAdvance(count);
    const int left = marginX + iconSize + spacing;
    const int right = width() - marginX - countWidth - spacing;
    return QRect(left, marginY, std::max(0, right - left), height() - 2 * marginY);
}

std::optional<double> VideoTimeline::dotLeft(qsizetype index, const QRect& track, qint64 duration) const
{
    const MatchEvent& event = state_.database.at(index);
    if (!event.videoPositionMs || duration <= 0)
        return std::nullopt;
    // The dot's centre, not its edge, sits at the fraction: on a track at 44 and 516 wide, 30 s of
    // 120 s lies at 44 + 129 = 173 and the left edge at 167. A dot at either end sticks out of the
    // track by half its size.
    return track.left() + timelineFraction(*event.videoPositionMs, duration) * track.width() - dotSize / 2.0;
}

std::optional<QPoint> VideoTimeline::dotCentre(qsizetype index) const
{
    const QRect track = trackRect();
    const std::optional<double> left = dotLeft(index, track, state_.timelineDurationMs().value_or(0));
    if (!left)
        return std::nullopt;
    return QPoint(qRound(*left + dotSize / 2.0), track.top() + dotTop + dotSize / 2);
}

std::optional<qsizetype> VideoTimeline::eventAt(const QPoint& point) const
{
    const QRect track = trackRect();
    const qint64 duration = state_.timelineDurationMs().value_or(0);
    const int top = track.top() + dotTop;
    // Points off the dots' row are turned away before the walk over the events.
    if (duration <= 0 || point.y() < top || point.y() >= top + dotSize)
        return std::nullopt;
    // Later dots lie over earlier ones: the last one under the point is the one shown.
    for (qsizetype i = state_.database.size() - 1; i >= 0; --i) {
        const std::optional<double> left = dotLeft(i, track, duration);
        // The whole square of the dot counts, corners included.
        if (left && point.x() >= *left && point.x() < *left + dotSize)
            return i;
    }
    return std::nullopt;
}

// Needs dotsRatio_ set, as it starts at 0 and would give an empty picture. The returned reference
// points into the hash: use it before the next call, whose insert may move the entries.
const QPixmap& VideoTimeline::dot(quint32 color)
{
    auto found = dots_.find(color);
    if (found != dots_.end())
        return *found;
    // One picture per colour: a long match paints the same few dots many times.
    const qreal ratio = dotsRatio_;
    // Sized in device pixels, 24 by 24 at ratio 2; the ratio set next lets the painter below still
    // draw in 12 by 12 units.
    QPixmap pixmap(QSize(dotSize, dotSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(argb(colors::background), dotBorder));
    painter.setBrush(argb(color));
    // The pen is centred on the outline, so half its width is kept free on each side; otherwise
    // the picture's edge would cut the border.
    const double inset = dotBorder / 2.0;
    painter.drawEllipse(QRectF(inset, inset, dotSize - 2 * inset, dotSize - 2 * inset));
    painter.end();
    return *dots_.insert(color, pixmap);
}

void VideoTimeline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), argb(colors::background));

    const QString count = QString::number(shownCount());
    const QRect track = trackRectFor(count);
    // Made again when the widget comes to a screen with another pixel ratio.
    if (icon_.isNull() || icon_.devicePixelRatio() != devicePixelRatioF())
        icon_ = icons::icon(QStringLiteral("timeline"), argb(colors::secondaryText), iconSize)
                    .pixmap(QSize(iconSize, iconSize), devicePixelRatioF());
    painter.drawPixmap(marginX, (height() - iconSize) / 2, icon_);

    painter.setFont(countFont());
    painter.setPen(argb(colors::secondaryText));
    // QRect::right() is the last column inside the track, hence the + 1: with the track 44 to 559
    // the text starts at 570, where trackRectFor left room for it.
    painter.drawText(QRect(track.right() + 1 + spacing, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, count);

    const std::optional<qint64> duration = state_.timelineDurationMs();
    if (!duration || *duration <= 0) {
        painter.drawText(track, Qt::AlignCenter | Qt::TextSingleLine, noVideoText);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(argb(colors::field));
    painter.drawRoundedRect(QRectF(track.left(), track.top() + barTop, track.width(), barHeight), 2, 2);

    // Also true at the first paint, since no real ratio equals the initial 0.
    if (devicePixelRatioF() != dotsRatio_) {
        dots_.clear();
        dotsRatio_ = devicePixelRatioF();
    }
    const int top = track.top() + dotTop;
    const QList<MatchEvent>& events = state_.database.list();
    // Whole pixels: the cached dots are then copied, never resampled.
    for (qsizetype i = 0; i < events.size(); ++i) {
        if (const std::optional<double> left = dotLeft(i, track, *duration))
            painter.drawPixmap(QPoint(qRound(*left), top), dot(state_.eventColor(events.at(i))));
    }
}

void VideoTimeline::mouseReleaseEvent(QMouseEvent* event)
{
    // The point of release decides, wherever in the strip the press began; letting go outside the
    // strip cancels the tap.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (const std::optional<qsizetype> index = eventAt(event->position().toPoint()))
        state_.seekToEvent(state_.database.at(*index));
}

bool VideoTimeline::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const std::optional<qsizetype> index = eventAt(help->pos())) {
            const MatchEvent& shown = state_.database.at(*index);
            const QString text = state_.formatDuration(shown.timestamp) + QStringLiteral(" \u00b7 ")
                                 + state_.displayTeam(shown.team) + QStringLiteral(" \u00b7 ") + state_.eventLabel(shown);
            // Names and labels come from the user: shown as typed, never as markup. Tooltips are
            // plain text in this application (ui/plain_text_labels): an escaped text would show
            // its entities.
            QToolTip::showText(help->globalPos(), text, this);
        } else {
            QToolTip::hideText();
            // An ignored help event goes on to the parent widget, which may have a tooltip of its
            // own.
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

} // namespace kelvoran
