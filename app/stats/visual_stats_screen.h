#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "kelvoran_app_export.h"
#include "match/match_event.h"

class QScrollArea;
class QVBoxLayout;

namespace kelvoran {

// A full page comparing the two teams of the match in progress: shooting gauges, mirrored
// compare bars, top scorers and a timeline of the actions per period. It holds the main
// screen's event list by reference and works every figure out again at each refresh; it
// changes nothing.
class KELVORAN_APP_EXPORT VisualStatsScreen : public QWidget {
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

public Q_SLOTS:
    // Rebuilds the page from the event list as it is now.
    void refresh();

Q_SIGNALS:
    // "Carte de tirs" and "Statistiques gardien": the map screens are opened by whoever
    // listens.
    void shotMapRequested();
    void goalkeeperMapRequested();

private:
    QWidget* buildContent();

    QScrollArea* scroll_;
};

} // namespace kelvoran
