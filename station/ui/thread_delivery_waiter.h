// The deliveries of a window's command road on a thread of their own: the window's thread waits for
// them in an event loop that goes on with its timers and paints, so that its pictures keep drawing
// while a peer that drops packets holds a connect or a send; the operator's input and the messages
// of other programs wait until the delivery has ended.
#pragma once

#include "station/commands/delivery_waiter.h"

namespace dcs::station::ui {

class ThreadDeliveryWaiter final : public commands::DeliveryWaiter {
public:
    void Wait(const std::function<void()>& work) override;
};

} // namespace dcs::station::ui
