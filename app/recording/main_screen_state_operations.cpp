/*
 * Lets one flow at a time change the match. beginMatchOperation hands out a token stamped with the
 * current match generation; while it lives, deferWhileBusy queues other changes, and its
 * destructor calls endMatchOperation to run them. matchReplaced raises the generation, so a token
 * from an earlier match fails sameMatch.
 */
#include "recording/main_screen_state.h"

#include <QDebug>

namespace kelvoran {

MatchOperation::MatchOperation(MainScreenState* state, quint64 generation) : state_(state), generation_(generation) {}

// The source gives up its state pointer, so only the last holder ends the operation; otherwise
// wrapping the token in the optional would release it at once.
MatchOperation::MatchOperation(MatchOperation&& other) noexcept
    : state_(std::exchange(other.state_, nullptr)), generation_(other.generation_)
{
}

MatchOperation::~MatchOperation()
{
    if (state_)
        state_->endMatchOperation();
}

bool MatchOperation::sameMatch() const
{
    return state_ && state_->matchGeneration() == generation_;
}

bool MatchOperation::stillCurrent() const
{
    return sameMatch() && state_->mounted();
}

std::optional<MatchOperation> MainScreenState::beginMatchOperation()
{
    if (operationRunning_)
        return std::nullopt;
    operationRunning_ = true;
    return MatchOperation(this, matchGeneration_);
}

bool MainScreenState::deferWhileBusy(std::function<void()> change)
{
    if (!operationRunning_)
        return false;
    waitingChanges_.append(std::move(change));
    return true;
}

void MainScreenState::matchReplaced()
{
    ++matchGeneration_;
}

void MainScreenState::endMatchOperation()
{
    operationRunning_ = false;
    // A waiting change may destroy the state, so the loop tests this guard before it reads a
    // member again.
    QPointer<MainScreenState> self(this);
    // A waiting change may itself begin an operation: the ones after it wait for that one.
    while (self && !operationRunning_ && !waitingChanges_.isEmpty()) {
        const std::function<void()> change = waitingChanges_.takeFirst();
        try {
            change();
        } catch (const std::exception& error) {
            qWarning().noquote() << QString::fromStdString(error.what());
        }
    }
}

} // namespace kelvoran
