#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QStyledItemDelegate>

#include "kelvoran_app_export.h"
#include "stats/season_rules.h"

namespace kelvoran {

// The per-match lines of the season screen, ready to paint: the opponent, the date, the
// figures on the right and, for team lines, the result badge. The display text joins them for
// screen readers.
class KELVORAN_APP_EXPORT SeasonLineModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        OpponentRole = Qt::UserRole + 1,
        DateRole,
        FiguresRole,
        BadgeRole,      // "V", "N", "D" or empty
        BadgeColorRole, // quint32 ARGB
    };

    explicit SeasonLineModel(QObject* parent = nullptr);

    void setPlayerLines(const QList<SeasonMatchLine>& lines);
    void setTeamLines(const QList<TeamMatchLine>& lines);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Row {
        QString opponent;
        QString date;
        QString figures;
        QString badge;
        quint32 badgeColor = 0;
    };
    void setRows(QList<Row> rows);

    QList<Row> rows_;
};

// Paints one line as a card: badge, "vs " and the opponent (cut with an ellipsis), the date
// below, the figures in amber on the right.
class KELVORAN_APP_EXPORT SeasonLineDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int rowHeight = 64;
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace kelvoran
