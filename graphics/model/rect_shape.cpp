// Shared bodies of the picture objects that keep their own rectangle.
#include "graphics/model/rect_shape.h"

#include "graphics/model/picture_geometry.h"

#include <cstdint>

namespace dcs::graphics {

// Moves, resizes, turns and hit-tests an object through its own rectangle. shapeRect is the
// settled outline and position the one a drag works on; DrawHandleDrag changes position alone, and
// MoveHandleTo or UpdateFromRect then settles the result. A move begins with BeginMove, after
// which MoveTo and MoveBy set dragOrigin and derive both rectangles from it, and a paste takes the
// same path.
void RectShape::OffsetForPaste()
{
    BeginMove(0, 0);
    dragOrigin.x += m_pasteOffset;
    dragOrigin.y += m_pasteOffset;
    position = DraggedRect();
    shapeRect = position;
}

int RectShape::GetHandleCount() { return 4; }

CPoint RectShape::GetHandle(int n) { return CornerOf(shapeRect, n); }

CRect RectShape::GetHandleRect(int n) { return CornerHandleSquare(GetHandle(n), n); }

int RectShape::HitTestHandle(int x, int y)
{
    int count = GetHandleCount();
    // Handles count from 1 so that 0 can mean no hit. Where squares overlap, the lowest number
    // wins.
    for (int n = 1; n <= count; ++n)
        if (StrictlyInside(GetHandleRect(n), x, y))
            return n;
    return 0;
}

void RectShape::MoveHandleTo(int n, int x, int y)
{
    PutCorner(shapeRect, n, x, y);
    // A corner may be dragged past the opposite one: moving the left side of 10 to 50 to x 70
    // gives 70 to 50, which becomes 50 to 70.
    shapeRect = NormalizeRect(shapeRect);
    position = shapeRect;
}

bool RectShape::HitsGrownRect(int x, int y) const
{
    // The margin is strict: with left 10, x 6 hits and 5 does not. It also keeps a rectangle of no
    // width or height within reach.
    return shapeRect.left - 5 < x && x < shapeRect.right + 5 && shapeRect.top - 5 < y && y < shapeRect.bottom + 5;
}

bool RectShape::HitTest(int x, int y) { return HitsGrownRect(x, y); }

void RectShape::MoveTo(int x, int y)
{
    dragOrigin = {x - grabOffset.x, y - grabOffset.y};
    position = DraggedRect();
    shapeRect = position;
}

CRect RectShape::BeginMove(int x, int y)
{
    if (m_beginMoveCopiesRect)
        position = shapeRect;
    StartMove(shapeRect, x, y);
    return shapeRect;
}

void RectShape::DrawHandleDrag(DrawContext& dc, int x, int y, int n)
{
    PutCorner(position, n, x, y);
    DrawDottedRect(dc, position);
}

void RectShape::DrawTracker(DrawContext& dc, const CRect& r) { DrawDottedRect(dc, r); }

void RectShape::MoveBy(int dx, int dy)
{
    dragOrigin.x += dx;
    dragOrigin.y += dy;
    position = DraggedRect();
    shapeRect = position;
}

void RectShape::UpdateFromRect() { shapeRect = position; }

void RectShape::TurnRect()
{
    shapeRect = QuarterTurn(shapeRect);
    position = shapeRect;
}

CRect QuarterTurn(const CRect& r)
{
    // Worked in 64 bits so the sums cannot overflow. 0, 0, 100, 40 has centre 50, 20 and halves 50
    // and 20, giving 30, -30, 70, 70; an odd side loses one unit in the halving.
    const std::int64_t cx = (static_cast<std::int64_t>(r.left) + r.right) / 2;
    const std::int64_t cy = (static_cast<std::int64_t>(r.top) + r.bottom) / 2;
    const std::int64_t hw = (static_cast<std::int64_t>(r.right) - r.left) / 2;
    const std::int64_t hh = (static_cast<std::int64_t>(r.bottom) - r.top) / 2;
    return {ClampCoordinate(cx - hh), ClampCoordinate(cy - hw), ClampCoordinate(cx + hh), ClampCoordinate(cy + hw)};
}

void RectShape::DrawFrameFace(DrawContext& dc, Color colour)
{
    dc.Save();
    dc.SetPen(LogPen{PS_SOLID, {1, 1}, colour});
    dc.SetNullBrush();
    dc.Rectangle(shapeRect);
    dc.Restore();
    // Follows Restore, so the frame's pen and null brush are no longer set when the handles are
    // drawn.
    if (selected == 1)
        InvertHandles(dc);
}

} // namespace dcs::graphics
