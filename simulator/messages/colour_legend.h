// The colour legend (dialog "颜色设置说明"): seventeen rows of a text and a colour, sixteen taken
// from and given back to the relation document, the last the colour of invalid relations; the
// layout of its painting and the row under a click.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace dcs::simulator {

using COLORREF = std::uint32_t; // 0x00BBGGRR

constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

struct LegendRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const LegendRect&, const LegendRect&) = default;
};

class ColourLegend {
public:
    static constexpr int kRowCount = 17;
    static constexpr int kCommand = 32813;
    static constexpr const char* kCommandText = "颜色设置说明";
    static const std::array<const char*, kRowCount> kRowTexts;

    // Rows 0..15 from the document's sixteen colours, row 16 the invalid-relation colour.
    ColourLegend(const std::array<COLORREF, 16>& documentColours, COLORREF invalidColour);

    COLORREF colour(int row) const { return m_colours.at(static_cast<std::size_t>(row)); }
    void setColour(int row, COLORREF c) { m_colours.at(static_cast<std::size_t>(row)) = c; }
    // OK: rows 0..15 go back to the document; a change of row 16 is dropped.
    void applyTo(std::array<COLORREF, 16>& documentColours) const;

    // The painting layout for the client rectangle.
    struct Layout {
        int rowHeight, x0, x1, x2, top;
        LegendRect rowRect(int row) const;   // the row between the outer lines
        LegendRect textRect(int row) const;  // where its text is centred
        LegendRect colourRect(int row) const; // what its colour fills
    };
    static Layout layout(const LegendRect& client);
    // The row whose colour a click at (x, y) changes: right of the divider, left of the right
    // margin, strictly inside the row.
    static std::optional<int> rowAt(const LegendRect& client, int x, int y);

private:
    std::array<COLORREF, kRowCount> m_colours;
};

} // namespace dcs::simulator
