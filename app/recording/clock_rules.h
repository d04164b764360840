#pragma once

#include <QString>

#include <chrono>

#include "kelvoran_app_export.h"

// Rules of the match clock around period breaks. Plain functions of the typed settings and the
// number of breaks recorded so far.
namespace kelvoran {

// The period length typed in the setup, in whole minutes: trimmed and read as a decimal
// integer (a sign is allowed), 30 when the text is not one.
KELVORAN_APP_EXPORT int periodLengthMinutes(const QString& typed);

// Where a break moves the clock: the start of the next period, (breaksBefore + 1) x length.
KELVORAN_APP_EXPORT std::chrono::milliseconds clockAfterBreak(int breaksBefore, int lengthMinutes);

// Title of a break event: the first break of a match, then every later one.
KELVORAN_APP_EXPORT QString periodBreakTitle(int breaksBefore);

// Text of the period-break button.
KELVORAN_APP_EXPORT QString periodBreakLabel(int periodsCount, int breaksSoFar);

// Whether the period-break button is offered: one break per period boundary.
KELVORAN_APP_EXPORT bool periodBreakAvailable(int periodsCount, int breaksSoFar);

} // namespace kelvoran
