/*
 * Keeps the fixed table of built-in actions and matches a recorded title to its row by key prefix,
 * so whatever details follow the key do not matter. The table is a function-local static, so
 * returned row pointers stay usable between calls.
 */
#include "match/action_meta.h"

#include "match/action_keys.h"

namespace kelvoran {

const std::array<ActionMeta, 6>& builtInActions()
{
    static const std::array<ActionMeta, 6> table{{
        {keys::goal, QStringLiteral("But"), QStringLiteral("sports_handball"), 0xFF27AE60},
        {keys::missedShot, QStringLiteral("Tir rat\u00e9"), QStringLiteral("gps_off"), 0xFFE74C3C},
        {keys::turnover, QStringLiteral("Perte de balle"), QStringLiteral("swap_horiz"), 0xFFE67E22},
        {keys::save, QStringLiteral("Arr\u00eat gardien"), QStringLiteral("shield"), 0xFF3498DB},
        {keys::interception, QStringLiteral("Interception"), QStringLiteral("flash_on"), 0xFF9B59B6},
        {keys::foul, QStringLiteral("Faute"), QStringLiteral("report_problem"), 0xFF607D8B},
    }};
    return table;
}

const ActionMeta* builtInActionForTitle(const QString& title)
{
    // No key is a prefix of another, so at most one row can match; a title matching none, such as
    // a custom action's, gives null.
    for (const ActionMeta& row : builtInActions()) {
        if (title.startsWith(row.key))
            return &row;
    }
    return nullptr;
}

} // namespace kelvoran
