// The settings of the exchange with their values at start. Those read by the packing and receive
// threads are atomic; the rest belong to the main thread (the exchange tick and the menus).
#pragma once

#include <atomic>
#include <cstdint>

namespace dcs::veldix {

struct ExchangeSettings {
    static constexpr int kPeriods[] = {50, 100, 150, 200, 250, 500};
    static constexpr double kDeadBands[] = {0.1, 0.01, 0.001, 0.0001, 0.00001};

    std::atomic<int> ExchangePeriod{100};    // ms
    std::atomic<double> DeadBand{0.0001};
    bool SendMode = true;                    // send all (true) or exception report; taken from SendAll at each start
    std::atomic<bool> SendAll{true};
    int FullSendTicks = 0;
    bool ByName = false;                     // by name (true) or by index
    std::atomic<bool> ExchangeEnabled{true}; // the panel connected
    bool StopReadingSim = false;
    bool DisplayOn = true;
    int RefreshMultiple = 1;                 // 1 to 6
    int DisplayTicks = 0;
};

} // namespace dcs::veldix
