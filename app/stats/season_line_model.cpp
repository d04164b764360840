/*
 * Turns the season's player or team lines into rows of finished text and paints each row as a
 * card. Both setters build a complete new list and hand it to setRows, where it is compared with
 * the rows already held. The delegate reads a row back through the model's roles, so the card and
 * the text for screen readers come from the same Row. A row with an empty badge is painted and
 * read out without one.
 */
#include "stats/season_line_model.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

#include "app_theme.h"

namespace kelvoran {

namespace {

// Takes the letters matchResult returns. A draw ("N") has no test of its own and falls through to
// the neutral colour.
quint32 badgeColorOf(const QString& result)
{
    if (result == QStringLiteral("V"))
        return colors::homeGreen;
    if (result == QStringLiteral("D"))
        return colors::awayRed;
    return colors::secondaryText;
}

} // namespace

SeasonLineModel::SeasonLineModel(QObject* parent) : CardListModel(parent) {}

void SeasonLineModel::setPlayerLines(const QList<SeasonMatchLine>& lines)
{
    QList<Row> rows;
    rows.reserve(lines.size());
    // The empty badge marks a player line: data and paint both skip it, so the colour 0 beside it
    // is not used for painting.
    for (const SeasonMatchLine& line : lines)
        rows.append(Row{line.opponent, line.date, playerLineFigures(line), {}, 0});
    setRows(std::move(rows));
}

void SeasonLineModel::setTeamLines(const QList<TeamMatchLine>& lines)
{
    QList<Row> rows;
    rows.reserve(lines.size());
    for (const TeamMatchLine& line : lines) {
        const QString result = matchResult(line);
        // A 28 to 25 home win becomes "28 - 25" with badge "V" and the green of badgeColorOf.
        rows.append(Row{line.opponent, line.date, QStringLiteral("%1 - %2").arg(line.homeScore).arg(line.awayScore), result,
                        badgeColorOf(result)});
    }
    setRows(std::move(rows));
}

void SeasonLineModel::setRows(QList<Row> rows)
{
    // Row's defaulted equality covers the badge and its colour too, so a row that differs in one
    // field counts as changed.
    updateRows(rows_, rows, std::equal_to<Row>(), false);
}

int SeasonLineModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is itself a row and has no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant SeasonLineModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rows_.size())
        return {};
    const Row& row = rows_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: {
        // Empty parts are left out, so no stray comma appears: badge "V", opponent "LIMA", no date
        // and "28 - 25" give "V, vs LIMA, 28 - 25".
        QStringList parts;
        if (!row.badge.isEmpty())
            parts.append(row.badge);
        parts.append(QStringLiteral("vs ") + row.opponent);
        if (!row.date.isEmpty())
            parts.append(row.date);
        parts.append(row.figures);
        return parts.join(QStringLiteral(", "));
    }
    case OpponentRole:
        return row.opponent;
    case DateRole:
        return row.date;
    case FiguresRole:
        return row.figures;
    case BadgeRole:
        return row.badge;
    case BadgeColorRole:
        return row.badgeColor;
    default:
        return {};
    }
}

void SeasonLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The gap between cards is taken from the row itself: of the 64 of rowHeight the card keeps
    // 58, and the text area inside it 42.
    const QRectF card = QRectF(option.rect).adjusted(0, 3, 0, -3);
    QPainterPath path;
    path.addRoundedRect(card, 12, 12);
    painter->fillPath(path, argb(colors::card));
    if (hasFocus(option)) {
        painter->setPen(QPen(argb(colors::primary), 1.5));
        painter->drawPath(path);
    }

    QRectF inner = card.adjusted(14, 8, -14, -8);
    const QString badge = index.data(SeasonLineModel::BadgeRole).toString();
    if (!badge.isEmpty()) {
        QColor color = argb(index.data(SeasonLineModel::BadgeColorRole).value<quint32>());
        const QRectF circle(inner.left(), inner.center().y() - 15, 30, 30);
        QColor fill = color;
        fill.setAlphaF(0.2f);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawEllipse(circle);
        painter->setPen(color);
        painter->setFont(AppTheme::uiFont(14, QFont::Bold));
        painter->drawText(circle, Qt::AlignCenter, badge);
        // Moves the texts 42 to the right, the circle's 30 and a gap of 12. Without a badge they
        // start at the card's inner edge.
        inner.setLeft(circle.right() + 12);
    }

    const QString figures = index.data(SeasonLineModel::FiguresRole).toString();
    const QFont figuresFont = AppTheme::uiFont(15, QFont::Bold);
    // The figures are measured first because they keep their full width; the opponent's name gets
    // what remains.
    const double figuresWidth = QFontMetricsF(figuresFont).horizontalAdvance(figures) + 2;
    painter->setFont(figuresFont);
    painter->setPen(argb(colors::amber));
    painter->drawText(QRectF(inner.right() - figuresWidth, inner.top(), figuresWidth, inner.height()),
                      Qt::AlignRight | Qt::AlignVCenter, figures);

    // On a very narrow card the remainder would be negative, so it stops at zero.
    const QRectF texts(inner.left(), inner.top(), std::max(0.0, inner.width() - figuresWidth - 12), inner.height());
    const QFont nameFont = AppTheme::uiFont(15, QFont::DemiBold);
    painter->setFont(nameFont);
    painter->setPen(argb(colors::text));
    const QString name = QFontMetrics(nameFont).elidedText(QStringLiteral("vs ") + index.data(SeasonLineModel::OpponentRole).toString(),
                                                          Qt::ElideRight, int(texts.width()));
    // drawText with a string takes no markup: the opponent's name is shown as typed.
    painter->drawText(QRectF(texts.left(), texts.top(), texts.width(), texts.height() / 2), Qt::AlignLeft | Qt::AlignBottom, name);
    painter->setFont(AppTheme::uiFont(12));
    painter->setPen(argb(colors::secondaryText));
    painter->drawText(QRectF(texts.left(), texts.center().y() + 2, texts.width(), texts.height() / 2 - 2), Qt::AlignLeft | Qt::AlignTop,
                      index.data(SeasonLineModel::DateRole).toString());
    painter->restore();
}

QSize SeasonLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), rowHeight};
}

} // namespace kelvoran
