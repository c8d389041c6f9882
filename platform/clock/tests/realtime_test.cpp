#include "platform/clock/realtime.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>
#include <thread>

// Either the thread runs under real-time scheduling at the asked priority afterwards, or the call
// says why not and the thread keeps its ordinary scheduling; other threads are not touched.
TEST(Realtime, ThreadGetsThePriorityOrSaysWhyNot)
{
    std::string why;
    int policy = -1;
    sched_param p{};
    std::thread([&] {
        why = dcs::makeThreadRealtime(7);
        pthread_getschedparam(pthread_self(), &policy, &p);
    }).join();
    if (why.empty()) {
        EXPECT_EQ(policy, SCHED_FIFO);
        EXPECT_EQ(p.sched_priority, 7);
    } else {
        EXPECT_EQ(policy, SCHED_OTHER) << why;
    }
    int mine = -1;
    sched_param q{};
    pthread_getschedparam(pthread_self(), &mine, &q);
    EXPECT_EQ(mine, SCHED_OTHER);
}
