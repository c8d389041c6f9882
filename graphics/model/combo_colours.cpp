// The colour combo box's fixed colours.
#include "graphics/model/combo_colours.h"

namespace dcs::graphics {

// Supplies the fixed colours from one static table, returned by reference, in which the position
// of a colour is its entry number.
const std::array<Color, kComboColours>& ComboColours()
{
    static constexpr std::array<Color, kComboColours> kColours{
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
        0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    };
    return kColours;
}

} // namespace dcs::graphics
