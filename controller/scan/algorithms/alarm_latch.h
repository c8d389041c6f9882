// The latched limit alarm shared by ALM and RANGEALM: raised when the value reaches the high or
// the low limit, and a standing alarm cleared only once the value is back inside the limits by
// more than the band.
#pragma once

#include "controller/scan/algorithms/block_frame.h"

#include <cstddef>
#include <cstdint>

namespace dcs::controller {

// Sets DO1 and the int32 `alarmLatch` at `latchAt` of the runtime record from the value `x`.
inline void latchedLimitAlarm(BlockFrame& f, std::size_t latchAt, double x, double high, double low, double band)
{
    if (x >= high || x <= low) {
        f.setDo(0, 1);
        f.setState<std::int32_t>(latchAt, 1);
    } else if (f.state<std::int32_t>(latchAt) != 1) {
        f.setDo(0, 0);
        f.setState<std::int32_t>(latchAt, 0);
    } else if (x < high - band && x > low + band) {
        f.setDo(0, 0);
        f.setState<std::int32_t>(latchAt, 0);
    }
}

} // namespace dcs::controller
