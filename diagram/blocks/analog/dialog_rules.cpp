/*
 * Turns block state and drop-down texts into what the parameter dialogs show, and chosen items
 * back into values.
 */
#include "diagram/blocks/analog/dialog_rules.h"

#include "diagram/blocks/common/parse_number_list.h"

#include <cmath>
#include <limits>

namespace dcs::diagram {

std::vector<bool> InputEnableFlags(const CQvObj& block)
{
    std::vector<bool> flags(static_cast<std::size_t>(std::max(block.m_inputCount, 0)));
    // An input with no entry in the line list counts as unconnected and stays enabled.
    for (std::size_t i = 0; i < flags.size(); ++i)
        flags[i] = i >= block.m_inputLines.size() || block.m_inputLines[i] == 0;
    return flags;
}

int DigitalItemValue(std::string_view itemText, int current)
{
    double value[1];
    int count = 0;
    ParseNumberList(itemText, value, count);
    // Values an int can't hold are refused before the cast, which would be undefined for them.
    // "1.9" gives 1.
    if (count == 0 || !std::isfinite(value[0]) || std::fabs(value[0]) >= 2147483648.0)
        return current;
    return static_cast<int>(std::trunc(value[0]));
}

std::optional<int> SelectedItem(int value, std::size_t itemCount)
{
    if (value < 0 || static_cast<std::size_t>(value) >= itemCount)
        return std::nullopt;
    return value;
}

} // namespace dcs::diagram
