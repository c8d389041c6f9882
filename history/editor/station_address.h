// The history station's address on the management network as the editor edits it: four numbers
// taken from the dotted text and written back as "%d.%d.%d.%d".
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace dcs::history {

using StationAddressFields = std::array<int, 4>;

// Splits the text at its points: the first three parts are the texts before the first, second and
// third point, the fourth all the text after the third point. Each part gives the number its
// leading digits spell (0 when it has none), held to 0..255.
StationAddressFields SplitStationAddress(std::string_view text);

// The four fields as "%d.%d.%d.%d".
std::string FormatStationAddress(const StationAddressFields& fields);

} // namespace dcs::history
