#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace kelvoran {

// Does jobs one after the other on a thread of its own, keeping only the newest job waiting:
// a job handed over while another still waits replaces it, so one write follows another and an
// older one never lands after a newer one. The thread starts with the first job.
//
// flush() returns once nothing waits or runs. The destructor does the job still waiting, then
// ends the thread: a job handed over is never dropped. Whatever the work reads must outlive
// the worker (declare the worker after it).
template <typename Job>
class LatestJobWorker {
public:
    using Work = std::function<void(Job&)>;
    // Lets a job take over, before it replaces the one still waiting, what that one carried.
    using Fold = std::function<void(Job& waiting, Job& next)>;

    explicit LatestJobWorker(Work work, Fold fold = {}) : work_(std::move(work)), fold_(std::move(fold)) {}

    ~LatestJobWorker()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
    }

    LatestJobWorker(const LatestJobWorker&) = delete;
    LatestJobWorker& operator=(const LatestJobWorker&) = delete;

    void submit(Job job)
    {
        {
            const std::lock_guard lock(mutex_);
            if (pending_ && fold_)
                fold_(*pending_, job);
            pending_ = std::move(job);
            if (!thread_.joinable())
                thread_ = std::thread([this] { run(); });
        }
        wake_.notify_all();
    }

    void flush()
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !pending_ && !working_; });
    }

    [[nodiscard]] bool busy() const
    {
        const std::lock_guard lock(mutex_);
        return pending_ || working_;
    }

private:
    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return pending_ || stopping_; });
            if (!pending_)
                return; // stopping, nothing left to do
            {
                Job job = std::move(*pending_);
                pending_.reset();
                working_ = true;
                lock.unlock();
                work_(job);
                // The job goes before the worker counts as idle: what it shares is let go.
            }
            lock.lock();
            working_ = false;
            if (!pending_)
                idle_.notify_all();
        }
    }

    const Work work_;
    const Fold fold_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Job> pending_;
    bool working_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace kelvoran
