#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/parallel_for.h"

using namespace kelvoran;

// Every item runs exactly once, whether the work is shared out or stays on the caller.
TEST(ForEachInParallel, RunsEachItemOnce)
{
    struct Case {
        std::size_t count;
        std::size_t minPerThread;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{15, 16}, Case{33, 16}, Case{1000, 1}, Case{5000, 16}}) {
        SCOPED_TRACE(testing::Message() << c.count << " items, " << c.minPerThread << " per thread");
        std::vector<std::atomic<int>> runs(c.count);
        forEachInParallel(c.count, [&](std::size_t i) { ++runs[i]; }, c.minPerThread);
        for (std::size_t i = 0; i < c.count; ++i)
            ASSERT_EQ(runs[i].load(), 1) << "item " << i;
    }
}

// A failing item stops the others from starting and its error reaches the caller, after every
// thread has stopped touching the caller's data.
TEST(ForEachInParallel, AnErrorReachesTheCaller)
{
    for (const std::size_t failing : {std::size_t(0), std::size_t(500), std::size_t(1999)}) {
        std::atomic<int> running{0};
        std::atomic<int> ran{0};
        EXPECT_THROW(forEachInParallel(
                         2000,
                         [&](std::size_t i) {
                             ++running;
                             ++ran;
                             if (i == failing)
                                 throw std::runtime_error("broken");
                             std::this_thread::yield();
                             --running;
                         },
                         1),
                     std::runtime_error);
        EXPECT_EQ(running.load(), 1); // only the failed item never finished
        EXPECT_GE(ran.load(), 1);
    }
}
