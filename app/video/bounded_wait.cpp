/*
 * Races a task against a time limit by running it in a helper coroutine that reports its end
 * through a shared outcome.
 */
#include "video/bounded_wait.h"

namespace kelvoran {

namespace {

struct TaskOutcome {
    TaskEndSignal signal;
    bool ended = false;
    std::exception_ptr error;
};

// Holding the outcome by shared_ptr keeps it alive for a task that ends after the waiter has left.
QCoro::Task<> runToEnd(QCoro::Task<> task, std::shared_ptr<TaskOutcome> outcome)
{
    try {
        co_await std::move(task);
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->ended = true;
    Q_EMIT outcome->signal.ended();
}

} // namespace

QCoro::Task<bool> awaitWithin(QCoro::Task<> task, std::chrono::milliseconds limit)
{
    auto outcome = std::make_shared<TaskOutcome>();
    runToEnd(std::move(task), outcome);
    // A task that finished at once has already emitted its signal, so waiting would miss it.
    if (!outcome->ended) {
        const auto signalled = co_await qCoro(&outcome->signal, &TaskEndSignal::ended, limit);
        if (!signalled && !outcome->ended)
            co_return false;
    }
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    co_return true;
}

} // namespace kelvoran
