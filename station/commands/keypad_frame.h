// The value frame of a keypad action: the typed text as a number and the 27-byte "FAO"/"FSP"
// frame for the keypad target (selector 0..4), built with the command-frame encoder.
#pragma once

#include "platform/bytes/bytes.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace dcs::station::commands {

struct KeypadTargetKind {
    const char* code;    // "FAO" or "FSP"
    std::int32_t blockKind;
    const char* logName; // the name in the event line (ends in one blank)
    // The block's type code in the run file and the analog output (from 1) that the value sets.
    std::int32_t blockTypeCode;
    std::int32_t outputPin;
};

inline constexpr std::int32_t kKeypadFrameLength = 27;

// The target kind of a keypad selector; nothing outside 0..4.
std::optional<KeypadTargetKind> KeypadTarget(int selector);
// The typed text as a number: an optional "-", then digits with at most one "." and at least one
// digit; nothing for anything else ("-", ".", "-.", "abc", "nan", "inf", "1e5").
std::optional<double> ParseKeypadValue(std::string_view text);
// The 27-byte frame; empty for a selector outside 0..4.
Bytes BuildKeypadFrame(int selector, std::int32_t station, std::int32_t blockNumber, double value);

} // namespace dcs::station::commands
