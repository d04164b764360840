#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "kelvoran_app_export.h"
#include "match/match_event.h"
#include "stats/shot_map_rules.h"
#include "stats/stats_scroll_page.h"

namespace kelvoran {

class ShotMapCanvas;

// Where one team's shots were taken, filtered by team, player, phase and zone, as an
// efficiency or a density map with the totals and a table per zone. It holds the main
// screen's event list by reference, works everything out again at each rebuild and changes
// nothing.
class KELVORAN_APP_EXPORT ShotMapScreen : public StatsScrollPage {
    Q_OBJECT
public:
    ShotMapScreen(const QList<MatchEvent>& events, QString homeTeamName, QString awayTeamName, QList<int> homeRoster,
                  QList<int> awayRoster, QWidget* parent = nullptr);

    const QList<MatchEvent>& events;
    const QString homeTeamKey = QStringLiteral("HOME");
    const QString awayTeamKey = QStringLiteral("AWAY");
    const QString homeTeamName;
    const QString awayTeamName;
    const QList<int> homeRoster;
    const QList<int> awayRoster;

    [[nodiscard]] const ShotMapFilter& filter() const { return filter_; }
    [[nodiscard]] bool densityView() const { return density_; }
    [[nodiscard]] ShotMapCanvas* canvas() const { return canvas_; }

protected:
    void fillContent(QVBoxLayout* column) override;

private:
    ShotMapFilter filter_;
    bool density_ = false;
    ShotMapCanvas* canvas_ = nullptr;
};

} // namespace kelvoran
