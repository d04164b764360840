/*
 * Turns a match's event list into the counts, tables and text lines of a report. Events are picked
 * by exact team key and sorted into actions by text in their title, mostly its prefix, so a
 * changed title wording changes the figures. Some functions walk the events themselves, while
 * others combine counts from helpers such as countTeamTitles and teamCounts. No result is kept
 * between calls. Tables that may have nothing to show return an empty optional, and a ratio
 * without attempts becomes a dash.
 */
#include "reports/report_tables.h"

#include <QHash>

#include <algorithm>

#include "match/action_keys.h"
#include "match/event_rules.h"
#include "match/court_geometry.h"
#include "stats/stats_rules.h"

namespace kelvoran {

namespace {

const QString dash = QStringLiteral("\u2014");

// A whole of zero gives the dash, which keeps zero away from the division and sets no attempt
// apart from no success: 0 of 4 gives 0%, 0 of 0 gives the dash.
QString percentText(int part, int whole)
{
    return whole == 0 ? dash : QString::number(roundedPercent(part, whole)) + u'%';
}

// The phase tag may stand anywhere in a title, but the middle dot and space before it must be
// there too; the bare words do not match.
bool isCounterAttack(const QString& title)
{
    return title.contains(QStringLiteral("\u00b7 Contre-attaque"));
}

bool hasPhase(const QString& title)
{
    return isCounterAttack(title) || title.contains(QStringLiteral("\u00b7 Attaque plac\u00e9e"));
}

} // namespace

int goalsFor(const QString& team, const QList<MatchEvent>& events)
{
    return countTeamTitles(events, team, keys::goal);
}

// The list itself holds the order, so each goal searches it and either raises an entry or appends
// one: goals by 7, 4 and 7 give (7, 2), (4, 1).
ScorerList scorersFor(const QList<MatchEvent>& events, const QString& team)
{
    ScorerList scorers;
    for (const MatchEvent& e : events) {
        if (e.team != team || e.playerNumber == 0 || !e.actionTitle.startsWith(keys::goal))
            continue;
        auto it = std::find_if(scorers.begin(), scorers.end(), [&](const auto& s) { return s.first == e.playerNumber; });
        if (it == scorers.end())
            scorers.append({e.playerNumber, 1});
        else
            ++it->second;
    }
    return scorers;
}

ScorerList sortedScorers(ScorerList scorers)
{
    // The sort must be stable, since std::sort may swap ties: (7, 1), (4, 2), (9, 1) becomes (4,
    // 2), (7, 1), (9, 1).
    std::stable_sort(scorers.begin(), scorers.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return scorers;
}

QList<MatchEvent> cardsFor(const QList<MatchEvent>& events, const QString& team)
{
    static const QStringList cardWords{QStringLiteral("Jaune"), QStringLiteral("2 min"), QStringLiteral("Rouge"),
                                       QStringLiteral("Bleu")};
    QList<MatchEvent> cards;
    for (const MatchEvent& e : events) {
        if (e.team != team || !e.actionTitle.startsWith(keys::foul))
            continue;
        if (std::any_of(cardWords.begin(), cardWords.end(), [&](const QString& w) { return e.actionTitle.contains(w); }))
            cards.append(e);
    }
    return cards;
}

QString scorerLine(int number, int goals)
{
    return QStringLiteral("#%1 : %2 but(s)").arg(number).arg(goals);
}

QString cardLine(const MatchEvent& foul)
{
    QString rest = foul.actionTitle;
    // Only the first occurrence of the foul key is cut out; a title without it is kept whole, and
    // trimmed() below drops the space left at the ends.
    const qsizetype at = rest.indexOf(keys::foul);
    if (at >= 0)
        rest.remove(at, keys::foul.size());
    const QString number = foul.playerNumber == 0 ? QStringLiteral("-") : QString::number(foul.playerNumber);
    return u'#' + number + QStringLiteral(" : ") + rest.trimmed();
}

// The larger count gets weight 100 and the other its percentage of that: 3 against 12 gives 25 and
// 100. Two zeros give equal weights before the division, and a single zero is raised to 1, so 0
// against 5 gives 1 and 100.
std::pair<int, int> compareBarWeights(int home, int away)
{
    const int m = std::max(home, away);
    if (m <= 0)
        return {1, 1};
    auto share = [m](int v) { return std::clamp(roundedPercent(v, m), 1, 100); };
    return {share(home), share(away)};
}

int scorerBarWeight(int goals, int topGoals)
{
    // The floor of 5 keeps a bar for low counts: 1 goal against 50 is 2 percent and becomes 5,
    // while 3 against 4 stays 75.
    return std::clamp(roundedPercent(goals, topGoals), 5, 100);
}

QList<CompareBarRow> compareBarRows(const QList<MatchEvent>& events, const QList<CustomActionMeta>& customActions)
{
    auto row = [&](const QString& caption, const QString& prefix) {
        return CompareBarRow{caption, countTeamTitles(events, keys::home, prefix), countTeamTitles(events, keys::away, prefix)};
    };
    QList<CompareBarRow> rows;
    const CompareBarRow goals = row(QStringLiteral("Buts"), keys::goal);
    // This row is never shown, so it has no caption; its counts only feed the shots row below,
    // where 5 goals and 3 misses give 8 shots.
    const CompareBarRow missed = row(QString(), keys::missedShot);
    rows.append(goals);
    rows.append({QStringLiteral("Tirs"), goals.home + missed.home, goals.away + missed.away});
    rows.append(row(QStringLiteral("Pertes de balle"), keys::turnover));
    rows.append(row(QStringLiteral("Interceptions"), keys::interception));
    rows.append(row(QStringLiteral("Arr\u00eats gardien"), keys::savePrefix));
    rows.append(row(QStringLiteral("Fautes"), keys::foul));
    if (customActions.isEmpty())
        return rows;
    // An event counts for the one custom action it belongs to, as in every other count.
    const OrderedCounts home = teamCounts(keys::home, events, customActions);
    const OrderedCounts away = teamCounts(keys::away, events, customActions);
    for (const CustomActionMeta& action : customActions) {
        const CompareBarRow custom{action.label, home.value(action.id), away.value(action.id)};
        if (custom.home > 0 || custom.away > 0)
            rows.append(custom);
    }
    return rows;
}

// Builds one set of counts per period and one for the whole match, then reads each table row
// across those sets. Header cells follow the same order (label, periods, total), so two periods
// give four cells in every row, and the two orders must change together.
ReportTable halfTimeTable(const QList<MatchEvent>& events, const QString& team, const QList<CustomActionMeta>& customActions)
{
    const QList<QList<MatchEvent>> periods = splitIntoPeriods(events);
    QList<OrderedCounts> counts;
    for (const QList<MatchEvent>& period : periods)
        counts.append(teamCounts(team, period, customActions));
    counts.append(teamCounts(team, events, customActions)); // the total, last

    ReportTable table;
    table.firstColumnLeft = true;
    table.header.append(QString());
    table.header.append(periodShortLabels(int(periods.size())));
    table.header.append(QStringLiteral("Total"));

    auto countRow = [&](const QString& label, const QString& key) {
        QStringList row{label};
        for (const OrderedCounts& c : counts)
            row.append(QString::number(c.value(key)));
        table.rows.append(row);
    };
    countRow(QStringLiteral("Buts"), QStringLiteral("buts"));
    countRow(QStringLiteral("Tirs"), QStringLiteral("tirs"));
    // Efficiency is worked out from each column's own counts, never by averaging: periods of 1/1
    // and 1/4 with a total of 2/5 give 100%, 25% and 40%.
    QStringList efficiency{QStringLiteral("Efficacit\u00e9")};
    for (const OrderedCounts& c : counts)
        efficiency.append(percentText(c.value(QStringLiteral("buts")), c.value(QStringLiteral("tirs"))));
    table.rows.append(efficiency);
    countRow(QStringLiteral("Pertes de balle"), QStringLiteral("pertes"));
    countRow(QStringLiteral("Interceptions"), QStringLiteral("interceptions"));
    countRow(QStringLiteral("Arr\u00eats gardien"), QStringLiteral("arrets"));
    countRow(QStringLiteral("Fautes"), QStringLiteral("fautes"));
    for (const CustomActionMeta& action : customActions) {
        // The last set is the total, so an action used in one period only still gets its row.
        if (counts.last().value(action.id) > 0)
            countRow(action.label, action.id);
    }
    return table;
}

std::optional<ReportTable> phaseTable(const QList<MatchEvent>& events, const QString& team, const QString& opponent)
{
    // [phase][side]: phase 0 counter-attack, 1 placed attack; side 0 scored, 1 conceded.
    int goals[2][2] = {};
    int shots[2][2] = {};
    bool any = false;
    for (const MatchEvent& e : events) {
        if (!isShotTitle(e.actionTitle) || !hasPhase(e.actionTitle))
            continue;
        int side = -1;
        if (e.team == team)
            side = 0;
        else if (e.team == opponent)
            side = 1;
        if (side < 0)
            continue;
        any = true;
        // hasPhase has already passed, so a title that is not a counter-attack is a placed attack;
        // one that carries both tags counts as a counter-attack.
        const int phase = isCounterAttack(e.actionTitle) ? 0 : 1;
        ++shots[phase][side];
        if (e.actionTitle.startsWith(keys::goal))
            ++goals[phase][side];
    }
    if (!any)
        return std::nullopt;
    // Formats scored over taken with the percentage, so 3 goals from 4 shots read 3/4 (75%); no
    // shots give the dash and skip the division.
    auto cell = [&](int phase, int side) {
        const int s = shots[phase][side];
        if (s == 0)
            return dash;
        const int g = goals[phase][side];
        return QStringLiteral("%1/%2 (%3%)").arg(g).arg(s).arg(roundedPercent(g, s));
    };
    ReportTable table;
    table.header = {QStringLiteral("Phase"), QStringLiteral("Buts marqu\u00e9s"), QStringLiteral("Buts encaiss\u00e9s")};
    table.rows.append({QStringLiteral("Contre-attaque"), cell(0, 0), cell(0, 1)});
    table.rows.append({QStringLiteral("Attaque plac\u00e9e"), cell(1, 0), cell(1, 1)});
    return table;
}

// The two lists run parallel to courtZones(), so an index means the same zone in goals, shots and
// the output rows. Once one shot has a zone, every zone gets a row, with dashes where there were
// no shots.
std::optional<ReportTable> zoneEfficiencyTable(const QList<MatchEvent>& events, const QString& team)
{
    const QStringList& zones = courtZones();
    QList<int> goals(zones.size(), 0);
    QList<int> shots(zones.size(), 0);
    bool any = false;
    for (const MatchEvent& e : events) {
        if (e.team != team || !isShotTitle(e.actionTitle))
            continue;
        const auto zone = zoneOfShotPosition(e.shotX, e.shotY);
        if (!zone)
            continue;
        // This relies on zoneOfShotPosition naming a zone that courtZones() lists, because indexOf
        // gives -1 for an unknown name and the counters are indexed with the result.
        const qsizetype i = zones.indexOf(*zone);
        any = true;
        ++shots[i];
        if (e.actionTitle.startsWith(keys::goal))
            ++goals[i];
    }
    if (!any)
        return std::nullopt;
    ReportTable table;
    table.header = {QStringLiteral("Zone"), QStringLiteral("But/Tirs"), QStringLiteral("%")};
    for (qsizetype i = 0; i < zones.size(); ++i) {
        if (shots[i] == 0)
            table.rows.append({zones.at(i), dash, dash});
        else
            table.rows.append({zones.at(i), QStringLiteral("%1/%2").arg(goals[i]).arg(shots[i]), percentText(goals[i], shots[i])});
    }
    return table;
}

std::optional<ReportTable> goalkeeperTable(const QList<MatchEvent>& events, const QString& team, const QString& opponent,
                                           const QList<int>& goalkeepers)
{
    if (goalkeepers.isEmpty())
        return std::nullopt;
    QList<int> sorted = goalkeepers;
    std::sort(sorted.begin(), sorted.end());
    ReportTable table;
    table.header = {QStringLiteral("Gardien"), QStringLiteral("Arr\u00eats"), QStringLiteral("Buts enc."),
                    QStringLiteral("%"), QStringLiteral("Zone \u00e0 travailler")};
    for (int g : sorted) {
        const int saves = countPlayerTitles(events, team, g, keys::save);
        // Saves are counted under the goalkeeper's own team, but goals conceded are looked up
        // under the opponent.
        const QList<MatchEvent> conceded = goalsConcededBy(events, opponent, g);
        const auto zone = mostFrequentCageZone(conceded);
        // The percentage is taken over saves plus goals conceded, so 9 saves and 3 goals give 75%;
        // a goalkeeper with neither shows the dash.
        table.rows.append({u'#' + QString::number(g), QString::number(saves), QString::number(conceded.size()),
                           percentText(saves, saves + int(conceded.size())), zone ? zone->zone : dash});
    }
    return table;
}

std::optional<ReportTable> playerStatsTable(const QList<MatchEvent>& events, const QString& team, const QList<int>& roster)
{
    if (roster.isEmpty())
        return std::nullopt;
    QList<int> sorted = roster;
    std::sort(sorted.begin(), sorted.end());

    // A long match has thousands of events and a roster of a dozen and more players: every figure
    // of every player is counted in one walk over the events. A title is tested against each
    // prefix on its own, as the single counts do.
    struct Figures {
        int goals = 0;
        int missed = 0;
        int turnovers = 0;
        int interceptions = 0;
        int saves = 0;
        int fouls = 0;
    };
    QHash<int, Figures> figures;
    figures.reserve(sorted.size());
    // Seeding each roster number with zeros gives players without events a row of zeros and makes
    // the lookup below reject numbers outside the roster.
    for (int n : sorted)
        figures.insert(n, Figures{});
    for (const MatchEvent& e : events) {
        if (e.team != team)
            continue;
        const auto it = figures.find(e.playerNumber);
        if (it == figures.end())
            continue;
        const QString& title = e.actionTitle;
        it->goals += title.startsWith(keys::goal) ? 1 : 0;
        it->missed += title.startsWith(keys::missedShot) ? 1 : 0;
        it->turnovers += title.startsWith(keys::turnover) ? 1 : 0;
        it->interceptions += title.startsWith(keys::interception) ? 1 : 0;
        it->saves += title.startsWith(keys::savePrefix) ? 1 : 0;
        it->fouls += title.startsWith(keys::foul) ? 1 : 0;
    }

    ReportTable table;
    table.header = {QStringLiteral("#"),      QStringLiteral("Buts"),    QStringLiteral("Tirs"),
                    QStringLiteral("Eff."),   QStringLiteral("Pertes"),  QStringLiteral("Interc."),
                    QStringLiteral("Arr\u00eats"), QStringLiteral("Fautes")};
    for (int n : sorted) {
        const Figures& f = figures[n];
        const int shots = f.goals + f.missed;
        table.rows.append({u'#' + QString::number(n), QString::number(f.goals), QString::number(shots),
                           percentText(f.goals, shots), QString::number(f.turnovers), QString::number(f.interceptions),
                           QString::number(f.saves), QString::number(f.fouls)});
    }
    return table;
}

QString reportDateLine(const QDateTime& localTime)
{
    return localTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString reportScoreLine(const MatchReportInput& input)
{
    // The scores are the ones passed in, not a recount of the events.
    return input.homeName + QStringLiteral("   ") + QString::number(input.homeScore) + QStringLiteral(" - ")
        + QString::number(input.awayScore) + QStringLiteral("   ") + input.awayName;
}

QString reportFirstPeriodLine(const QList<MatchEvent>& events)
{
    // Both the label and the goals take the first period, so splitIntoPeriods has to give at least
    // one, even for an empty event list.
    const QList<QList<MatchEvent>> periods = splitIntoPeriods(events);
    const QString label = periodLongLabels(int(periods.size())).first();
    const QList<MatchEvent>& first = periods.first();
    return label + QStringLiteral(" : ") + QString::number(goalsFor(keys::home, first)) + QStringLiteral(" - ")
        + QString::number(goalsFor(keys::away, first));
}

bool reportHasPhases(const QList<MatchEvent>& events)
{
    // Looks at titles of all kinds, whereas phaseTable counts shots only, so true here does not
    // promise a table there.
    return std::any_of(events.begin(), events.end(), [](const MatchEvent& e) { return hasPhase(e.actionTitle); });
}

bool reportHasPositions(const QList<MatchEvent>& events)
{
    return std::any_of(events.begin(), events.end(), [](const MatchEvent& e) { return e.shotX && e.shotY; });
}

} // namespace kelvoran
