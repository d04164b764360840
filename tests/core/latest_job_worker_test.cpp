#include <gtest/gtest.h>

#include <QList>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "core/latest_job_worker.h"

using namespace kelvoran;

namespace {

struct Job {
    int id = 0;
    // The ids this job stands for: its own and those of the jobs it replaced.
    QList<int> carried;
};

// Work that holds the worker's thread on its first job until released, and records the jobs
// done in their order.
class Recorder {
public:
    void work(Job& job)
    {
        std::unique_lock lock(mutex_);
        started_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
        done_.append(job);
    }
    void waitUntilStarted()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return started_; });
    }
    void release()
    {
        const std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    QList<Job> done() const
    {
        const std::lock_guard lock(mutex_);
        return done_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool started_ = false;
    bool released_ = false;
    QList<Job> done_;
};

void foldCarried(Job& waiting, Job& next)
{
    next.carried = waiting.carried + next.carried;
}

TEST(LatestJobWorker, OnlyTheNewestWaitingJobIsDoneAndItCarriesWhatItReplaced)
{
    Recorder recorder;
    LatestJobWorker<Job> worker([&](Job& job) { recorder.work(job); }, foldCarried);
    worker.submit(Job{1, {1}});
    recorder.waitUntilStarted();
    EXPECT_TRUE(worker.busy());
    for (int id = 2; id <= 4; ++id)
        worker.submit(Job{id, {id}});
    recorder.release();
    worker.flush();
    EXPECT_FALSE(worker.busy());

    const QList<Job> done = recorder.done();
    ASSERT_EQ(done.size(), 2);
    EXPECT_EQ(done[0].id, 1);
    EXPECT_EQ(done[1].id, 4);
    EXPECT_EQ(done[1].carried, (QList<int>{2, 3, 4}));

    // After a flush, a new job is done as soon as it comes.
    worker.submit(Job{5, {5}});
    worker.flush();
    ASSERT_EQ(recorder.done().size(), 3);
    EXPECT_EQ(recorder.done().last().carried, (QList<int>{5}));
}

TEST(LatestJobWorker, TheJobStillWaitingIsDoneBeforeTheWorkerEnds)
{
    Recorder recorder;
    auto worker = std::make_unique<LatestJobWorker<Job>>([&](Job& job) { recorder.work(job); });
    worker->submit(Job{1, {1}});
    recorder.waitUntilStarted();
    worker->submit(Job{2, {2}});
    worker->submit(Job{3, {3}});
    recorder.release();
    worker.reset();

    const QList<Job> done = recorder.done();
    ASSERT_EQ(done.size(), 2);
    EXPECT_EQ(done[1].id, 3);
    // Without a fold, the replaced job's contents are not carried.
    EXPECT_EQ(done[1].carried, (QList<int>{3}));
}

TEST(LatestJobWorker, AWorkerGivenNothingEndsAtOnce)
{
    int calls = 0;
    {
        LatestJobWorker<Job> worker([&](Job&) { ++calls; });
        EXPECT_FALSE(worker.busy());
        worker.flush();
    }
    EXPECT_EQ(calls, 0);
}

} // namespace
