// live_value_writer: the stand-in for the plant's program that publishes the controllers' values
// and states to the operator stations. Runs until SIGTERM or SIGINT; the program folder is
// $DCS_HOME, else the folder of the executable.
#include "platform/log/log.h"
#include "platform/paths/paths.h"
#include "platform/service/service.h"
#include "sample_plant/live_values/writer.h"

#include <atomic>
#include <thread>

int main()
{
    dcs::ServiceSignals signals; // before any thread
    dcs::StreamLog log;
    dcs::livevalues::LiveValueWriter writer(dcs::programFolder(), log);
    if (!writer.Open())
        return 1;
    std::atomic<bool> stop{false};
    std::thread run([&] { writer.Run(stop); });
    signals.waitForStop([] {});
    stop = true;
    run.join();
    writer.Close();
    log.message("live_value_writer: stopped; every station is shown offline");
    return 0;
}
