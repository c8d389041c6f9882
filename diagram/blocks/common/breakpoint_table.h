// A table of up to ten breakpoints typed as two number lists: the piecewise-linear block (inputs
// and outputs) and the polyline and multi-step sources (times and values) keep it in one form.
// The two texts are what the dialog shows; the two ten-entry arrays are what the records carry: a
// table of n points fills entries 0 to n - 1 and repeats the last point in the others.
#pragma once

#include "platform/archive/archive.h"

#include <array>
#include <string>
#include <vector>

namespace dcs::diagram {

inline constexpr int kBreakpoints = 10;
// Numbers a breakpoint dialog reads out of each list.
inline constexpr int kBreakpointListCapacity = 500;

using BreakpointArray = std::array<double, kBreakpoints>;

// What a confirmed breakpoint dialog gives the block: the two ten-entry arrays.
struct BreakpointArrays {
    BreakpointArray first{};
    BreakpointArray second{};
    friend bool operator==(const BreakpointArrays&, const BreakpointArrays&) = default;
};

// Refusals that the breakpoint dialogs share (each dialog shows them with its own caption).
inline constexpr const char* kMsgTooManyBreakpoints = "最多有十个折点，请重新输入参数！";
// Two empty lists: there is no point whose last entry could fill the arrays.
inline constexpr const char* kMsgNoBreakpoint = "至少应有一个折点，请重新输入参数！";

struct BreakpointTable {
    std::string firstText;  // inputs or times, as typed
    std::string secondText; // outputs or values, as typed
    BreakpointArray first{};
    BreakpointArray second{};

    // Stored record: the two texts, then the two arrays.
    void ExchangeStored(CArchive& ar);
    // Run record and online tail: the two arrays.
    void ExchangeArrays(CArchive& ar);
    // The texts as a run record read back shows them: the points up to the trailing repeats of the
    // first array (at least one), each value followed by "," in the "%f" form.
    void RebuildTexts();
};

// The two lists as a dialog reads them (at most kBreakpointListCapacity numbers each).
struct BreakpointLists {
    std::vector<double> first;
    std::vector<double> second;
};
BreakpointLists ReadBreakpointLists(const std::string& firstText, const std::string& secondText);

// The arrays of a table of 1 to kBreakpoints points (both lists of that length): the points, then
// the last point repeated. Other lists throw std::invalid_argument (the dialogs refuse them first).
BreakpointArrays FillBreakpoints(const BreakpointLists& lists);

} // namespace dcs::diagram
