// The system's clock of the command road.
#include "station/commands/command_clock.h"

#include <thread>

namespace dcs::station::commands {

std::chrono::system_clock::time_point SystemCommandClock::Now()
{
    return std::chrono::system_clock::now();
}

void SystemCommandClock::Sleep(Millis pause)
{
    if (pause.count() > 0)
        std::this_thread::sleep_for(pause);
}

} // namespace dcs::station::commands
