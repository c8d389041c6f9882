// The entries of the colour combo box of the dynamic objects' dialogs: sixteen fixed colours and
// the automatic colour (entry 16). A dialog stores the colour with its entry.
#pragma once

#include "platform/draw/geometry.h"

#include <array>

namespace dcs::graphics {

inline constexpr int kComboColours = 16;
inline constexpr int kAutomaticColourEntry = 16;
// The sixteen fixed colours of entries 0 to 15.
const std::array<Color, kComboColours>& ComboColours();

} // namespace dcs::graphics
