// The C calls of the serial driver library Brimlo ("libBrimlo.so" in the program folder), which
// exchanges registers with outside devices and delivers blocks of 16-bit registers to qv_xdb.
#pragma once

#include <stdint.h> // NOLINT(modernize-deprecated-headers): also read by C code

extern "C" {

// A block: its code (list number x 100000 + section digit x 10000 + register count) and the
// registers the driver has for it. Called on the driver's thread; the registers are readable only
// during the call.
typedef void (*BrimloBlockSink)(void* context, int32_t code, const uint16_t* registers, int32_t registerCount);

// Starts the driver with the sink and the nine live-value memory views in kind order (AI TC RT AO
// DI DO AM DM TM, `viewSize` bytes each, null where not mapped). The result is not looked at.
typedef int (*BrimloBeginCall)(BrimloBlockSink sink, void* context, const uint8_t* const* views, int32_t viewCount,
                               int32_t viewSize);
// Stops the driver: no block arrives after it returns.
typedef int (*BrimloStopCall)(void);

} // extern "C"

inline constexpr const char* kBrimloLibrary = "libBrimlo.so";
inline constexpr const char* kBrimloBeginName = "BrimloBegin";
inline constexpr const char* kBrimloStopName = "BrimloStop";
