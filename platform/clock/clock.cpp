/*
 * Wraps the system clock in a callable that reads it afresh each time.
 */
#include "platform/clock/clock.h"

namespace dcs {

SecondsClock systemSecondsClock()
{
    return [] {
        using namespace std::chrono;
        return static_cast<std::int32_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
    };
}

} // namespace dcs
