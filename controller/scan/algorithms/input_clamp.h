// The range check of the output terminals and the station connectors. These blocks limit the
// value they pass on (their first input) rather than an output: beyond +-1000000 the input slot is
// clamped, the overflow bit of output 1 is set, the message is printed and -1 (high) or -2 (low)
// returned.
#pragma once

#include "controller/scan/algorithms/block_frame.h"

#include <cstdint>

namespace dcs::controller {

// AI1 beyond +-1000000 becomes +-1000000. Within range: 0, and the overflow bits stay as they
// are (a bit once set stays until an overflow the other way replaces it).
std::int32_t clampAnalogInput(BlockFrame& f, const FrameSpec& rules);

// DI1 beyond +-1000000 becomes 1 when positive, else 0. Within range: 0, and the overflow bits
// of output 1 are cleared.
std::int32_t clampDigitalInput(BlockFrame& f, const FrameSpec& rules);

} // namespace dcs::controller
