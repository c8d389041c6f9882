// The names by which the device drive blocks DEVICE (93) and DEVICEEX (106), their routines and
// the operator's device commands reach the fields of their records: offsets in the runtime record
// (the state files store it byte for byte), the run-record offsets of the drive parameters, all
// taken from the block-kind catalogue, and the pin numbers of the value record.
#pragma once

#include "runfile/control_records.h"
#include "runfile/control_runtime.h"

#include <cstddef>
#include <cstdint>

namespace dcs::controller::device {

using runfile::DeviceExRecord;
using runfile::DeviceRecord;
using runfile::DeviceRuntime;
using runfile::field;
using runfile::fileOffsetOf;

// Runtime record (int16 unless marked).
inline constexpr std::size_t kPinBits = field<&DeviceRuntime::pinBits>.at;   // int32
inline constexpr std::size_t kStatusWord = field<&DeviceRuntime::statusWord>.at; // int32
inline constexpr std::size_t kExecutionCounter = field<&DeviceRuntime::executionCounter>.at;
inline constexpr std::size_t kPrevReqA = field<&DeviceRuntime::prevReqA>.at;
inline constexpr std::size_t kPrevOvr1 = field<&DeviceRuntime::prevOvr1>.at;
inline constexpr std::size_t kPrevOvr2 = field<&DeviceRuntime::prevOvr2>.at;
inline constexpr std::size_t kPrevToTp = field<&DeviceRuntime::prevToTp>.at;
inline constexpr std::size_t kPrevFB3 = field<&DeviceRuntime::prevFB3>.at;
inline constexpr std::size_t kHeldOut1 = field<&DeviceRuntime::heldOutputs>.at; // Out1, Out2, Out3
inline constexpr std::size_t kPrevFL = field<&DeviceRuntime::prevFL>.at;
inline constexpr std::size_t kPrevTrip = field<&DeviceRuntime::prevTrip>.at;
inline constexpr std::size_t kPrevOpFL = field<&DeviceRuntime::prevOpFL>.at;
inline constexpr std::size_t kOperationTimer = field<&DeviceRuntime::operationTimer>.at; // float64
inline constexpr std::size_t kLimitTimer = field<&DeviceRuntime::limitTimer>.at;         // float64
inline constexpr std::size_t kManualMode = field<&DeviceRuntime::manualMode>.at;
inline constexpr std::size_t kOpenCommand = field<&DeviceRuntime::openCommand>.at;
inline constexpr std::size_t kCloseCommand = field<&DeviceRuntime::closeCommand>.at;
inline constexpr std::size_t kStopCommand = field<&DeviceRuntime::stopCommand>.at;
inline constexpr std::size_t kPrevFB1 = field<&DeviceRuntime::prevFB1>.at;
inline constexpr std::size_t kPrevFB2 = field<&DeviceRuntime::prevFB2>.at;
inline constexpr std::size_t kPulseKeepA = field<&DeviceRuntime::pulseKeepA>.at;
inline constexpr std::size_t kPulseKeepB = field<&DeviceRuntime::pulseKeepB>.at;
inline constexpr std::size_t kPulseStopA = field<&DeviceRuntime::pulseStopA>.at;
inline constexpr std::size_t kPulseStopB = field<&DeviceRuntime::pulseStopB>.at;
inline constexpr std::size_t kWasCommanding = field<&DeviceRuntime::wasCommanding>.at;
inline constexpr std::size_t kPulseDone = field<&DeviceRuntime::pulseDone>.at;
inline constexpr std::size_t kTiming = field<&DeviceRuntime::timing>.at;
inline constexpr std::size_t kLimitTiming = field<&DeviceRuntime::limitTiming>.at;
inline constexpr std::size_t kPulseTimer = field<&DeviceRuntime::pulseTimer>.at; // float64
inline constexpr std::size_t kPulseEnableA = field<&DeviceRuntime::pulseEnableA>.at;
inline constexpr std::size_t kPulseEnableB = field<&DeviceRuntime::pulseEnableB>.at;

// Run record: the nine drive parameters stand from `outputMode` on, in DEVICE and in DEVICEEX,
// each an int32, in this order; the offsets below count from there.
inline constexpr std::size_t kDeviceParameters = fileOffsetOf<&DeviceRecord::outputMode>();
inline constexpr std::size_t kDeviceExParameters = fileOffsetOf<&DeviceExRecord::outputMode>();
inline constexpr std::size_t kOutputMode = 0;
inline constexpr std::size_t kPulseTime = fileOffsetOf<&DeviceRecord::pulseTime>() - kDeviceParameters;
inline constexpr std::size_t kPulseGap = fileOffsetOf<&DeviceRecord::pulseGap>() - kDeviceParameters;
inline constexpr std::size_t kDefaultMode = fileOffsetOf<&DeviceRecord::defaultMode>() - kDeviceParameters;
inline constexpr std::size_t kStopMode = fileOffsetOf<&DeviceRecord::stopMode>() - kDeviceParameters;
inline constexpr std::size_t kManualCommandMode =
    fileOffsetOf<&DeviceRecord::manualCommandMode>() - kDeviceParameters;
inline constexpr std::size_t kFaultBlocking = fileOffsetOf<&DeviceRecord::faultBlocking>() - kDeviceParameters;
inline constexpr std::size_t kTripMode = fileOffsetOf<&DeviceRecord::tripMode>() - kDeviceParameters;
inline constexpr std::size_t kOperateTimeout = fileOffsetOf<&DeviceRecord::operateTimeout>() - kDeviceParameters;
static_assert(fileOffsetOf<&DeviceExRecord::operateTimeout>() - kDeviceExParameters == kOperateTimeout &&
              fileOffsetOf<&DeviceExRecord::stopMode>() - kDeviceExParameters == kStopMode);
// DEVICE only: 19 DM point numbers mirroring the pins of kMirroredPins.
inline constexpr std::size_t kDmPointLinks = fileOffsetOf<&DeviceRecord::dmPointLinks>();
inline constexpr int kDmLinkCount = static_cast<int>(DeviceRecord{}.dmPointLinks.size());

// Digital inputs (0-based slots of the value record; DEVICEEX's loader moves its wiring onto them).
inline constexpr int kOvr1 = 0, kOvr2 = 1, kS1p = 2, kS2p = 3, kToM = 4, kReqA = 5, kDmd1 = 6, kDmd2 = 7,
                     kDmd3 = 8, kFB1 = 9, kFB2 = 10, kFB3 = 11, kToTp = 12;
inline constexpr int kDriveInputs = 13;
// Digital outputs.
inline constexpr int kOut1 = 0, kOut2 = 1, kOut3 = 2, kM = 3, kA = 4, kStat = 5, kFL = 6, kTrip = 7, kOpFL = 8;
inline constexpr int kOutputs = 9;

// Stop modes in which stop demands act.
constexpr bool stopActs(std::int32_t stopMode) { return stopMode == 1 || stopMode == 3 || stopMode == 5; }
// Stop modes in which an opposite demand stops the device instead of reversing it.
constexpr bool oppositeStops(std::int32_t stopMode) { return stopMode == 4 || stopMode == 5; }
// An open or close demand may start: always, except in stop modes 2 and 3 while a command runs.
constexpr bool mayStart(std::int32_t stopMode, std::int32_t wasCommanding)
{
    return stopMode == 0 || stopMode == 1 || stopMode == 4 || stopMode == 5 ||
           ((stopMode == 2 || stopMode == 3) && wasCommanding == 0);
}
// Output modes whose command may start while its feedback is already set.
constexpr bool startsOnFeedback(std::int32_t outputMode) { return outputMode >= 8 && outputMode <= 11; }

} // namespace dcs::controller::device
