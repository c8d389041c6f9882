// The C interface of the simulator interface library zemfi: the thirteen functions the link calls.
// Names are GBK texts of at most 50 bytes ending with a zero byte; an index is the point-table
// index plus 1; a command number is 0 to 9. The library is loaded at run time and each function
// is found by its name (the ordinal of the original interface is kept beside it).
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

void SimOpen(void);
void SimClose(void);
void SimStart(void);
void SimWriteDigitalByName(const char* name, std::int32_t value);
void SimWriteAnalogByName(const char* name, float value);
double SimReadDigitalByName(const char* name);
double SimReadAnalogByName(const char* name);
void SimWriteDigitalByIndex(std::int32_t index, std::int32_t value);
void SimWriteAnalogByIndex(std::int32_t index, float value);
double SimReadAnalogByIndex(std::int32_t index);
std::int32_t SimReadDigitalByIndex(std::int32_t index);
double SimReadCommand(std::int32_t number);
void SimAckCommand(std::int32_t number, std::int32_t value);

} // extern "C"

namespace dcs::veldix {

// The longest simulator variable name in GBK bytes (without its terminating zero).
inline constexpr std::size_t kSimNameBytes = 50;
// Command words 0 to 9.
inline constexpr std::int32_t kSimCommandWords = 10;

struct SimFunctionName {
    const char* name;
    int ordinal;
};

// The thirteen functions in ordinal order.
inline constexpr SimFunctionName kSimFunctions[] = {
    {"SimOpen", 2},
    {"SimClose", 3},
    {"SimStart", 4},
    {"SimWriteDigitalByName", 5},
    {"SimWriteAnalogByName", 6},
    {"SimReadDigitalByName", 7},
    {"SimReadAnalogByName", 8},
    {"SimWriteDigitalByIndex", 9},
    {"SimWriteAnalogByIndex", 10},
    {"SimReadAnalogByIndex", 11},
    {"SimReadDigitalByIndex", 12},
    {"SimReadCommand", 13},
    {"SimAckCommand", 14},
};

} // namespace dcs::veldix
