#pragma once

#include <QList>

#include "kelvoran_app_export.h"
#include "stats/season_rules.h"
#include "ui/card_list_model.h"
#include "ui/card_list_view.h"

namespace kelvoran {

// The per-match lines of the season screen, ready to paint: the opponent, the date, the
// figures on the right and, for team lines, the result badge. The display text joins them for
// screen readers. Another player or opponent signals only the lines that differ.
class KELVORAN_APP_EXPORT SeasonLineModel : public CardListModel {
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
        bool operator==(const Row&) const = default;
    };
    void setRows(QList<Row> rows);

    QList<Row> rows_;
};

// Paints one line as a card: badge, "vs " and the opponent (cut with an ellipsis), the date
// below, the figures in amber on the right.
class KELVORAN_APP_EXPORT SeasonLineDelegate : public CardDelegate {
    Q_OBJECT
public:
    static constexpr int rowHeight = 64;
    using CardDelegate::CardDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace kelvoran
