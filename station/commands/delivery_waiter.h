// Where the command road waits while its frames and event messages go out: on the calling thread
// (the default), or beside it, so that a window goes on drawing while a peer that drops packets
// holds a connect or a send.
#pragma once

#include <functional>

namespace dcs::station::commands {

class DeliveryWaiter {
public:
    virtual ~DeliveryWaiter() = default;
    // Runs `work` and returns once it has ended. `work` uses only what it was handed and the
    // station's link and clock, never the caller's state that the caller's thread may change
    // meanwhile.
    virtual void Wait(const std::function<void()>& work) = 0;
};

} // namespace dcs::station::commands
