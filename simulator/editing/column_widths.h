// The column widths of the editing lists for a client width w, from the widths of their header
// texts, and the widths of the main frame's search controls lined up with the three list panes.
#pragma once

#include <array>
#include <span>
#include <vector>

namespace dcs::simulator {

// Relation list: w/4, w/8, w/10, w/4, w/8 and the rest, each at least `minFactor` times the
// width of its header text (2.5 when the list is set up, 1.5 when it is resized).
std::vector<int> relationColumnWidths(int w, std::span<const int> headerWidths, double minFactor);
// Simulator list: w/3, w/3 and the rest, each at least 2.5 times its header text.
std::vector<int> simulatorColumnWidths(int w, std::span<const int> headerWidths);
// DCS list: w/4, w/5, w/5, each from 2.5 to 3.5 times its header text, and the rest.
std::vector<int> dcsColumnWidths(int w, std::span<const int> headerWidths);
// Links dialog: w/3, w/9, w/9, w/3 and the rest.
std::vector<int> pointLinksColumnWidths(int w);

// The six search controls: the simulator list's width; a third of the relation list's width plus
// 2, the rest of it, a third plus 2 again; half the DCS list's width and the rest less 5.
std::array<int, 6> searchBarWidths(int simulatorWidth, int relationWidth, int dcsWidth);

} // namespace dcs::simulator
