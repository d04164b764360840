#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "kelvoran_app_export.h"
#include "match/match_event.h"
#include "stats/stats_scroll_page.h"

class QVBoxLayout;

namespace kelvoran {

// A full page comparing the two teams of the match in progress: shooting gauges, mirrored
// compare bars, top scorers and a timeline of the actions per period. It holds the main
// screen's event list by reference and works every figure out again at each refresh; it
// changes nothing.
class KELVORAN_APP_EXPORT VisualStatsScreen : public StatsScrollPage {
    Q_OBJECT
public:
    VisualStatsScreen(const QList<MatchEvent>& events, QString homeTeamName, QString awayTeamName,
                      QList<int> homeRoster, QList<int> awayRoster, QWidget* parent = nullptr);

    const QList<MatchEvent>& events;
    const QString homeTeamKey = QStringLiteral("HOME");
    const QString awayTeamKey = QStringLiteral("AWAY");
    const QString homeTeamName;
    const QString awayTeamName;
    const QList<int> homeRoster;
    const QList<int> awayRoster;
    const quint32 homeColor = 0xFF2ECC71;
    const quint32 awayColor = 0xFFE74C3C;

Q_SIGNALS:
    // "Carte de tirs" and "Statistiques gardien": the map screens are opened by whoever
    // listens.
    void shotMapRequested();
    void goalkeeperMapRequested();

protected:
    void fillContent(QVBoxLayout* column) override;
};

} // namespace kelvoran
