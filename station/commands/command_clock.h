// The clock of the command road: the local time of event lines and the pauses of the delivery
// schedules, injectable so that tests see every pause without waiting.
#pragma once

#include <chrono>

namespace dcs::station::commands {

using Millis = std::chrono::milliseconds;

class CommandClock {
public:
    virtual ~CommandClock() = default;
    virtual std::chrono::system_clock::time_point Now() = 0;
    virtual void Sleep(Millis pause) = 0;
};

// The system's clock; pauses sleep the calling thread.
class SystemCommandClock final : public CommandClock {
public:
    std::chrono::system_clock::time_point Now() override;
    void Sleep(Millis pause) override;
};

} // namespace dcs::station::commands
