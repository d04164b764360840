/*
 * Derives the clock position, break titles and button state from the period settings and the
 * number of breaks, keeping no state.
 */
#include "recording/clock_rules.h"

#include "match/action_keys.h"

namespace kelvoran {

int periodLengthMinutes(const QString& typed)
{
    bool ok = false;
    const int minutes = typed.trimmed().toInt(&ok, 10);
    return ok ? minutes : 30;
}

// With one break before and 30-minute periods: (1 + 1) x 30 = 60 minutes. The product is taken in
// 64 bits.
std::chrono::milliseconds clockAfterBreak(int breaksBefore, int lengthMinutes)
{
    return std::chrono::minutes(static_cast<qint64>(breaksBefore + 1) * lengthMinutes);
}

QString periodBreakTitle(int breaksBefore)
{
    return breaksBefore == 0 ? keys::periodBreak : keys::laterPeriodBreak;
}

QString periodBreakLabel(int periodsCount, int breaksSoFar)
{
    if (periodsCount <= 2)
        return QStringLiteral("Mi-temps");
    return QStringLiteral("Fin tiers-temps ") + QString::number(breaksSoFar + 1);
}

bool periodBreakAvailable(int periodsCount, int breaksSoFar)
{
    // Three periods offer the button after 0 or 1 breaks, not after 2.
    return breaksSoFar < periodsCount - 1;
}

} // namespace kelvoran
