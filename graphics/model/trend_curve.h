// CNewRtCurve (type code 17): the trend of up to four analog pens over a chosen span. The stations
// sample the pens; the editor draws the empty chart (frame, grid, value scale, span label, pen
// names). A trend cannot be copied.
#pragma once

#include "graphics/model/curve_chart.h"
#include "graphics/model/rect_shape.h"

#include <array>
#include <string>

namespace dcs::graphics {

// One entry of the trend's span list: its text, the span in the stations' 500 ms display ticks and
// the display ticks per sample (a trend holds 300 samples whatever its span).
struct TrendSpan {
    const char* text;
    int ticks;
    int sampleDivider;
};
inline constexpr int kTrendSpanCount = 7;
inline constexpr std::array<TrendSpan, kTrendSpanCount> kTrendSpans{{
    {"2.5分钟", 300, 1},
    {"5分钟", 600, 2},
    {"10分钟", 1200, 4},
    {"15分钟", 1800, 6},
    {"30分钟", 3600, 12},
    {"1小时", 7200, 24},
    {"2小时", 14400, 48},
}};
// The text of a span index; empty outside 0..6.
std::string TrendSpanText(int spanIndex);

class CNewRtCurve : public RectShape {
    DCS_DECLARE_SERIAL(CNewRtCurve)
public:
    CNewRtCurve();
    // The creation constructor: the dragged rectangle.
    explicit CNewRtCurve(const CRect& rect);

    void Serialize(CArchive& ar) override;
    void OffsetForPaste() override {}
    bool EditProperties(PropertyDialogs& dialogs) override;
    void Draw(DrawContext& dc) override;
    // A trend has no copy: paste leaves it out.

    // shapeRect is the object rectangle.
    Color labelColour = 0;
    Color pictureBackground = 0xFFFFFF;
    std::array<Color, 4> penColours{0x0000FF, 0x008000, 0xFF0000, 0xFFFF00};
    Color chartBackground = 0;
    Color axisColour = 0xC0C0C0;
    int xDivisions = 5;
    int yDivisions = 5;
    double scaleHigh = 1.0;
    double scaleLow = 0.0;
    std::array<int, 4> penEnabled{1, 0, 0, 0};
    int highestPen = 1;
    double reservedHigh = 1.0;
    double reservedLow = 0.0;
    std::array<CurvePoint, 4> pens{
        {{1, 0, 0, "AI-001"}, {1, 0, 0, "AI-002"}, {1, 0, 0, "AI-003"}, {1, 0, 0, "AI-004"}}};
    std::array<double, 4> penLows{0.0, 0.0, 0.0, 0.0};
    std::array<double, 4> penHighs{1.0, 1.0, 1.0, 1.0};
    int sampleDivider = 1;
    int spanIndex = 0;
    int span = 300; // display ticks, not stored
    CRect plotRect;
};

} // namespace dcs::graphics
