#pragma once

// Starts a platform task without blocking the test on it: the outcome fills in when the task
// ends, so a test can go on driving the event loop, or destroy what the task waits on.

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace kelvoran::testing {

template <class T>
struct TaskOutcome {
    bool done = false;
    std::optional<T> value;
    std::optional<QString> error;
};

template <>
struct TaskOutcome<void> {
    bool done = false;
    std::optional<QString> error;
};

namespace detail {

template <class T>
QCoro::Task<> awaitInto(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> out)
{
    try {
        if constexpr (std::is_void_v<T>)
            co_await task;
        else
            out->value = co_await task;
    } catch (const std::exception& error) {
        out->error = QString::fromUtf8(error.what());
    }
    out->done = true;
}

} // namespace detail

template <class T>
std::shared_ptr<TaskOutcome<T>> startTask(QCoro::Task<T> task)
{
    auto out = std::make_shared<TaskOutcome<T>>();
    (void)detail::awaitInto<T>(std::move(task), out);
    return out;
}

} // namespace kelvoran::testing
