#include "recording/main_screen_state.h"

#include <QDateTime>
#include <QPointer>

#include "match/action_keys.h"
#include "match/action_title.h"
#include "recording/goal_zone_dialog.h"
#include "recording/option_dialog.h"
#include "recording/player_picker_dialog.h"
#include "recording/shot_court_dialog.h"
#include "recording/turnover_zone_dialog.h"
#include "ui/app_dialog.h"

namespace kelvoran {

namespace {

const QString emptyRosterText = QStringLiteral("Aucun joueur configur\u00e9 !");
const QString clockStoppedWarning = QStringLiteral(
    "\u26A0\uFE0F Le chronom\u00e8tre \u00e9tait \u00e0 l'arr\u00eat : l'horodatage de cette action n'est pas fiable.");
const QString anchoredText = QStringLiteral("Rep\u00e8re vid\u00e9o confirm\u00e9 sur cette action.");
// The action was taken back or the match replaced before the anchor could be stored.
const QString anchorLostText = QStringLiteral("Rep\u00e8re non enregistr\u00e9 : cette action n'est plus dans le match.");

qint64 nowEpochMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// The option dialog of an action key, if it has one.
std::optional<OptionDialog::Kind> optionKindOf(const QString& key)
{
    if (key == keys::turnover)
        return OptionDialog::Kind::ErrorType;
    if (key == keys::save)
        return OptionDialog::Kind::ShotType;
    if (key == keys::interception)
        return OptionDialog::Kind::InterceptionType;
    if (key == keys::foul)
        return OptionDialog::Kind::Sanction;
    return std::nullopt;
}

} // namespace

QCoro::Task<> MainScreenState::recordActionWithPlayer(bool isHome, QString actionKey)
{
    // A second tap while another change of the match is under way starts nothing.
    std::optional<MatchOperation> operation = beginMatchOperation();
    if (!operation)
        co_return;
    // The moment of the tap: later clock ticks and the time spent in the dialogs do not move it.
    const std::chrono::milliseconds matchTime = matchDuration;
    const std::optional<qint64> videoPosition = currentVideoPositionMs();
    const qint64 capturedAt = nowEpochMs();

    const QList<int> roster = isHome ? homeRoster : awayRoster;
    const QList<int> goalies = isHome ? homeGoalies : awayGoalies;
    if (roster.isEmpty()) {
        showSnackbar(SnackbarMessage{.text = emptyRosterText});
        co_return;
    }
    if (!mounted())
        co_return;

    const QVariant picked = co_await AppDialog::ask(new PlayerPickerDialog(view(), actionKey, roster, goalies));
    if (!operation->stillCurrent() || !picked.isValid())
        co_return;
    co_await storeAction(*operation, isHome, actionKey, picked.toInt(), matchTime, videoPosition, capturedAt);
}

QCoro::Task<> MainScreenState::recordActionForPlayer(bool isHome, QString actionKey, int playerNumber,
                                                     std::optional<std::chrono::milliseconds> matchTime,
                                                     std::optional<qint64> videoPositionMs,
                                                     std::optional<qint64> capturedAt)
{
    std::optional<MatchOperation> operation = beginMatchOperation();
    if (!operation)
        co_return;
    co_await storeAction(*operation, isHome, actionKey, playerNumber, matchTime, videoPositionMs, capturedAt);
}

QCoro::Task<> MainScreenState::storeAction(const MatchOperation& operation, bool isHome, QString actionKey,
                                           int playerNumber, std::optional<std::chrono::milliseconds> matchTime,
                                           std::optional<qint64> videoPositionMs, std::optional<qint64> capturedAt)
{
    const QString team = isHome ? keys::home : keys::away;
    // Read once, right after the player was picked: the warning is about this moment.
    const bool clockWasRunning = isClockRunning;
    const std::chrono::milliseconds timestamp = matchTime.value_or(matchDuration);
    const std::optional<qint64> videoPosition = videoPositionMs ? videoPositionMs : currentVideoPositionMs();
    const qint64 captured = capturedAt.value_or(nowEpochMs());

    ActionAnswers answers;
    answers.playerNumber = playerNumber;
    const bool isGoal = actionKey == keys::goal;
    int& score = isHome ? homeScore : awayScore;
    bool scoreRaised = false;
    // Whether the flow may go on after a dialog. A dialog without an answer only happens when
    // the screen went away under it: nothing is recorded then, and a goal already counted in
    // the score is taken back so that score and events keep agreeing. A match reset or
    // replaced meanwhile is not this flow's: nothing of it is touched.
    auto goesOn = [&](const QVariant& answer) {
        if (operation.stillCurrent() && answer.isValid())
            return true;
        if (scoreRaised && operation.sameMatch()) {
            score = std::max(0, score - 1);
            rebuild();
        }
        return false;
    };

    const bool passivePlay = actionKey == keys::turnover && playerNumber == 0;
    const bool needsDialogs = isGoal || actionKey == keys::missedShot || actionKey == keys::save
                              || actionKey == keys::interception || actionKey == keys::foul
                              || (actionKey == keys::turnover && !passivePlay);
    if (needsDialogs && !mounted())
        co_return;

    if (isGoal || actionKey == keys::missedShot) {
        const QVariant answer = co_await AppDialog::ask(
            new ShotCourtDialog(view(), isGoal ? QStringLiteral("But") : QStringLiteral("Tir"), playerNumber));
        if (!goesOn(answer))
            co_return;
        answers.shot = ShotCourtDialog::answerOf(answer);
        if (!answers.shot)
            co_return;
        if (isGoal) {
            score += 1;
            scoreRaised = true;
            rebuild();
        }
    }

    if (const auto kind = optionKindOf(actionKey); kind && !passivePlay) {
        const QVariant answer = co_await AppDialog::ask(new OptionDialog(view(), *kind, playerNumber));
        if (!goesOn(answer))
            co_return;
        const QString option = answer.toString();
        if (actionKey == keys::turnover && option == turnoverZoneMarker) {
            answers.turnoverZoneAsked = true;
            const QVariant zone = co_await AppDialog::ask(new TurnoverZoneDialog(view(), playerNumber));
            if (!goesOn(zone))
                co_return;
            if (!zone.toString().isEmpty())
                answers.turnoverZone = zone.toString();
        } else {
            answers.option = option;
        }
    }

    if (isGoal || actionKey == keys::save) {
        const QVariant zone = co_await AppDialog::ask(
            new GoalZoneDialog(view(), isGoal ? QStringLiteral("But") : QStringLiteral("Arr\u00eat"), playerNumber));
        if (!goesOn(zone))
            co_return;
        if (!zone.toString().isEmpty())
            answers.goalZone = zone.toString();
    }

    // Named after the goal-zone dialog, so a goalkeeper changed meanwhile is the one named.
    if (isGoal)
        answers.concedingGoalie = effectiveGoalieOnNet(!isHome);

    MatchEvent event;
    event.timestamp = timestamp;
    event.team = team;
    event.playerNumber = playerNumber;
    event.actionTitle = composeActionTitle(actionKey, answers);
    event.videoPositionMs = videoPosition;
    if (answers.shot) {
        event.shotX = answers.shot->x;
        event.shotY = answers.shot->y;
    }
    event.capturedAt = captured;
    event.videoSyncAnchor = false;
    database.append(event);
    rebuild();
    persistState();

    if (!clockWasRunning && mounted())
        showSnackbar(SnackbarMessage{.text = clockStoppedWarning, .background = snackbarColors::warningOrange});
}

void MainScreenState::undoLastAction()
{
    if (deferWhileBusy([this] { undoLastAction(); }))
        return;
    if (database.isEmpty())
        return;
    const MatchEvent last = database.takeLast();
    if (last.actionTitle.startsWith(keys::goal)) {
        // The older home key still means the home team.
        const bool home = last.team == keys::home || last.team == keys::legacyHome;
        int& score = home ? homeScore : awayScore;
        score = std::max(0, score - 1);
    }
    rebuild();
    persistState();
}

std::optional<int> MainScreenState::effectiveGoalieOnNet(bool isHome) const
{
    const std::optional<int>& chosen = isHome ? homeGoalieOnNet : awayGoalieOnNet;
    if (chosen)
        return chosen;
    const QList<int>& goalies = isHome ? homeGoalies : awayGoalies;
    if (goalies.size() == 1)
        return goalies.first();
    return std::nullopt;
}

void MainScreenState::setGoalieOnNet(bool isHome, int number)
{
    // Written with the next snapshot, not at once.
    (isHome ? homeGoalieOnNet : awayGoalieOnNet) = number;
    rebuild();
}

void MainScreenState::anchorEventToCurrentVideoPosition(const MatchEvent& event)
{
    const std::optional<qint64> position = currentVideoPositionMs();
    if (!position)
        return;
    anchorEventAt(event, *position);
}

void MainScreenState::anchorEventAt(const MatchEvent& event, qint64 positionMs)
{
    // The position is the one of the tap, even when the anchor waits for another flow.
    if (deferWhileBusy([this, event, positionMs] { anchorEventAt(event, positionMs); }))
        return;
    if (storeVideoSyncAnchor(event, positionMs))
        showSnackbar(SnackbarMessage{.text = anchoredText});
    else
        showSnackbar(SnackbarMessage{.text = anchorLostText, .background = snackbarColors::errorRed});
}

} // namespace kelvoran
