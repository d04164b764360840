#pragma once

// A FIFO for tests of code that must never wait on one. Code that opens it for reading the
// ordinary way waits for a writer for good, which would hang the whole test run: after the
// limit the watchdog becomes that writer for an instant, the open returns (and reads nothing),
// and fired() tells the test that it had to.

#include <QString>
#include <QFile>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvoran::testing {

class FifoWatchdog {
public:
    explicit FifoWatchdog(QString path, std::chrono::milliseconds limit = std::chrono::seconds(10))
        : path_(std::move(path))
    {
        made_ = ::mkfifo(QFile::encodeName(path_).constData(), 0600) == 0;
        thread_ = std::thread([this, limit] {
            std::unique_lock lock(mutex_);
            if (wake_.wait_for(lock, limit, [this] { return stop_; }))
                return;
            fired_ = true;
            // Until the test is over: each open for reading that waits is let through.
            while (!stop_) {
                const int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0)
                    ::close(fd);
                wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stop_; });
            }
        });
    }
    ~FifoWatchdog() { stop(); }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    [[nodiscard]] const QString& path() const { return path_; }
    [[nodiscard]] bool made() const { return made_; }
    // Whether the code under test waited on the FIFO until the limit.
    [[nodiscard]] bool fired() const { return fired_; }

    void stop()
    {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

private:
    QString path_;
    bool made_ = false;
    std::atomic<bool> fired_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace kelvoran::testing
