// CRtCurve: the older curve of up to four analog pens over a time length in seconds, minutes or
// hours, with clock-time labels. No tool creates it; a loaded picture may hold one, and it keeps
// the type code of its stored header. It cannot be copied.
#pragma once

#include "graphics/model/curve_chart.h"
#include "graphics/model/rect_shape.h"

#include <array>
#include <cstdint>
#include <string>

namespace dcs::graphics {

class CRtCurve : public RectShape {
    DCS_DECLARE_SERIAL(CRtCurve)
public:
    CRtCurve();

    void Serialize(CArchive& ar) override;
    void OffsetForPaste() override {}
    bool EditProperties(PropertyDialogs& dialogs) override;
    void Draw(DrawContext& dc) override;

    // shapeRect is the object rectangle.
    Color labelColour = 0;
    Color pictureBackground = 0xFFFFFF; // not stored
    std::array<Color, 4> penColours{0x0000FF, 0x00FF00, 0xFF0000, 0x008000};
    Color borderColour = 0;
    Color backgroundColour = 0xFFFFFF;
    Color axisColour = 0x808080;
    std::array<int, 4> penColourIndices{15, 15, 15, 15};
    int borderIndex = 15;
    int backgroundIndex = 15;
    int axisIndex = 15;
    int timeDivisions = 5;
    int valueDivisions = 5;
    int valueLabelCount = 5;
    int timeLabelCount = 5;
    std::array<std::string, 4> spareTexts;
    std::int64_t startTime = 0; // clock time of the first time label (seconds since 1970); not stored
    int timeLength = 0;         // seconds
    int halfLength = 0;
    int labelInterval = 0;
    int updatePeriod = 0;
    int periodUnit = 0; // 0 seconds, 1 minutes
    int lengthUnit = 0; // 0 seconds, 1 minutes, 2 hours
    float scaleHigh = 0.0f;
    float scaleLow = 0.0f;
    std::array<CPoint, 4> lastPoints{}; // not stored
    int sampleCount = 0;
    CRect plotRect;
    std::array<int, 4> penEnabled{1, 0, 0, 0};
    int highestPen = 1;
    std::string timeFormat = "%M:%S";
    int changed = 0;
    std::array<CurvePoint, 4> pens{};
    int scaleMode = 0; // 0 fixed, 1 adaptive
    std::array<float, 4> penLows{0.0f, 0.0f, 0.0f, 0.0f};
    std::array<float, 4> penHighs{1.0f, 1.0f, 1.0f, 1.0f};
    int hourShown = 0;
    int minuteShown = 1;
    int secondShown = 1;
    int periodValue = 1;
    int lengthValue = 50;
};

// A clock time (seconds since 1970) in local time with one of the curve's time formats ("%H",
// "%M", "%S" joined by ":"); any other format, which only a damaged file holds, writes "%M:%S".
std::string FormatCurveTime(std::int64_t seconds, const std::string& format);

} // namespace dcs::graphics
