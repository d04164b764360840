/*
 * Answers what the screen shows for a match: team names, clock text, and the labels, icons,
 * colours and counts of events. Most methods hand their arguments to shared functions and add the
 * state's own customActions, periodsCount or name fields.
 */
#include "recording/main_screen_state.h"

#include "match/action_keys.h"

namespace kelvoran {

// The key must match a row: running past the loop is undefined behaviour, not an error return.
const ActionMeta& MainScreenState::meta(const QString& key) const
{
    for (const ActionMeta& row : builtInActions()) {
        if (row.key == key)
            return row;
    }
    // Only the six built-in keys are ever passed.
    Q_UNREACHABLE();
}

OrderedCounts MainScreenState::teamCounts(const QString& team, const QList<MatchEvent>& events) const
{
    // The qualified name is needed, because the member of the same name hides the free function.
    return kelvoran::teamCounts(team, events, customActions);
}

QString MainScreenState::displayTeam(const QString& team) const
{
    // Two keys stand for the home team; text that is no known key comes back unchanged.
    if (team == keys::home || team == keys::legacyHome)
        return homeTeamName();
    if (team == keys::away)
        return awayTeamName();
    return team;
}

QString MainScreenState::formatDuration(std::chrono::milliseconds duration) const
{
    return formatMatchClock(duration);
}

QString MainScreenState::eventLabel(const MatchEvent& event) const
{
    return kelvoran::eventLabel(event, periodsCount, customActions);
}

QString MainScreenState::eventIcon(const MatchEvent& event) const
{
    return kelvoran::eventIcon(event, customActions);
}

quint32 MainScreenState::eventColor(const MatchEvent& event) const
{
    return kelvoran::eventColor(event, customActions);
}

QString MainScreenState::homeTeamName() const
{
    return homeDisplayName(homeNameField.text());
}

QString MainScreenState::awayTeamName() const
{
    return awayDisplayName(awayNameField.text());
}

} // namespace kelvoran
