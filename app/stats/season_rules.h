#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "kelvoran_app_export.h"
#include "library/saved_match_record.h"

// The season statistics over the match library. The club is the home side of every saved
// match, so every player and result here is the home team's.
//
// The library's files are read once, when the season screen opens, straight into SeasonMatch
// values that keep only what the screen reads (no tree of the file is built); every line and
// total is then worked out again from those at each redraw, which costs no JSON work.
namespace kelvoran {

// What a home event counts as, by the first key that begins its title.
enum class SeasonCategory : quint8 { Goal, Miss, Turnover, Interception, Save, Foul };

struct SeasonEvent {
    int playerNumber = 0;
    SeasonCategory category = SeasonCategory::Goal;
};

struct SeasonMatch {
    QList<int> homeRoster;
    QString opponent;
    QString date;
    int homeScore = 0;
    int awayScore = 0;
    // The events of team "HOME" that fall in a category, in match order.
    QList<SeasonEvent> homeEvents;
};

using SavedDateFormatter = std::function<QString(const std::optional<QString>&)>;

// Reads "homeRoster", "database", "opponentName", "savedAt", "createdAt", "homeScore" and
// "awayScore" and nothing else. Of an event only "team", "playerNumber" (an integer, as the
// event reader requires) and "actionTitle" are read. A roster element that is not a number, or
// an event without those three, is left out; the rest of the match still counts. None when the
// bytes are not one JSON object.
KELVORAN_APP_EXPORT std::optional<SeasonMatch> readSeasonMatch(QByteArrayView bytes, const SavedDateFormatter& formatDate);
// The same from a record: for a record of the library folder, its file as it is now (none when
// it can no longer be read as a record: it has changed since the listing).
KELVORAN_APP_EXPORT std::optional<SeasonMatch> decodeSeasonMatch(const SavedMatchRecord& record, const SavedDateFormatter& formatDate);
// The records in order, each file read and parsed once; records that can't be read are left out.
KELVORAN_APP_EXPORT QList<SeasonMatch> decodeSeason(const QList<SavedMatchRecord>& records, const SavedDateFormatter& formatDate);

// "ADVERSAIRE" for an absent or blank name, else the name upper-cased with its blanks.
KELVORAN_APP_EXPORT QString seasonOpponentName(const std::optional<QString>& stored);

struct SeasonMatchLine {
    QString opponent;
    QString date;
    int goals = 0;
    int misses = 0;
    int turnovers = 0;
    int interceptions = 0;
    int saves = 0;
    int fouls = 0;
    bool operator==(const SeasonMatchLine&) const = default;
};

struct TeamMatchLine {
    QString opponent;
    QString date;
    int homeScore = 0;
    int awayScore = 0;
    bool operator==(const TeamMatchLine&) const = default;
};

// Every number of every home roster, ascending, once each.
KELVORAN_APP_EXPORT QList<int> seasonPlayers(const QList<SeasonMatch>& matches);
// One line per match whose home roster holds the number, zeros when it has no event there.
KELVORAN_APP_EXPORT QList<SeasonMatchLine> seasonLinesFor(const QList<SeasonMatch>& matches, int number);
KELVORAN_APP_EXPORT QList<TeamMatchLine> seasonTeamLines(const QList<SeasonMatch>& matches);

// Distinct opponents of the lines, sorted by character codes.
KELVORAN_APP_EXPORT QStringList seasonOpponents(const QList<TeamMatchLine>& lines);
// The lines against that opponent, or all of them when none is chosen.
KELVORAN_APP_EXPORT QList<TeamMatchLine> linesAgainst(const QList<TeamMatchLine>& lines, const std::optional<QString>& opponent);

KELVORAN_APP_EXPORT SeasonMatchLine sumLines(const QList<SeasonMatchLine>& lines);

struct TeamTotals {
    int wins = 0;
    int draws = 0;
    int losses = 0;
    qint64 scored = 0;
    qint64 conceded = 0;
    bool operator==(const TeamTotals&) const = default;
};
KELVORAN_APP_EXPORT TeamTotals teamTotals(const QList<TeamMatchLine>& lines);

// "V", "N" or "D".
KELVORAN_APP_EXPORT QString matchResult(const TeamMatchLine& line);
// "0", else shots and the goal rate: "12 (42%)".
KELVORAN_APP_EXPORT QString seasonShotsText(int goals, int misses);
// "+5", "0", "-11".
KELVORAN_APP_EXPORT QString differenceText(qint64 difference);
// "1 match", "3 matchs".
KELVORAN_APP_EXPORT QString matchCountText(int count);
// "2 buts · 5 tirs".
KELVORAN_APP_EXPORT QString playerLineFigures(const SeasonMatchLine& line);

} // namespace kelvoran
