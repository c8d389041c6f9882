// Points, rectangles, colours, pens and brushes of every drawing. Logical units with y growing
// upward: a normalised rectangle has left <= right and top >= bottom.
#pragma once

#include <algorithm>
#include <cstdint>

namespace dcs {

struct CPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const CPoint&, const CPoint&) = default;
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return top - bottom; }
    // Swaps edges so that left <= right and top >= bottom.
    CRect Normalized() const
    {
        return {std::min(left, right), std::max(top, bottom), std::max(left, right), std::min(top, bottom)};
    }
    // Overlap of two rectangles, both normalised first; touching edges do not overlap.
    bool Overlaps(const CRect& other) const
    {
        CRect a = Normalized(), b = other.Normalized();
        return std::max(a.left, b.left) < std::min(a.right, b.right) &&
               std::max(a.bottom, b.bottom) < std::min(a.top, b.top);
    }
    friend bool operator==(const CRect&, const CRect&) = default;
};

using Color = std::uint32_t; // 0x00BBGGRR as stored
constexpr Color Rgb(int r, int g, int b)
{
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// Pen and brush styles as stored in the common record.
enum : int {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
    PS_INSIDEFRAME = 6,
};
enum : int {
    BS_SOLID = 0,
    BS_NULL = 1,
    BS_HATCHED = 2,
};
// Hatch patterns of a hatched brush.
enum : int {
    HS_HORIZONTAL = 0,
    HS_VERTICAL = 1,
    HS_FDIAGONAL = 2, // "\\"
    HS_BDIAGONAL = 3, // "////"
    HS_CROSS = 4,
    HS_DIAGCROSS = 5,
};

struct LogPen {
    int style = PS_SOLID;
    CPoint width{1, 1};
    Color color = 0;
    friend bool operator==(const LogPen&, const LogPen&) = default;
};

struct LogBrush {
    int style = BS_SOLID;
    Color color = 0;
    int hatch = 0;
    friend bool operator==(const LogBrush&, const LogBrush&) = default;
};

} // namespace dcs
