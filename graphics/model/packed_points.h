// The vocabulary of packed points: the eight block kinds whose packed state word a picture object
// may test, with their block classes, type codes and live-value memory areas, and the connection
// bits of each kind, named after the block's digital pins (a short and a long name per bit).
#pragma once

#include "graphics/model/property_pages.h"

#include <span>
#include <string>
#include <vector>

namespace dcs::graphics {

struct PackedKind {
    const char* text;      // the entry of the kind list
    const char* blockClass;
    int typeCode;
    const char* memoryArea; // the live-value memory area whose words the stations test
};

// The kinds in list order (0 "DEVICE" to 7 "ANMSEX").
std::span<const PackedKind> PackedKinds();

// The pin list of a kind: short names (`longNames` false) or long names; DEVICE has one list, PIDEX
// and ANMSEX show their short names in both. Empty for a kind outside the list.
std::vector<std::string> PackedPins(int kind, bool longNames);

// Dialog 211 "打包点连接": what the owner presets and takes back after OK.
struct PackedPointLinkData {
    int station = 0;
    int kind = -1;
    int bit = -1;
    int module = 0; // block number
};

// The dialog preset from a packed point of the link pages, and the packed point that its OK gives.
PackedPointLinkData PackedDialogOf(const PackedChoice& packed);
PackedChoice PackedChoiceOf(const PackedPointLinkData& data);

} // namespace dcs::graphics
