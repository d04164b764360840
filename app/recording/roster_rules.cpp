/*
 * Reads typed shirt numbers and keeps a roster and its goalkeeper list in step. addShirtNumber
 * parses first, rejects duplicates second and changes the lists only after both checks, so a
 * failed add leaves them as they were. The functions hold no state; the caller owns both lists.
 */
#include "recording/roster_rules.h"

#include <algorithm>

namespace kelvoran {

std::optional<int> parseShirtNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    qsizetype start = 0;
    if (trimmed.front() == QLatin1Char('+') || trimmed.front() == QLatin1Char('-'))
        start = 1;
    // A lone "+" or "-" has no digits and is none.
    if (start == trimmed.size())
        return std::nullopt;
    // Only ASCII digits: toInt alone would also take blanks after a sign and other forms.
    for (qsizetype i = start; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    // Only the int range can still fail here: "+07" gives 7, while "99999999999" overflows and is
    // none.
    const int value = trimmed.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

RosterAddResult addShirtNumber(QList<int>& roster, QList<int>& goalies, const QString& text, bool asGoalie,
                               GoalieMark mark)
{
    const std::optional<int> number = parseShirtNumber(text);
    if (!number)
        return {RosterAddOutcome::Invalid, std::nullopt};
    if (roster.contains(*number))
        return {RosterAddOutcome::Duplicate, number};
    roster.append(*number);
    std::sort(roster.begin(), roster.end());
    if (asGoalie) {
        if (!goalies.contains(*number))
            goalies.append(*number);
    } else if (mark == GoalieMark::AddOrRemove) {
        // The list can still hold a number the roster lacks, so a new field player may have an old
        // goalkeeper mark to clear.
        goalies.removeAll(*number);
    }
    return {RosterAddOutcome::Added, number};
}

void removeShirtNumber(QList<int>& roster, QList<int>& goalies, int number)
{
    roster.removeAll(number);
    goalies.removeAll(number);
}

QString duplicateNumberMessage(int number)
{
    return QStringLiteral("Le num\u00e9ro ") + QString::number(number) + QStringLiteral(" existe d\u00e9j\u00e0.");
}

std::optional<QString> rememberNameOffer(const QString& typedName, const QString& rememberedName)
{
    const QString typed = typedName.trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    // Both sides are trimmed, so "Nord " against "Nord" gives no offer.
    if (typed == rememberedName.trimmed())
        return std::nullopt;
    return typed;
}

} // namespace kelvoran
