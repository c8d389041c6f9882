// CFoldLine: an open polyline of up to 40 vertices (type code 12), held as fractions of its
// rectangle, drawn with one pen, with an animation link to a point (colour change, hide, blink and,
// for an analog point, movement) edited in the animation link dialog.
#pragma once

#include "graphics/model/property_pages.h"
#include "graphics/model/rect_shape.h"
#include "graphics/model/vertex_table.h"

#include <array>
#include <string>

namespace dcs::graphics {

class CFoldLine : public RectShape {
    DCS_DECLARE_SERIAL(CFoldLine)
public:
    CFoldLine();
    CFoldLine(const CRect& rect, const VertexArray& vertices, int count, Color colour, int width);

    void Serialize(CArchive& ar) override;
    int GetHandleCount() override;
    CPoint GetHandle(int n) override;
    CRect GetHandleRect(int n) override;
    int GetHandleCursor(int n) override;
    // The vertex n whose square holds the point; 0 on a segment but no vertex; -1 elsewhere.
    int HitTestHandle(int x, int y) override;
    void MoveHandleTo(int n, int x, int y) override;
    bool HitTest(int x, int y) override;
    void Flip(int kind) override;
    void DrawHandleDrag(DrawContext& dc, int x, int y, int n) override;
    bool EditProperties(PropertyDialogs& dialogs) override;
    void Draw(DrawContext& dc) override;

    VertexArray vertices{};
    int vertexCount = 0;
    int lineWidth = 1;
    Color lineColour = 0;
    AnimationLinkData linkDialog; // not stored
    int linkKind = 0;             // 0 analog point, 1 digital point
    int colourLinkOn = 0;
    std::string firstString;      // stored, never set
    std::array<Color, 5> rangeColours{0, 0, 0, 0, 0};
    std::array<double, 5> rangeValues{1.0, 1.0, 1.0, 1.0, 1.0};
    int hideOn = 0;
    std::string secondString;     // stored, never set
    int hideCondition = 0;
    double hideThreshold = 1.0;
    Color stateColour0 = 0;
    Color stateColour1 = 0;
    int hideState = 0;
    int moveOn = 0;
    double moveHigh = 1.0;
    double moveLow = 0.0;
    int moveDistance = 100;
    int moveDirection = 0; // 0 right, 1 left, 2 up, 3 down
    CRect moveOrigin;
    int stateColourOn = 0;
    int blinkCondition = 0;
    double blinkThreshold = 1.0;
    int blinkState = 0;
    std::array<int, 5> colourIndices{15, 15, 15, 15, 15};
    std::array<int, 2> stateColourIndices{15, 15};
};

// Whether (x, y) lies within `reach` of the segment a-b: a vertical segment by its rectangle grown
// by 3, any other by the box of its ends grown by 3 up and down and the truncated distance to its
// line below `reach`. Points in rectangles are left and top inclusive.
bool PointNearSegment(CPoint a, CPoint b, int x, int y, int reach);

} // namespace dcs::graphics
