// The names by which the operator control blocks (ANMS, DGMS, SETPOINT, DSETPOINT), their
// algorithms and the operator commands reach the fields they share: offsets in the runtime record
// and the run-record offsets of the parameters the commands test, all taken from the block-kind
// catalogue, and the pins of the value record. The state files store the runtime records byte for
// byte, so these offsets are part of that format.
#pragma once

#include "runfile/control_records.h"
#include "runfile/control_runtime.h"

#include <cstddef>
#include <cstdint>

namespace dcs::controller {

namespace anms {
using runfile::AnmsRecord;
using runfile::AnmsRuntime;
// Runtime record.
inline constexpr std::size_t kBlockFlags = runfile::field<&AnmsRuntime::blockFlags>.at;
inline constexpr std::size_t kStatusWord = runfile::field<&AnmsRuntime::statusWord>.at;
inline constexpr std::size_t kManualMemory = runfile::field<&AnmsRuntime::manualMemory>.at;       // float64
inline constexpr std::size_t kAutoState = runfile::field<&AnmsRuntime::autoState>.at;             // 1 auto, 0 manual
inline constexpr std::size_t kHeldDigital = runfile::field<&AnmsRuntime::heldDigital>.at;         // S, INC, DEC
inline constexpr std::size_t kHeldAnalog = runfile::field<&AnmsRuntime::heldAnalog>.at;           // Y, SP
inline constexpr std::size_t kOutputKey = runfile::field<&AnmsRuntime::outputKey>.at;
inline constexpr std::size_t kOutputKeyTime = runfile::field<&AnmsRuntime::outputKeyTime>.at;     // float64
inline constexpr std::size_t kOutputKeyRate = runfile::field<&AnmsRuntime::outputKeyRate>.at;     // float64
inline constexpr std::size_t kSetpointKey = runfile::field<&AnmsRuntime::setpointKey>.at;
inline constexpr std::size_t kSetpointKeyTime = runfile::field<&AnmsRuntime::setpointKeyTime>.at; // float64
inline constexpr std::size_t kSetpointKeyRate = runfile::field<&AnmsRuntime::setpointKeyRate>.at; // float64
inline constexpr std::size_t kRaiseTime = runfile::field<&AnmsRuntime::raiseTime>.at;             // float64
inline constexpr std::size_t kLowerTime = runfile::field<&AnmsRuntime::lowerTime>.at;             // float64
inline constexpr std::size_t kExecutionCounter = runfile::field<&AnmsRuntime::executionCounter>.at;
// Run record (offsets in the file).
inline constexpr std::size_t kManualInhibit = runfile::fileOffsetOf<&AnmsRecord::manualInhibit>();
// Pins (slots of the value record).
inline constexpr int kX = 0, kFF = 1, kTR = 2, kYP = 3;    // analog inputs
inline constexpr int kTS = 0, kBI = 1, kBD = 2, kMRE = 3;  // digital inputs
inline constexpr int kY = 0, kSP = 1;                      // analog outputs
inline constexpr int kS = 0, kINC = 1, kDEC = 2;           // digital outputs
} // namespace anms

namespace dgms {
using runfile::DgmsRecord;
using runfile::DgmsRuntime;
inline constexpr std::size_t kBlockFlags = runfile::field<&DgmsRuntime::blockFlags>.at;
inline constexpr std::size_t kStatusWord = runfile::field<&DgmsRuntime::statusWord>.at;
inline constexpr std::size_t kManualValue = runfile::field<&DgmsRuntime::manualValue>.at;
inline constexpr std::size_t kAutoRequest = runfile::field<&DgmsRuntime::autoRequest>.at;
inline constexpr std::size_t kExecutionCounter = runfile::field<&DgmsRuntime::executionCounter>.at;
inline constexpr std::size_t kHeldDigital = runfile::field<&DgmsRuntime::heldDigital>.at; // DO, SO
// Run record (offsets in the file).
inline constexpr std::size_t kAutoMode = runfile::fileOffsetOf<&DgmsRecord::autoMode>();
} // namespace dgms

namespace setpoint {
using runfile::SetpointRuntime;
inline constexpr std::size_t kStatusWord = runfile::field<&SetpointRuntime::statusWord>.at;
inline constexpr std::size_t kOutputKey = runfile::field<&SetpointRuntime::outputKey>.at;
inline constexpr std::size_t kOutputKeyTime = runfile::field<&SetpointRuntime::outputKeyTime>.at; // float64
inline constexpr std::size_t kOutputKeyRate = runfile::field<&SetpointRuntime::outputKeyRate>.at; // float64
inline constexpr std::size_t kHeldValue = runfile::field<&SetpointRuntime::heldValue>.at;         // float64
inline constexpr std::size_t kExecutionCounter = runfile::field<&SetpointRuntime::executionCounter>.at;
inline constexpr std::size_t kOutputMemory = runfile::field<&SetpointRuntime::outputMemory>.at;   // float64
} // namespace setpoint

namespace dsetpoint {
using runfile::DsetpointRecord;
using runfile::DsetpointRuntime;
inline constexpr std::size_t kBlockFlags = runfile::field<&DsetpointRuntime::blockFlags>.at;
inline constexpr std::size_t kStatusWord = runfile::field<&DsetpointRuntime::statusWord>.at;
inline constexpr std::size_t kHeldValue = runfile::field<&DsetpointRuntime::heldValue>.at;             // int16
inline constexpr std::size_t kExecutionCounter = runfile::field<&DsetpointRuntime::executionCounter>.at; // int16
inline constexpr std::size_t kPendingPulses = runfile::field<&DsetpointRuntime::pendingPulses>.at;     // int16
// Run record (offsets in the file).
inline constexpr std::size_t kPulseMode = runfile::fileOffsetOf<&DsetpointRecord::pulseMode>();
} // namespace dsetpoint

} // namespace dcs::controller
