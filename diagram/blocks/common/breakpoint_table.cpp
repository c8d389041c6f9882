// Records, list reading and text rebuilding of the breakpoint tables.
#include "diagram/blocks/common/breakpoint_table.h"

#include "diagram/blocks/common/parse_number_list.h"

#include <span>
#include <stdexcept>

namespace dcs::diagram {

namespace {

std::vector<double> readBreakpointList(const std::string& text)
{
    // ParseNumberList writes into the span it is given and cannot enlarge it, so the vector starts
    // at full capacity and is then cut to the numbers found; numbers past the 500th are not read.
    std::vector<double> values(kBreakpointListCapacity);
    int count = 0;
    ParseNumberList(text, values, count);
    values.resize(static_cast<std::size_t>(count));
    return values;
}

} // namespace

void BreakpointTable::ExchangeStored(CArchive& ar)
{
    ar.ExchangeAll(firstText, secondText);
    ExchangeArrays(ar);
}

void BreakpointTable::ExchangeArrays(CArchive& ar)
{
    // The whole first array precedes the second; interleaving them as pairs would change the
    // record layout.
    for (double& v : first)
        ar.Exchange(v);
    for (double& v : second)
        ar.Exchange(v);
}

void BreakpointTable::RebuildTexts()
{
    // Only the first array decides the count: x9 against x8, x8 against x7, ... x1 against x0.
    int repeats = 0;
    // With first = 0, 5, 8, 8, ... 8 the loop counts i = 9 down to 3, so repeats is 7 and n is 3.
    // The bound i > 0 keeps one point even when all ten are equal.
    for (int i = kBreakpoints - 1; i > 0 && first[i] == first[i - 1]; --i)
        ++repeats;
    const auto n = static_cast<std::size_t>(kBreakpoints - repeats);
    firstText = NumberListText(std::span<const double>(first).first(n));
    secondText = NumberListText(std::span<const double>(second).first(n));
}

BreakpointLists ReadBreakpointLists(const std::string& firstText, const std::string& secondText)
{
    return {readBreakpointList(firstText), readBreakpointList(secondText)};
}

BreakpointArrays FillBreakpoints(const BreakpointLists& lists)
{
    const std::size_t n = lists.first.size();
    // An empty list must be turned away here, because n - 1 below would wrap around.
    if (n == 0 || n > static_cast<std::size_t>(kBreakpoints) || lists.second.size() != n)
        throw std::invalid_argument("a breakpoint table holds 1 to 10 points in two lists of one length");
    BreakpointArrays arrays;
    for (std::size_t i = 0; i < arrays.first.size(); ++i) {
        // For n = 3, entries 3 to 9 take index 2.
        const std::size_t from = i < n ? i : n - 1;
        arrays.first[i] = lists.first[from];
        arrays.second[i] = lists.second[from];
    }
    return arrays;
}

} // namespace dcs::diagram
