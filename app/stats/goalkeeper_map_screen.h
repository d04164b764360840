#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

#include "kelvoran_app_export.h"
#include "match/match_event.h"
#include "stats/goalkeeper_map_rules.h"
#include "stats/stats_scroll_page.h"

namespace kelvoran {

// The share of shots one team's goalkeepers saved in each zone of the goal, with the totals
// and a table per zone. It holds the main screen's event list by reference, works everything
// out again at each rebuild and changes nothing.
class KELVORAN_APP_EXPORT GoalkeeperMapScreen : public StatsScrollPage {
    Q_OBJECT
public:
    GoalkeeperMapScreen(const QList<MatchEvent>& events, QString homeTeamName, QString awayTeamName, QWidget* parent = nullptr);

    const QList<MatchEvent>& events;
    const QString homeTeamKey = QStringLiteral("HOME");
    const QString awayTeamKey = QStringLiteral("AWAY");
    const QString homeTeamName;
    const QString awayTeamName;

    [[nodiscard]] const QString& team() const { return team_; }
    [[nodiscard]] std::optional<int> player() const { return player_; }

protected:
    void fillContent(QVBoxLayout* column) override;

private:
    QString team_;
    std::optional<int> player_;
};

// The 3 x 3 goal, each zone showing its save percentage on a tint of its rating colour.
class KELVORAN_APP_EXPORT GoalSaveGrid : public QWidget {
    Q_OBJECT
public:
    explicit GoalSaveGrid(const GoalkeeperFigures& figures, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GoalkeeperFigures figures_;
};

} // namespace kelvoran
