/*
 * Holds the text and number rules on which the statistics rest: exact percentages, their colour,
 * period names, and counts taken from event titles. The kind of an event is read from the start of
 * its title and the goal zone from a marker inside it, so these rules depend on the exact wording
 * of recorded titles. mostFrequentCageZone builds on extractCageZone, and zoneRowText on
 * roundedPercent, whose result is also the input ratingColor expects. The functions keep no state
 * and leave the events unchanged.
 */
#include "stats/stats_rules.h"

#include "match/action_keys.h"
#include "match/event_rules.h"

#include <algorithm>

namespace kelvoran {

int roundedPercent(qint64 part, qint64 whole)
{
    if (whole == 0)
        return 0;
    // Doubling both sides makes the denominator even, so half of it is exact. For 1 of 8 this is
    // 200 / 16, and (200 + 8) / 16 gives 13; for 1 of 3 it is 200 / 6, and (200 + 3) / 6 gives 33.
    // The product 200 × part must fit in 64 bits.
    const qint64 numerator = 200 * part;
    const qint64 denominator = 2 * whole;
    // Round half away from zero on the exact fraction numerator / denominator + 1/2.
    const bool negative = (numerator < 0) != (denominator < 0);
    // Integer division cuts towards zero, so the rounding is done on absolute values and the sign
    // put back afterwards: -1 of 8 gives -13.
    const qint64 n = numerator < 0 ? -numerator : numerator;
    const qint64 d = denominator < 0 ? -denominator : denominator;
    const qint64 rounded = (n + d / 2) / d;
    return static_cast<int>(negative ? -rounded : rounded);
}

QString zoneRowText(int part, int whole)
{
    // The dash keeps a zone without shots apart from one where none of them counted, such as 0/3
    // with 0 %.
    if (whole == 0)
        return QStringLiteral("\u2014");
    return QStringLiteral("%1/%2 \u00b7 %3%").arg(part).arg(whole).arg(roundedPercent(part, whole));
}

// The limits apply after rounding: 119 of 200 is 59.5 %, which arrives here as 60 and is green.
quint32 ratingColor(int roundedPercentage)
{
    if (roundedPercentage >= 60)
        return 0xFF2ECC71;
    if (roundedPercentage >= 40)
        return 0xFFFFC107;
    return 0xFFE74C3C;
}

std::optional<QString> extractCageZone(const QString& title)
{
    static const QString marker = QStringLiteral("\u00b7 Cage: ");
    const qsizetype at = title.indexOf(marker);
    if (at < 0)
        return std::nullopt;
    // The text is cut after the marker first, so the search for the next separator cannot find the
    // marker's own dot. "X · Cage: A · B" gives "A"; with no further separator, the rest of the
    // title is the zone.
    QString rest = title.mid(at + marker.size());
    const qsizetype end = rest.indexOf(keys::partSeparator);
    if (end >= 0)
        rest.truncate(end);
    rest = rest.trimmed();
    // A tag with nothing after it names no zone.
    if (rest.isEmpty())
        return std::nullopt;
    return rest;
}

QStringList periodShortLabels(int periodCount)
{
    QStringList labels;
    // The prefix depends on the whole count, so going from 2 to 3 periods renames the first ones
    // too. A count of 0 or less gives an empty list.
    const QString prefix = periodCount > 2 ? QStringLiteral("TT") : QStringLiteral("MT");
    for (int i = 1; i <= periodCount; ++i)
        labels.append(prefix + QString::number(i));
    return labels;
}

QStringList periodLongLabels(int periodCount)
{
    QStringList labels;
    // Uses the same limit as periodShortLabels; the two must change together, or the short and
    // long label at one index would name different kinds of period.
    const QString prefix = periodCount > 2 ? QStringLiteral("Tiers-temps ") : QStringLiteral("Mi-temps ");
    for (int i = 1; i <= periodCount; ++i)
        labels.append(prefix + QString::number(i));
    return labels;
}

int countTeamTitles(const QList<MatchEvent>& events, const QString& team, const QString& prefix)
{
    int count = 0;
    for (const MatchEvent& e : events) {
        if (e.team == team && e.actionTitle.startsWith(prefix))
            ++count;
    }
    return count;
}

int countPlayerTitles(const QList<MatchEvent>& events, const QString& team, int number, const QString& prefix)
{
    int count = 0;
    for (const MatchEvent& e : events) {
        // The team is compared as well because both teams may use the same shirt number.
        if (e.team == team && e.playerNumber == number && e.actionTitle.startsWith(prefix))
            ++count;
    }
    return count;
}

// computeShotMap tests the same two prefixes itself, since it must also tell goals from misses; a
// new kind of shot has to be added in both places.
bool isShotTitle(const QString& title)
{
    return title.startsWith(keys::goal) || title.startsWith(keys::missedShot);
}

std::optional<ZoneCount> mostFrequentCageZone(const QList<MatchEvent>& events)
{
    QList<ZoneCount> counts; // in order of first appearance
    for (const MatchEvent& e : events) {
        const auto zone = extractCageZone(e.actionTitle);
        if (!zone)
            continue;
        // A list searched from the front keeps the order of first appearance, which the tie rule
        // below needs and a hash would lose. Names are compared exactly, so two spellings count as
        // two zones.
        auto it = std::find_if(counts.begin(), counts.end(), [&](const ZoneCount& c) { return c.zone == *zone; });
        if (it == counts.end())
            counts.append({*zone, 1});
        else
            ++it->count;
    }
    std::optional<ZoneCount> best;
    for (const ZoneCount& c : counts) {
        // The strict comparison lets the earlier zone keep its place: A, B, B, A gives 2 each, and
        // A wins.
        if (!best || c.count > best->count)
            best = c;
    }
    return best;
}

// A goal is recorded under the team that scored, hence the test on the opponent, while the
// goalkeeper is matched through the title. The result holds copies, so it stays usable after the
// event list changes.
QList<MatchEvent> goalsConcededBy(const QList<MatchEvent>& events, const QString& opponent, int goalkeeper)
{
    QList<MatchEvent> goals;
    for (const MatchEvent& e : events) {
        if (e.team == opponent && e.actionTitle.startsWith(keys::goal) && concededByGoalie(e.actionTitle, goalkeeper))
            goals.append(e);
    }
    return goals;
}

} // namespace kelvoran
