#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

#include "kelvoran_app_export.h"
#include "match/custom_action_meta.h"
#include "match/match_event.h"

// What the match report counts and writes: every figure and cell of its blocks and tables.
// The PDF renderer only lays these out.
namespace kelvoran {

// A grid table: a header row and rows of texts, with one alignment per column.
struct ReportTable {
    QStringList header;
    QList<QStringList> rows;
    bool firstColumnLeft = false; // otherwise every cell is centred
};

// Goals per shirt number, in order of each scorer's first goal; number 0 is not a scorer.
using ScorerList = QList<std::pair<int, int>>;

KELVORAN_APP_EXPORT int goalsFor(const QString& team, const QList<MatchEvent>& events);
KELVORAN_APP_EXPORT ScorerList scorersFor(const QList<MatchEvent>& events, const QString& team);
// Most goals first; equal counts keep the order of their first goal.
KELVORAN_APP_EXPORT ScorerList sortedScorers(ScorerList scorers);
// Fouls that carry a card ("Jaune", "2 min", "Rouge" or "Bleu"), in event order.
KELVORAN_APP_EXPORT QList<MatchEvent> cardsFor(const QList<MatchEvent>& events, const QString& team);

KELVORAN_APP_EXPORT QString scorerLine(int number, int goals);
KELVORAN_APP_EXPORT QString cardLine(const MatchEvent& foul);

// Weights of the two coloured halves of a compare bar, each 1..100.
KELVORAN_APP_EXPORT std::pair<int, int> compareBarWeights(int home, int away);
// Weight of a scorer's coloured bar against the top scorer's goals, 5..100.
KELVORAN_APP_EXPORT int scorerBarWeight(int goals, int topGoals);

struct CompareBarRow {
    QString caption;
    int home = 0;
    int away = 0;
};
// The six built-in rows, then one per custom action used by either team.
KELVORAN_APP_EXPORT QList<CompareBarRow> compareBarRows(const QList<MatchEvent>& events,
                                                        const QList<CustomActionMeta>& customActions);

KELVORAN_APP_EXPORT ReportTable halfTimeTable(const QList<MatchEvent>& events, const QString& team,
                                              const QList<CustomActionMeta>& customActions);
// None when neither team has a shot tagged with a phase.
KELVORAN_APP_EXPORT std::optional<ReportTable> phaseTable(const QList<MatchEvent>& events, const QString& team,
                                                          const QString& opponent);
// None when the team has no shot with a position.
KELVORAN_APP_EXPORT std::optional<ReportTable> zoneEfficiencyTable(const QList<MatchEvent>& events, const QString& team);
// None when the team has no goalkeeper.
KELVORAN_APP_EXPORT std::optional<ReportTable> goalkeeperTable(const QList<MatchEvent>& events, const QString& team,
                                                               const QString& opponent, const QList<int>& goalkeepers);
// None when the roster is empty.
KELVORAN_APP_EXPORT std::optional<ReportTable> playerStatsTable(const QList<MatchEvent>& events, const QString& team,
                                                                const QList<int>& roster);

// Everything the report reads from the live match, taken once at the start of the export.
struct MatchReportInput {
    QList<MatchEvent> events;
    QString homeName;
    QString awayName;
    int homeScore = 0;
    int awayScore = 0;
    QList<int> homeRoster;
    QList<int> awayRoster;
    QList<int> homeGoalies;
    QList<int> awayGoalies;
    QList<CustomActionMeta> customActions;
    QDateTime exportedAt;
};

KELVORAN_APP_EXPORT QString reportDateLine(const QDateTime& localTime);
KELVORAN_APP_EXPORT QString reportScoreLine(const MatchReportInput& input);
KELVORAN_APP_EXPORT QString reportFirstPeriodLine(const QList<MatchEvent>& events);
KELVORAN_APP_EXPORT bool reportHasPhases(const QList<MatchEvent>& events);
KELVORAN_APP_EXPORT bool reportHasPositions(const QList<MatchEvent>& events);

} // namespace kelvoran
