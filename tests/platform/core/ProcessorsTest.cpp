/*
 * Checks that the usable processor count follows the calling thread's affinity mask, not the
 * number of processors in the machine.
 */
#include "platform/core/Processors.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <thread>
#include <vector>

namespace {

// The processors the test may use now, in order.
std::vector<int> allowedProcessors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    EXPECT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    std::vector<int> processors;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) processors.push_back(cpu);
    return processors;
}

// A thread limited to the first `count` allowed processors counts just those.
TEST(Processors, CountsOnlyThoseTheThreadMayRunOn) {
    const auto processors = allowedProcessors();
    ASSERT_FALSE(processors.empty());
    EXPECT_EQ(platform::usableProcessorCount(), processors.size());
    for (const size_t count : {size_t(1), size_t(2)}) {
        if (count > processors.size()) continue;
        unsigned counted = 0;
        // The mask is narrowed on a thread of its own, since pid 0 means the calling thread and
        // the test's own thread must keep its processors. If the narrowing fails, counted stays 0
        // and the comparison after the join fails.
        std::thread limited([&] {
            cpu_set_t only;
            CPU_ZERO(&only);
            for (size_t i = 0; i < count; ++i) CPU_SET(processors[i], &only);
            if (sched_setaffinity(0, sizeof only, &only) == 0) counted = platform::usableProcessorCount();
        });
        limited.join();
        EXPECT_EQ(counted, count);
    }
}

}  // namespace
