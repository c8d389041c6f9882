// Where the device drive blocks DEVICE (93) and DEVICEEX (106) keep the fields that both their
// routines and the operator's device commands use: byte offsets in the runtime record (the state
// files store it byte for byte, so these offsets are part of that format), the run-record offsets
// of the drive parameters and the pin numbers of the value record.
#pragma once

#include <cstddef>
#include <cstdint>

namespace dcs::controller::device {

// Runtime record (int16 unless marked).
inline constexpr std::size_t kPinBits = 0;          // int32
inline constexpr std::size_t kStatusWord = 4;       // int32
inline constexpr std::size_t kExecutionCounter = 8;
inline constexpr std::size_t kPrevReqA = 10;
inline constexpr std::size_t kPrevOvr1 = 12;
inline constexpr std::size_t kPrevOvr2 = 14;
inline constexpr std::size_t kPrevToTp = 16;
inline constexpr std::size_t kPrevFB3 = 18;
inline constexpr std::size_t kHeldOut1 = 20;        // Out1, Out2, Out3 at 20, 22, 24
inline constexpr std::size_t kPrevFL = 26;
inline constexpr std::size_t kPrevTrip = 28;
inline constexpr std::size_t kPrevOpFL = 30;
inline constexpr std::size_t kOperationTimer = 32;  // float64
inline constexpr std::size_t kLimitTimer = 40;      // float64
inline constexpr std::size_t kManualMode = 48;
inline constexpr std::size_t kOpenCommand = 50;
inline constexpr std::size_t kCloseCommand = 52;
inline constexpr std::size_t kStopCommand = 54;
inline constexpr std::size_t kPrevFB1 = 56;
inline constexpr std::size_t kPrevFB2 = 58;
inline constexpr std::size_t kPulseKeepA = 62;
inline constexpr std::size_t kPulseKeepB = 64;
inline constexpr std::size_t kPulseStopA = 68;
inline constexpr std::size_t kPulseStopB = 70;
inline constexpr std::size_t kWasCommanding = 72;
inline constexpr std::size_t kPulseDone = 74;
inline constexpr std::size_t kTiming = 76;
inline constexpr std::size_t kLimitTiming = 78;
inline constexpr std::size_t kPulseTimer = 80;      // float64
inline constexpr std::size_t kPulseEnableA = 90;
inline constexpr std::size_t kPulseEnableB = 92;

// Run record: the nine drive parameters stand at this offset (DEVICE) or at 280 (DEVICEEX), each
// an int32, in this order.
inline constexpr std::size_t kDeviceParameters = 244;
inline constexpr std::size_t kDeviceExParameters = 280;
inline constexpr std::size_t kOutputMode = 0;
inline constexpr std::size_t kPulseTime = 4;
inline constexpr std::size_t kPulseGap = 8;
inline constexpr std::size_t kDefaultMode = 12;
inline constexpr std::size_t kStopMode = 16;
inline constexpr std::size_t kManualCommandMode = 20;
inline constexpr std::size_t kFaultBlocking = 24;
inline constexpr std::size_t kTripMode = 28;
inline constexpr std::size_t kOperateTimeout = 32;
// DEVICE only: 19 DM point numbers mirroring the pins of kMirroredPins.
inline constexpr std::size_t kDmPointLinks = 280;
inline constexpr int kDmLinkCount = 19;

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
