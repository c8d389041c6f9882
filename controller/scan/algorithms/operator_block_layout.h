// Where the operator control blocks (ANMS, DGMS, SETPOINT, DSETPOINT) keep the fields that both
// their algorithms and the operator commands use: byte offsets in the runtime record, and the
// run-record offsets of the parameters the commands test. The state files store the runtime
// records byte for byte, so these offsets are part of that format.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dcs::controller {

namespace anms {
// Runtime record.
inline constexpr std::size_t kBlockFlags = 0;
inline constexpr std::size_t kStatusWord = 16;
inline constexpr std::size_t kManualMemory = 24;    // float64
inline constexpr std::size_t kAutoState = 32;       // 1 auto, 0 manual
inline constexpr std::size_t kHeldDigital = 36;     // S, INC, DEC: int32 each
inline constexpr std::size_t kHeldAnalog = 48;      // Y, SP: float64 each
inline constexpr std::size_t kOutputKey = 64;
inline constexpr std::size_t kOutputKeyTime = 72;   // float64
inline constexpr std::size_t kOutputKeyRate = 80;   // float64
inline constexpr std::size_t kSetpointKey = 88;
inline constexpr std::size_t kSetpointKeyTime = 96; // float64
inline constexpr std::size_t kSetpointKeyRate = 104; // float64
inline constexpr std::size_t kRaiseTime = 112;      // float64
inline constexpr std::size_t kLowerTime = 120;      // float64
inline constexpr std::size_t kExecutionCounter = 128;
// Run record.
inline constexpr std::size_t kOutputGain = 240;
inline constexpr std::size_t kOutputBias = 248;
inline constexpr std::size_t kOutputHigh = 256;
inline constexpr std::size_t kOutputLow = 264;
inline constexpr std::size_t kSetpointHigh = 272;
inline constexpr std::size_t kSetpointLow = 280;
inline constexpr std::size_t kOutputReverse = 288;
inline constexpr std::size_t kInitMode = 292;
inline constexpr std::size_t kManualInhibit = 296;
inline constexpr std::size_t kSwitchRate = 300;
inline constexpr std::size_t kWorkMode = 308;
inline constexpr std::size_t kDeadBand = 312;
inline constexpr std::size_t kElectricMode = 320;
inline constexpr std::size_t kHighWidth = 324;
inline constexpr std::size_t kLowWidth = 332;
// Pins (slots of the value record).
inline constexpr int kX = 0, kFF = 1, kTR = 2, kYP = 3;    // analog inputs
inline constexpr int kTS = 0, kBI = 1, kBD = 2, kMRE = 3;  // digital inputs
inline constexpr int kY = 0, kSP = 1;                      // analog outputs
inline constexpr int kS = 0, kINC = 1, kDEC = 2;           // digital outputs
} // namespace anms

namespace dgms {
inline constexpr std::size_t kBlockFlags = 0;
inline constexpr std::size_t kStatusWord = 16;
inline constexpr std::size_t kManualValue = 20;
inline constexpr std::size_t kAutoRequest = 24;
inline constexpr std::size_t kExecutionCounter = 28;
inline constexpr std::size_t kHeldDigital = 32; // DO, SO
// Run record.
inline constexpr std::size_t kAutoMode = 204;
inline constexpr std::size_t kPvPoint = 208;
inline constexpr std::size_t kSiPoint = 212;
inline constexpr std::size_t kDoPoint = 216;
inline constexpr std::size_t kSoPoint = 220;
} // namespace dgms

namespace setpoint {
inline constexpr std::size_t kStatusWord = 8;
inline constexpr std::size_t kOutputKey = 12;
inline constexpr std::size_t kOutputKeyTime = 16; // float64
inline constexpr std::size_t kOutputKeyRate = 24; // float64
inline constexpr std::size_t kHeldValue = 32;     // float64
inline constexpr std::size_t kExecutionCounter = 40;
inline constexpr std::size_t kOutputMemory = 48;  // float64
// Run record.
inline constexpr std::size_t kAmPoint = 204;
} // namespace setpoint

namespace dsetpoint {
inline constexpr std::size_t kBlockFlags = 0;
inline constexpr std::size_t kStatusWord = 4;
inline constexpr std::size_t kHeldValue = 8;        // int16
inline constexpr std::size_t kExecutionCounter = 10; // int16
inline constexpr std::size_t kPendingPulses = 12;   // int16
// Run record.
inline constexpr std::size_t kDmPoint = 196;
inline constexpr std::size_t kPulseMode = 200;
} // namespace dsetpoint

} // namespace dcs::controller
