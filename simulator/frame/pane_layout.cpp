// The sizes of the main frame's panes.
#include "simulator/frame/pane_layout.h"

namespace dcs::simulator {

std::array<int, 3> outerColumnWidths(int w)
{
    const int a = w / 3;
    const int b = static_cast<int>(static_cast<long long>(w) * 4 / 9);
    return {w - b - a, b, a};
}

std::array<int, 2> innerRowHeights(int h)
{
    const int top = static_cast<int>(static_cast<long long>(h) * 2 / 3);
    return {top, h - top};
}

} // namespace dcs::simulator
