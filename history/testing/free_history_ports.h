// History ports for a test: a block of the seven ports (request and six reply ports) shifted by an
// offset of its own, below the range the system hands out for outgoing connections, and free on
// loopback when chosen, so that tests running side by side keep apart.
#pragma once

#include "protocol/history_request.h"

namespace dcs::history::testing {

// The offset of a free block; throws std::runtime_error when none is free.
int freeHistoryPortOffset();
inline protocol::HistoryPorts freeHistoryPorts() { return protocol::HistoryPorts::withOffset(freeHistoryPortOffset()); }

} // namespace dcs::history::testing
