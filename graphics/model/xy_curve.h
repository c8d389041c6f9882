// CXYCurve (type code 19): one analog point plotted against another. The stations plot; the editor
// draws the empty chart with both scales and two sample read-outs. It cannot be copied.
#pragma once

#include "graphics/model/curve_chart.h"
#include "graphics/model/rect_shape.h"

#include <array>

namespace dcs::graphics {

class CXYCurve : public RectShape {
    DCS_DECLARE_SERIAL(CXYCurve)
public:
    CXYCurve();
    // The creation constructor: the dragged rectangle; both points on station 1.
    explicit CXYCurve(const CRect& rect);

    void Serialize(CArchive& ar) override;
    void OffsetForPaste() override {}
    bool EditProperties(PropertyDialogs& dialogs) override;
    void Draw(DrawContext& dc) override;

    // shapeRect is the object rectangle.
    Color borderColour = 0;
    Color backgroundColour = 0xFFFFFF;
    Color axisColour = 0xC0C0C0;
    Color curveColour = 0x008000;
    int borderIndex = 15;
    int backgroundIndex = 15;
    int axisIndex = 15;
    int curveIndex = 15;
    int xDivisions = 5;
    int yDivisions = 5;
    std::array<int, 2> reserved{0, 0};
    int reserved50 = 50;
    float xHigh = 1.0f;
    float xLow = 0.0f;
    float yHigh = 1.0f;
    float yLow = 0.0f;
    CRect plotRect;
    CPoint plotOrigin; // left and bottom of the plot; not stored
    Color labelColour = 0; // not stored
    std::array<int, 3> reservedMarks{0, 0, 1};
    int reservedFlag = 0;
    CRect readoutStrip;
    CurvePoint xPoint;
    CurvePoint yPoint;
};

// The sample read-outs of the editor's chart.
inline constexpr const char* kXYSampleX = "X: 0.136";
inline constexpr const char* kXYSampleY = "Y: 0.981";

} // namespace dcs::graphics
