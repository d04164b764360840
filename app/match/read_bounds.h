#pragma once

#include <QtGlobal>

#include <cstdint>
#include <optional>

namespace kelvoran {

// Times read from files are brought into ranges whose sums and differences can't overflow (the
// match clock and video positions: kMaxClockMs in match/match_event.h).

// The latest wall-clock time (epoch ms, the end of the year 9999) a file may carry; wall-clock
// times are read between its opposite and it.
inline constexpr qint64 kMaxEpochMs = 253402300799999LL;

// The latest moment into a sequence at which a stroke may first be drawn.
inline constexpr qint64 kMaxRevealAtMs = qint64(2147483648);

// An optional integer read from a file, brought into [low, high].
inline std::optional<qint64> clampedRead(std::optional<std::int64_t> value, qint64 low, qint64 high)
{
    if (!value)
        return std::nullopt;
    return *value < low ? low : (*value > high ? high : *value);
}

} // namespace kelvoran
