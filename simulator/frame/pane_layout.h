// The sizes of the main frame's panes for a client area w × h: the three columns w − b − a, b and
// a (a = w/3, b = 4w/9, both truncated) and the two rows of the right column 2h/3 and the rest.
#pragma once

#include <array>

namespace dcs::simulator {

std::array<int, 3> outerColumnWidths(int w);
std::array<int, 2> innerRowHeights(int h);

} // namespace dcs::simulator
