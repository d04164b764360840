#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "kelvoran_app_export.h"
#include "match/custom_action_meta.h"
#include "match/match_event.h"

namespace kelvoran {

// One row of the per-period table: a label, one cell per period and the match total.
struct StatsTableRowData {
    QString label;
    QStringList cells;
    QString total;
    bool bold = false;
    bool operator==(const StatsTableRowData&) const = default;
};

struct GoalkeeperCardData {
    int number = 0;
    int saves = 0;
    int conceded = 0;
    QString titleLine;
    QString detailLine;
};

struct PlayerCardData {
    int number = 0;
    QString titleLine;
    QString detailLine;
    // Every event of the player, any action and period: the player's video playlist.
    QList<MatchEvent> events;
};

// What the team summary dialog shows, computed once when it opens.
struct TeamSummary {
    QString teamKey;
    QString displayName;
    QString reportText;
    StatsTableRowData header;
    QList<StatsTableRowData> rows;
    std::optional<QString> note;
    QList<GoalkeeperCardData> goalkeepers;
    QList<PlayerCardData> players;
};

struct TeamSummaryInput {
    const QList<MatchEvent>& events;
    bool isHome = true;
    QString displayName;
    QList<int> roster;
    QList<int> goalkeepers;
    int periodsCount = 2;
    QList<CustomActionMeta> customActions;
};

KELVORAN_APP_EXPORT TeamSummary computeTeamSummary(const TeamSummaryInput& input);

KELVORAN_APP_EXPORT GoalkeeperCardData goalkeeperCard(const QList<MatchEvent>& events, const QString& team,
                                                      const QString& opponent, int number);
KELVORAN_APP_EXPORT PlayerCardData playerCard(const QList<MatchEvent>& events, const QString& team, int number);

} // namespace kelvoran
