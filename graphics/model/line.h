// CLine: a straight line of a picture. Two end points and a direction code hold its geometry and
// give its rectangle; a width or a dash pattern; three line colours chosen by the state; and the
// settings of its animation link (colour change by ranges or digital states, blink, hide), which
// the operator stations perform.
#pragma once

#include "graphics/model/draw_object.h"
#include "graphics/model/property_pages.h"

#include <array>
#include <utility>

namespace dcs::graphics {

// The marker of the straight line's record with the rotation block.
inline constexpr int kLineRotationMarker = 20050202;

class CLine : public CDraw {
    DCS_DECLARE_SERIAL(CLine)
public:
    CLine();
    // The creation constructor of the line tool.
    CLine(int x1, int y1, int x2, int y2, Color colour, int width);

    void Serialize(CArchive& ar) override;
    void OffsetForPaste() override;
    int GetHandleCount() override;
    CPoint GetHandle(int n) override;
    CRect GetHandleRect(int n) override;
    int GetHandleCursor(int n) override;
    int HitTestHandle(int x, int y) override;
    void MoveHandleTo(int n, int x, int y) override;
    bool HitTest(int x, int y) override;
    void Flip(int kind) override;
    void MoveTo(int x, int y) override;
    CRect BeginMove(int x, int y) override;
    void DrawHandleDrag(DrawContext& dc, int x, int y, int n) override;
    void DrawTracker(DrawContext& dc, const CRect& r) override;
    void MoveBy(int dx, int dy) override;
    bool EditProperties(PropertyDialogs& dialogs) override;
    void Draw(DrawContext& dc) override;
    void UpdateFromRect() override;

    // Orders the end points and sets the direction from them.
    void UpdateOrientation();
    // position from the end points and the direction.
    void UpdateBoundingRect();
    // The end points from position and the direction.
    void UpdateEndPoints();

    CPoint start;
    CPoint end;
    int lineWidth = 1;
    std::array<Color, 3> lineColours{0, 0, 0};
    int dashed = 0;
    int dashKind = 0; // 0 dash, 1 dot, 2 dash-dot, 3 dash-dot-dot
    int direction = 0; // 0 horizontal, 1 vertical, 2 falling, 3 rising
    int colourLinkOn = 0;
    std::array<Color, 5> rangeColours{0, 0, 0, 0, 0};
    std::array<double, 5> rangeValues{1.0, 1.0, 1.0, 1.0, 1.0};
    int hideOn = 0;
    int hideCondition = 0;
    double hideThreshold = 1.0;
    int linkKind = 0; // 0 analog, 1 digital, 2 three-position switch, 3 packed point
    Color stateColour0 = 0;
    Color stateColour1 = 0;
    int packedCondition = 0;
    int stateColourOn = 0;
    int blinkCondition = 0;
    double blinkThreshold = 1.0;
    int blinkState = 0;
    std::array<int, 5> colourIndices{15, 15, 15, 15, 15};
    std::array<int, 2> stateColourIndices{15, 15};
    // The rotation block of the newer record (after the marker 20050202): the line turns about its
    // second end point through start angle + (end - start) x (v - low) / (high - low) degrees.
    // The editor writes the record without it; a record read with it is stored with it again.
    bool rotationBlock = false;
    int rotate = 0;
    int rotationHigh = 100;
    int rotationLow = 1;
    int startAngle = 0;
    int endAngle = 180;
    // The property sheet, kept with the line (not stored).
    DynamicSheet sheet;

private:
    // The end points position and the direction give.
    std::pair<CPoint, CPoint> EndPointsFromRect() const;
};

} // namespace dcs::graphics
