// The value records of the block kinds: where the controller keeps each group of pins (the input
// values, the output values and the forced values of the outputs), which other blocks' inputs read
// and the state files store. Most kinds share the common layout; STEPCTL, BALANCE, the device
// drives and the time kinds have their own.
#pragma once

#include <cstddef>

namespace dcs::runfile {

// Offsets in bytes from the record's start; a group without slots has offset 0 and count 0.
struct ValueLayout {
    std::size_t size = 0;
    std::size_t analogInputs = 0;
    int analogInputSlots = 0;
    std::size_t digitalInputs = 0;
    int digitalInputSlots = 0;
    std::size_t analogOutputs = 0;
    int analogOutputSlots = 0;
    std::size_t digitalOutputs = 0;
    int digitalOutputSlots = 0;
    bool hasForcedAnalog = false;
    std::size_t forcedAnalog = 0;
    bool hasForcedDigital = false;
    std::size_t forcedDigital = 0;
    // TIMEMATH and TIMECOND keep ten int32 words; a digital output pin p is word 5 + p.
    bool timeWords = false;
};

// 8 float64 analog inputs, 8 int32 digital inputs, 4 float64 analog outputs, 4 int32 digital
// outputs, then the forced values of the outputs in the same order.
inline constexpr ValueLayout kCommonValueLayout{192, 0, 8, 64, 8, 96, 4, 128, 4, true, 144, true, 176, false};

// STEPCTL: 2 analog inputs, 14 digital inputs, 3 analog outputs, 11 digital outputs; its outputs
// are neither forced nor held.
inline constexpr ValueLayout kStepctlValueLayout{216, 0, 2, 16, 14, 72, 3, 96, 11, false, 0, false, 0, false};

// BALANCE: 9 analog inputs, 8 digital inputs, one output of each sort and their forced values.
inline constexpr ValueLayout kBalanceValueLayout{136, 0, 9, 72, 8, 104, 1, 112, 1, true, 120, true, 128, false};

// DEVICE, DEVICEEX: a float64 slot, the digital inputs, the nine digital outputs and their forced
// values.
inline constexpr ValueLayout kDeviceValueLayout{144, 0, 0, 8, 13, 0, 0, 60, 9, false, 0, true, 104, false};
inline constexpr ValueLayout kDeviceExValueLayout{184, 0, 0, 8, 22, 0, 0, 96, 9, false, 0, true, 144, false};

// TIMEMATH, TIMECOND: ten int32 words.
inline constexpr ValueLayout kTimeWordsValueLayout{40, 0, 0, 0, 0, 0, 0, 0, 0, false, 0, false, 0, true};

} // namespace dcs::runfile
