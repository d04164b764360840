#pragma once

#include <QObject>
#include <QTimer>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>

#include <functional>

namespace kelvoran::host {

// Lets a coroutine wait until a condition holds, re-checked whenever one of the connected
// signals fires, or until a time limit passes. Answers whether the condition holds.
class SignalLatch : public QObject {
    Q_OBJECT
public:
    explicit SignalLatch(int timeoutMs)
    {
        timer_.setSingleShot(true);
        timer_.setInterval(timeoutMs);
        connect(&timer_, &QTimer::timeout, this, [this] {
            expired_ = true;
            Q_EMIT poke();
        });
    }

    template <class Sender, class Signal>
    void watch(Sender* sender, Signal signal)
    {
        connect(sender, signal, this, [this] { Q_EMIT poke(); });
    }

    QCoro::Task<bool> wait(std::function<bool()> condition)
    {
        timer_.start();
        while (!condition() && !expired_)
            co_await qCoro(this, &SignalLatch::poke);
        co_return condition();
    }

Q_SIGNALS:
    void poke();

private:
    QTimer timer_;
    bool expired_ = false;
};

} // namespace kelvoran::host
