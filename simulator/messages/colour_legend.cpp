// The colour legend's rows, layout and hit test.
#include "simulator/messages/colour_legend.h"

namespace dcs::simulator {

// Turns a client rectangle into a column of legend rows and maps a click back to one of them.
// layout() derives the columns and the row height, the Layout methods cut rectangles from these,
// and rowAt() uses the same geometry, so painting and hit test agree. The colours are a copy,
// which reaches the caller's array only through applyTo().
const std::array<const char*, ColourLegend::kRowCount> ColourLegend::kRowTexts = {
    "DCS模拟量输入连接",
    "DCS数字量输入连接",
    "DCS模拟量输出连接",
    "DCS数字量输出连接",
    "仿真机模拟量输入连接",
    "仿真机数字量输入连接",
    "仿真机模拟量输出连接",
    "仿真机数字量输出连接",
    "仿真机－>DCS模拟量连接",
    "仿真机－>DCS数字量连接",
    "仿真机<－DCS模拟量连接",
    "仿真机<－DCS数字量连接",
    "仿真机模拟量<－DCS数字量连接",
    "仿真机数字量<－DCS模拟量连接",
    "仿真机模拟量－>DCS数字量连接",
    "仿真机数字量－>DCS模拟量连接",
    "无效连接",
};

ColourLegend::ColourLegend(const std::array<COLORREF, 16>& documentColours, COLORREF invalidColour)
{
    for (std::size_t i = 0; i < documentColours.size(); ++i)
        m_colours[i] = documentColours[i];
    m_colours[16] = invalidColour;
}

void ColourLegend::applyTo(std::array<COLORREF, 16>& documentColours) const
{
    for (std::size_t i = 0; i < documentColours.size(); ++i)
        documentColours[i] = m_colours[i];
}

ColourLegend::Layout ColourLegend::layout(const LegendRect& client)
{
    Layout l{};
    // Integer division leaves spare pixels below the last row; under 57 pixels of height the
    // result is zero or less and rowAt() finds no row.
    l.rowHeight = (client.bottom - client.top - 40) / kRowCount;
    l.x0 = client.left + 5;
    const int halfWidth = (client.right - client.left - 10) / 2;
    // Puts the divider about three quarters across: a half width of 195 gives 5 + 292 = 297.
    l.x1 = l.x0 + halfWidth * 3 / 2;
    l.x2 = l.x0 + 2 * halfWidth;
    l.top = client.top + 5;
    return l;
}

LegendRect ColourLegend::Layout::rowRect(int row) const
{
    return {x0, top + row * rowHeight, x2, top + (row + 1) * rowHeight};
}

LegendRect ColourLegend::Layout::textRect(int row) const
{
    const LegendRect r = rowRect(row);
    return {x0 + 2, r.top + 8, x1 - 2, r.bottom - 3};
}

LegendRect ColourLegend::Layout::colourRect(int row) const
{
    const LegendRect r = rowRect(row);
    return {x1 + 2, r.top + 2, x2 - 2, r.bottom - 2};
}

std::optional<int> ColourLegend::rowAt(const LegendRect& client, int x, int y)
{
    const Layout l = layout(client);
    if (x <= l.x1 || x >= client.right - 5)
        return std::nullopt;
    for (int row = 0; row < kRowCount; ++row) {
        const LegendRect r = l.rowRect(row);
        // Strict on both sides, so a click on the line shared by two rows picks neither.
        if (y > r.top && y < r.bottom)
            return row;
    }
    return std::nullopt;
}

} // namespace dcs::simulator
