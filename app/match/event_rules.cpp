/*
 * Classifies events by the text of their titles and derives counts, periods, labels, icons and
 * colours from that. Breaks, time-outs and built-in actions claim a title first;
 * customActionIndexForTitle looks for a custom action only when isReservedTitle says no.
 * teamCounts and the three display functions build on that lookup, and customIdRefusal applies the
 * same tests to ids. Those tests must change together, or an id could be accepted whose events are
 * never attributed to it.
 */
#include "match/event_rules.h"

#include "match/action_keys.h"
#include "match/action_meta.h"

namespace kelvoran {

namespace {

QString twoDigits(qint64 value)
{
    return QString::number(value).rightJustified(2, u'0');
}

bool isKeptCharacter(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9'))
        return true;
    if (u == u'(' || u == u')' || u == u'-')
        return true;
    // JavaScript-style white space: Unicode spaces and the byte-order mark.
    if (c.isSpace() || u == u'\uFEFF')
        return true;
    // Only these lower-case accented letters pass; the "·" of the part separator does not.
    static const QString accented = QStringLiteral("\u00e9\u00e8\u00ea\u00e0\u00e2\u00f9\u00fb\u00ee\u00ef\u00f4\u00e7");
    return accented.contains(c);
}

const QString breakMark = QStringLiteral("MI-TEMPS");
const QString timeOutMark = QStringLiteral("Temps Mort");

// Points into the caller's list, so the result holds only while that list is unchanged.
const CustomActionMeta* customActionForTitle(const QString& title, const QList<CustomActionMeta>& customActions)
{
    const qsizetype index = customActionIndexForTitle(title, customActions);
    return index < 0 ? nullptr : &customActions.at(index);
}

} // namespace

// Whole division drops the milliseconds: 3,665,900 ms gives 3665 s, then 61 % 60 = 1 minute and 5
// seconds, shown as 01:05.
QString formatMatchClock(std::chrono::milliseconds duration)
{
    const qint64 totalSeconds = duration.count() / 1000;
    const qint64 minutes = (totalSeconds / 60) % 60;
    const qint64 seconds = totalSeconds % 60;
    return twoDigits(minutes) + u':' + twoDigits(seconds);
}

QString cleanActionName(const QString& title)
{
    QString kept;
    kept.reserve(title.size());
    for (QChar c : title) {
        // Surrogate halves (emoji outside the BMP) are never kept.
        if (isKeptCharacter(c))
            kept.append(c);
    }
    // Trimmed last, because dropping a character can bare a space: an emoji followed by " Bloc" is
    // still " Bloc" here.
    return kept.trimmed();
}

// A prefix test, so a break title with text after the key counts too.
bool isPeriodBreak(const QString& title)
{
    return title.startsWith(keys::periodBreak);
}

// Saves get a test of their own because teamCounts counts them by savePrefix alone, whether or not
// builtInActionForTitle finds a row.
bool isReservedTitle(const QString& title)
{
    return title.contains(breakMark) || title.contains(timeOutMark) || builtInActionForTitle(title) != nullptr
        || title.startsWith(keys::savePrefix);
}

// With the id "Bloc", the title "Bloc (7)" matches and "Blocage" doesn't. An empty id is ruled out
// first, since every title starts with it.
bool titleHasCustomId(const QString& title, const QString& id)
{
    if (id.isEmpty() || !title.startsWith(id))
        return false;
    const QStringView rest = QStringView(title).mid(id.size());
    return rest.isEmpty() || rest.startsWith(u" (") || rest.startsWith(keys::partSeparator);
}

// The title "Bloc (aile)" matches both ids "Bloc" and "Bloc (aile)", and the longer wins. Among
// equal ids the first in the list stays, since the comparison is strict.
qsizetype customActionIndexForTitle(const QString& title, const QList<CustomActionMeta>& customActions)
{
    if (isReservedTitle(title))
        return -1;
    qsizetype best = -1;
    for (qsizetype i = 0; i < customActions.size(); ++i) {
        const QString& id = customActions.at(i).id;
        if (titleHasCustomId(title, id) && (best < 0 || id.size() > customActions.at(best).id.size()))
            best = i;
    }
    return best;
}

std::optional<QString> customIdRefusal(const QString& id)
{
    if (id.isEmpty())
        return QStringLiteral("vide");
    if (id.contains(breakMark))
        return QStringLiteral("r\u00e9serv\u00e9 aux mi-temps");
    if (id.contains(timeOutMark))
        return QStringLiteral("r\u00e9serv\u00e9 aux temps morts");
    const ActionMeta* row = builtInActionForTitle(id);
    // A save id without a row of its own is looked up again by the plain save key, so that the
    // message can name the action.
    if (!row && id.startsWith(keys::savePrefix))
        row = builtInActionForTitle(keys::save);
    if (row)
        return QStringLiteral("r\u00e9serv\u00e9 \u00e0 l'action \u00ab ") + row->label + QStringLiteral(" \u00bb");
    return std::nullopt;
}

// Opens another period at each break and drops the break itself, so n breaks give n + 1 periods.
// No events give one empty period, and a break at the end leaves an empty last one.
QList<QList<MatchEvent>> splitIntoPeriods(const QList<MatchEvent>& events)
{
    QList<QList<MatchEvent>> periods(1);
    for (const MatchEvent& event : events) {
        if (isPeriodBreak(event.actionTitle))
            periods.append(QList<MatchEvent>());
        else
            periods.last().append(event);
    }
    return periods;
}

// Reads the full run of digits after the first marker, so "· GB 12" matches 12 and not 1. No
// digits, or a number too large for qlonglong, gives false.
bool concededByGoalie(const QString& title, int number)
{
    static const QString marker = QStringLiteral("\u00b7 GB ");
    const qsizetype at = title.indexOf(marker);
    if (at < 0)
        return false;
    qsizetype i = at + marker.size();
    const qsizetype start = i;
    while (i < title.size() && title.at(i).unicode() >= u'0' && title.at(i).unicode() <= u'9')
        ++i;
    if (i == start)
        return false;
    bool ok = false;
    const qlonglong value = QStringView(title).mid(start, i - start).toLongLong(&ok);
    return ok && value == number;
}

// An absent key gives 0 just as a zero count does; contains tells them apart. append does not
// merge, so of repeated keys the first is found.
int OrderedCounts::value(const QString& key) const
{
    for (const auto& [k, v] : entries_) {
        if (k == key)
            return v;
    }
    return 0;
}

bool OrderedCounts::contains(const QString& key) const
{
    for (const auto& entry : entries_) {
        if (entry.first == key)
            return true;
    }
    return false;
}

OrderedCounts teamCounts(const QString& team, const QList<MatchEvent>& events,
                         const QList<CustomActionMeta>& customActions)
{
    int goals = 0, missed = 0, turnovers = 0, saves = 0, interceptions = 0, fouls = 0;
    std::vector<int> custom(static_cast<std::size_t>(customActions.size()), 0);
    for (const MatchEvent& e : events) {
        if (e.team != team)
            continue;
        const QString& t = e.actionTitle;
        if (t.startsWith(keys::goal))
            ++goals;
        if (t.startsWith(keys::missedShot))
            ++missed;
        if (t.startsWith(keys::turnover))
            ++turnovers;
        if (t.startsWith(keys::savePrefix))
            ++saves;
        if (t.startsWith(keys::interception))
            ++interceptions;
        if (t.startsWith(keys::foul))
            ++fouls;
        const qsizetype own = customActionIndexForTitle(t, customActions);
        if (own >= 0)
            ++custom[static_cast<std::size_t>(own)];
    }
    OrderedCounts counts;
    counts.append(QStringLiteral("buts"), goals);
    // Shots are goals plus misses: 4 goals and 3 misses give 7.
    counts.append(QStringLiteral("tirs"), goals + missed);
    counts.append(QStringLiteral("pertes"), turnovers);
    counts.append(QStringLiteral("arrets"), saves);
    counts.append(QStringLiteral("interceptions"), interceptions);
    counts.append(QStringLiteral("fautes"), fouls);
    // custom runs parallel to customActions, and an action without events still gets its entry,
    // with 0.
    for (qsizetype i = 0; i < customActions.size(); ++i)
        counts.append(customActions.at(i).id, custom[static_cast<std::size_t>(i)]);
    return counts;
}

QString eventLabel(const MatchEvent& event, int periodsCount, const QList<CustomActionMeta>& customActions)
{
    const QString& title = event.actionTitle;
    // The exact key stands for the first break, so it is tested before the wider search for the
    // mark, which stands for the second. Their labels differ only with more than two periods.
    if (title == keys::periodBreak)
        return periodsCount > 2 ? QStringLiteral("Fin tiers-temps 1") : QStringLiteral("Mi-temps");
    if (title.contains(breakMark))
        return periodsCount > 2 ? QStringLiteral("Fin tiers-temps 2") : QStringLiteral("Mi-temps");
    if (title.contains(QStringLiteral("Temps Mort")))
        return QStringLiteral("Temps mort");
    if (const ActionMeta* row = builtInActionForTitle(title)) {
        // What follows the key is kept after the label, so details stay visible.
        const QString rest = title.mid(row->key.size()).trimmed();
        return rest.isEmpty() ? row->label : row->label + u' ' + rest;
    }
    // Only the label is shown, without any detail that followed the id.
    if (const CustomActionMeta* action = customActionForTitle(title, customActions))
        return action->label;
    // Reached, for example, by events whose custom action was deleted, as they keep their title.
    return title;
}

QString eventIcon(const MatchEvent& event, const QList<CustomActionMeta>& customActions)
{
    const QString& title = event.actionTitle;
    if (title.contains(QStringLiteral("MI-TEMPS")))
        return QStringLiteral("pause_circle");
    if (title.contains(QStringLiteral("Temps Mort")))
        return QStringLiteral("timer");
    if (const ActionMeta* row = builtInActionForTitle(title))
        return row->icon;
    if (customActionForTitle(title, customActions))
        return QStringLiteral("label");
    return QStringLiteral("circle");
}

quint32 eventColor(const MatchEvent& event, const QList<CustomActionMeta>& customActions)
{
    const QString& title = event.actionTitle;
    if (title.contains(QStringLiteral("MI-TEMPS")) || title.contains(QStringLiteral("Temps Mort")))
        return 0xFF9DB2CE;
    if (const ActionMeta* row = builtInActionForTitle(title))
        return row->color;
    if (const CustomActionMeta* action = customActionForTitle(title, customActions))
        return action->colorValue;
    // The same value as the first entry of customActionColors.
    return 0xFF2E7DD7;
}

QString homeDisplayName(const QString& typedName)
{
    // Trimmed before the empty test, so a name of spaces alone gets the default.
    const QString name = typedName.trimmed().toUpper();
    return name.isEmpty() ? QStringLiteral("MON \u00c9QUIPE") : name;
}

QString awayDisplayName(const QString& typedName)
{
    const QString name = typedName.trimmed().toUpper();
    return name.isEmpty() ? QStringLiteral("ADVERSAIRE") : name;
}

} // namespace kelvoran
