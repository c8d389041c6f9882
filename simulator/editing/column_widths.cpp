// Column widths of the editing lists.
#include "simulator/editing/column_widths.h"

#include <algorithm>
#include <numeric>

namespace dcs::simulator {

namespace {

// Each list's client width is split into fixed shares, and the last column takes what is left.
// Integer division drops fractions, so the remainder also ends up in that last column. Where
// header minimums apply, the columns may add up to more than the client width.
int times(int width, double factor) { return static_cast<int>(width * factor); }

int headerWidth(std::span<const int> headerWidths, std::size_t i)
{
    return i < headerWidths.size() ? headerWidths[i] : 0;
}

// The shares, each raised to its minimum, and the rest of w (also raised to its minimum).
std::vector<int> withRest(int w, const std::vector<int>& shares, std::span<const int> headerWidths, double minFactor)
{
    std::vector<int> widths;
    for (std::size_t i = 0; i < shares.size(); ++i)
        widths.push_back(std::max(shares[i], times(headerWidth(headerWidths, i), minFactor)));
    const int used = std::accumulate(widths.begin(), widths.end(), 0);
    // With w = 800 and narrow headers the relation shares 200, 100, 80, 200 and 100 use 680,
    // leaving 120 here.
    widths.push_back(std::max(w - used, times(headerWidth(headerWidths, shares.size()), minFactor)));
    return widths;
}

} // namespace

std::vector<int> relationColumnWidths(int w, std::span<const int> headerWidths, double minFactor)
{
    return withRest(w, {w / 4, w / 8, w / 10, w / 4, w / 8}, headerWidths, minFactor);
}

std::vector<int> simulatorColumnWidths(int w, std::span<const int> headerWidths)
{
    return withRest(w, {w / 3, w / 3}, headerWidths, 2.5);
}

std::vector<int> dcsColumnWidths(int w, std::span<const int> headerWidths)
{
    std::vector<int> widths;
    for (const auto& [share, i] : {std::pair{w / 4, 0u}, std::pair{w / 5, 1u}, std::pair{w / 5, 2u}}) {
        const int h = headerWidth(headerWidths, i);
        // A header of 40 allows 100 to 140, so a share of 200 becomes 140. The inner max keeps the
        // upper bound from falling below the lower, which std::clamp requires.
        widths.push_back(std::clamp(share, times(h, 2.5), std::max(times(h, 2.5), times(h, 3.5))));
    }
    widths.push_back(std::max(0, w - std::accumulate(widths.begin(), widths.end(), 0)));
    return widths;
}

std::vector<int> pointLinksColumnWidths(int w)
{
    const int rest = w - (w / 3 + w / 9 + w / 9 + w / 3);
    return {w / 3, w / 9, w / 9, w / 3, std::max(0, rest)};
}

std::array<int, 6> searchBarWidths(int simulatorWidth, int relationWidth, int dcsWidth)
{
    const int third = relationWidth / 3 + 2;
    // A relation width of 300 gives 102, 96 and 102, which add up to 300 again.
    return {simulatorWidth, third, relationWidth - 2 * third, third, dcsWidth / 2, dcsWidth - dcsWidth / 2 - 5};
}

} // namespace dcs::simulator
