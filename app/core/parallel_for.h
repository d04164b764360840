#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace kelvoran {

// The cores this process may run on (a process pinned to some cores gets no more of them by
// starting more threads).
inline std::size_t usableCores()
{
#if defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0)
        return std::size_t(CPU_COUNT(&set));
#endif
    return std::max<unsigned>(std::thread::hardware_concurrency(), 1U);
}

// Runs work(i) for every i below count, spread over the machine's cores, and returns when all
// are done. Each i runs exactly once, on whichever thread takes it next, so work must only
// touch what belongs to its own i. Below minPerThread items per extra thread, the threads would
// cost more than they save: the work then runs on the calling thread alone. The first exception
// a work item throws is thrown again here, once every thread has stopped.
template <class Work>
void forEachInParallel(std::size_t count, Work&& work, std::size_t minPerThread = 16)
{
    const std::size_t threads = std::min<std::size_t>({usableCores(), count / std::max<std::size_t>(minPerThread, 1), 16});
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            work(i);
        return;
    }

    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr firstError;
    std::mutex errorMutex;
    auto drain = [&] {
        try {
            for (std::size_t i = next++; i < count && !failed; i = next++)
                work(i);
        } catch (...) {
            const std::lock_guard lock(errorMutex);
            if (!firstError)
                firstError = std::current_exception();
            failed = true;
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    try {
        for (std::size_t t = 1; t < threads; ++t)
            helpers.emplace_back(drain);
    } catch (...) {
        // No thread to be had: the ones started and this one share the work.
    }
    drain();
    for (std::thread& helper : helpers)
        helper.join();
    if (firstError)
        std::rethrow_exception(firstError);
}

} // namespace kelvoran
