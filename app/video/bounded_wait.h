#pragma once

#include <QObject>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>

#include <chrono>
#include <exception>
#include <memory>

#include "kelvoran_app_export.h"

namespace kelvoran {

// Tells an awaiting flow that a task it started has ended.
class KELVORAN_APP_EXPORT TaskEndSignal : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
Q_SIGNALS:
    void ended();
};

// Awaits a task for at most `limit`. False when the limit passed first: the task then goes on
// unobserved, and whoever owns what it works on may destroy it. A failure of the task within
// the limit is rethrown.
QCoro::Task<bool> KELVORAN_APP_EXPORT awaitWithin(QCoro::Task<> task, std::chrono::milliseconds limit);

} // namespace kelvoran
