/*
 * Tunes the calling thread's timer slack and scheduling.
 */
#include "platform/clock/realtime.h"

#include <cstring>
#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>

namespace dcs {

std::string makeThreadRealtime(int priority)
{
    ::prctl(PR_SET_TIMERSLACK, 1000UL, 0, 0, 0);
    sched_param p{};
    p.sched_priority = priority;
    // pthread calls return their error number instead of setting errno, hence strerror(e).
    if (const int e = ::pthread_setschedparam(::pthread_self(), SCHED_FIFO, &p); e != 0)
        return std::strerror(e);
    return {};
}

} // namespace dcs
