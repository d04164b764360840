#pragma once

// Sample data shared by the benchmarks.

#include <QString>

#include <chrono>

#include "match/match_event.h"

namespace kelvoran::bench {

// A goal with every field set, as a long match holds hundreds of them.
inline MatchEvent sampleEvent(int i)
{
    MatchEvent e;
    e.timestamp = std::chrono::milliseconds(i * 2400);
    e.team = i % 2 ? QStringLiteral("AWAY") : QStringLiteral("HOME");
    e.playerNumber = i % 16 + 1;
    e.actionTitle = QStringLiteral("\U0001F7E2 But (Aile D) \u00b7 Contre-attaque \u00b7 Cage: Haut G \u00b7 GB 12");
    e.videoPositionMs = i * 2400 + 15000;
    e.shotX = 0.25 + (i % 10) / 40.0;
    e.shotY = 0.4;
    e.capturedAt = 1767000000000LL + i * 2400;
    return e;
}

} // namespace kelvoran::bench
