// CLine: record, geometry and drawing of the straight line.
#include "graphics/model/line.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/record_io.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace dcs::graphics {

// Keeps a straight line in two linked forms: the end points, and the rectangle position together
// with a direction code. UpdateOrientation and UpdateBoundingRect go from points to rectangle, in
// that order; UpdateEndPoints goes back. Moving changes the rectangle and derives the points,
// while dragging a handle changes a point and derives the rectangle. Drawing and hit testing
// refresh the points first, so position and direction are what count between calls.
DCS_IMPLEMENT_SERIAL(CLine, &CDraw::classCRuntime, 1)

CLine::CLine() = default;

CLine::CLine(int x1, int y1, int x2, int y2, Color colour, int width)
    : start{x1, y1}, end{x2, y2}, lineWidth(width), lineColours{colour, 0, 0}
{
    rangeColours.fill(colour);
    // The direction must be set first, because UpdateBoundingRect chooses its padding by it.
    UpdateOrientation();
    UpdateBoundingRect();
    station = 1;
    pointKind = 0;
    pointNumber = 0;
    pointName = "AI_001";
}

void CLine::Serialize(CArchive& ar)
{
    CDraw::Serialize(ar);
    const std::size_t at = ar.offset();
    ExchangeMarkedInt(ar, start.x, kLineRotationMarker, rotationBlock);
    // With the rotation block a four-byte marker stands before start.x, so a record part beginning
    // at offset 100 has the coordinate at 104. The check is given the offset of the value itself.
    CheckLoadedCoordinate(ar, start.x, rotationBlock ? at + 4 : at);
    const std::size_t atY = ar.offset();
    ar.Exchange(start.y);
    CheckLoadedCoordinate(ar, start.y, atY);
    ExchangePoint(ar, end);
    ar.Exchange(lineWidth);
    for (Color& c : lineColours)
        ExchangeColour(ar, c);
    ar.ExchangeAll(direction, colourLinkOn, hideOn, hideCondition, hideThreshold);
    for (std::size_t i = 0; i < 5; ++i) {
        ExchangeColour(ar, rangeColours[i]);
        ar.ExchangeAll(rangeValues[i], colourIndices[i]);
    }
    ar.Exchange(linkKind);
    ExchangeColour(ar, stateColour0);
    ExchangeColour(ar, stateColour1);
    ar.ExchangeAll(packedCondition, stateColourOn, blinkCondition, blinkState, stateColourIndices[0],
                   stateColourIndices[1], blinkThreshold, dashed, dashKind);
    // Whether this tail exists was settled by the marker at start.x, far ahead of it in the
    // record.
    if (rotationBlock)
        ar.ExchangeAll(rotate, rotationHigh, rotationLow, startAngle, endAngle);
}

// Orders the ends so that start is the left one, or the upper one of a vertical line. Ends (50,10)
// and (10,40) are swapped to (10,40) and (50,10), which is direction 3. Two equal points match no
// inner case and keep the direction they had.
void CLine::UpdateOrientation()
{
    if (start.y == end.y) {
        if (start.x < end.x) {
            direction = 0;
        } else if (end.x < start.x) {
            std::swap(start.x, end.x);
            direction = 0;
        }
    } else if (start.x == end.x) {
        if (start.y < end.y) {
            direction = 1;
        } else {
            std::swap(start.y, end.y);
            direction = 1;
        }
    } else if (start.x < end.x && start.y < end.y) {
        direction = 2;
    } else if (start.x > end.x && start.y > end.y) {
        std::swap(start, end);
        direction = 2;
    } else if (start.x < end.x) { // start below and left of end
        direction = 3;
    } else {
        std::swap(start, end);
        direction = 3;
    }
}

void CLine::UpdateBoundingRect()
{
    // A level or upright line has no thickness, so its rectangle is padded by 3 on both sides:
    // (10,20) to (50,20) gives {10, 17, 50, 23}.
    switch (direction) {
    case 0: position = {start.x, start.y - 3, end.x, end.y + 3}; break;
    case 1: position = {start.x - 3, start.y, end.x + 3, end.y}; break;
    case 2: position = {start.x, start.y, end.x, end.y}; break;
    default: position = NormalizeRect({start.x, start.y, end.x, end.y}); break;
    }
}

std::pair<CPoint, CPoint> CLine::EndPointsFromRect() const
{
    const CRect& r = position;
    switch (direction) {
    case 0: {
        // The middle undoes the padding of UpdateBoundingRect: (17 + 23) / 2 gives y 20 again.
        int m = (r.top + r.bottom) / 2;
        return {{r.left, m}, {r.right, m}};
    }
    case 1: {
        int c = (r.left + r.right) / 2;
        return {{c, r.top}, {c, r.bottom}};
    }
    case 2: return {{r.left, r.top}, {r.right, r.bottom}};
    case 3: return {{r.left, r.bottom}, {r.right, r.top}};
    default: return {start, end};
    }
}

void CLine::UpdateEndPoints() { std::tie(start, end) = EndPointsFromRect(); }

void CLine::OffsetForPaste()
{
    // Starting a move at (0,0) sets up the drag state from position, which the shift by 30 and
    // DraggedRect then work on.
    BeginMove(0, 0);
    dragOrigin.x += 30;
    dragOrigin.y += 30;
    position = DraggedRect();
    UpdateEndPoints();
}

int CLine::GetHandleCount() { return 2; }

CPoint CLine::GetHandle(int n)
{
    UpdateEndPoints();
    if (n == 1)
        return start;
    if (n == 2)
        return end;
    // A number other than 1 or 2 names no end point; the result is then merely the number in both
    // coordinates.
    return {n, n};
}

CRect CLine::GetHandleRect(int n)
{
    CPoint p = GetHandle(n);
    const int x = p.x, y = p.y;
    // The squares reach inward along the line from its end: on a vertical line at (10,20) the
    // first covers y 20 to 26.
    const bool first = n == 1;
    switch (direction) {
    case 1: return first ? CRect{x - 3, y, x + 3, y + 6} : CRect{x - 3, y - 6, x + 3, y};
    case 2: return first ? CRect{x - 3, y - 3, x + 6, y + 6} : CRect{x - 6, y - 6, x + 3, y + 3};
    case 3: return first ? CRect{x - 3, y - 6, x + 6, y + 3} : CRect{x - 6, y - 3, x + 3, y + 6};
    default: return first ? CRect{x, y - 3, x + 6, y + 3} : CRect{x - 6, y - 3, x, y + 3};
    }
}

int CLine::GetHandleCursor(int n) { return n == 2 ? kCursorSizeNESW : kCursorSizeNWSE; }

int CLine::HitTestHandle(int x, int y)
{
    // Where the two squares overlap, handle 1 wins because it is tested first.
    for (int n = 1; n <= 2; ++n)
        if (StrictlyInside(GetHandleRect(n), x, y))
            return n;
    return 0;
}

void CLine::MoveHandleTo(int n, int x, int y)
{
    UpdateEndPoints();
    if (n == 1)
        start = {x, y};
    else if (n == 2)
        end = {x, y};
    // Ordering may swap the ends, so the dragged end can come out as the other handle number. The
    // rectangle depends on the new direction, and the points are then derived from both.
    UpdateOrientation();
    UpdateBoundingRect();
    UpdateEndPoints();
}

bool CLine::HitTest(int x, int y)
{
    UpdateEndPoints();
    CRect grown = position;
    if (RectHeight(grown) < 4) {
        grown.top -= 3;
        grown.bottom += 3;
    }
    if (RectWidth(grown) < 4) {
        grown.left -= 3;
        grown.right += 3;
    }
    // An upright line is decided here, since the slope below would divide by zero.
    if (start.x == end.x)
        return PtInRect(NormalizeRect({start.x - 3, start.y - 3, end.x + 3, end.y + 3}), x, y);
    if (!PtInRect(grown, x, y))
        return false;
    const double k = static_cast<double>(start.y - end.y) / static_cast<double>(start.x - end.x);
    // This is the distance from the point to the line, and a hit needs less than 3. For (0,0) to
    // (40,30) the slope is 0.75, and point (20,18) lies 3 / 1.25 = 2.4 away, a hit.
    const double d = std::fabs(start.y - k * start.x + k * x - y) / std::sqrt(k * k + 1);
    return std::trunc(d) < 3;
}

void CLine::Flip(int kind)
{
    const CRect r = position;
    // The sums are made in 64 bits because two large int coordinates could overflow.
    const std::int64_t cx64 = (static_cast<std::int64_t>(r.left) + r.right) / 2;
    const std::int64_t cy64 = (static_cast<std::int64_t>(r.top) + r.bottom) / 2;
    const std::int64_t hw64 = (static_cast<std::int64_t>(r.right) - r.left) / 2;
    const std::int64_t hh64 = (static_cast<std::int64_t>(r.bottom) - r.top) / 2;
    // Coordinates within the computed bound, so that the sums below stay inside int.
    const int cx = ClampCoordinate(cx64), cy = ClampCoordinate(cy64);
    const int hw = ClampCoordinate(hw64), hh = ClampCoordinate(hh64);
    // Both kinds make the same quarter turn about the centre by exchanging the half sizes. A level
    // line in {10, 17, 50, 23} has centre (30,20) and halves 20 and 3, so it becomes upright in
    // {27, 0, 33, 40}.
    if (kind == 0 || kind == 1) {
        switch (direction) {
        case 0:
            direction = 1;
            start = {cx, cy - hw};
            end = {cx, cy + hw};
            break;
        case 1:
            direction = 0;
            start = {cx - hh, cy};
            end = {cx + hh, cy};
            break;
        case 2:
            direction = 3;
            start = {cx + hh, cy - hw};
            end = {cx - hh, cy + hw};
            break;
        case 3:
            direction = 2;
            start = {cx - hh, cy - hw};
            end = {cx + hh, cy + hw};
            break;
        default: return;
        }
        position = {cx - hh, cy - hw, cx + hh, cy + hw};
    } else if (kind == 2 || kind == 3) {
        if (direction == 2) {
            direction = 3;
            start = {cx + hw, cy - hh};
            end = {cx - hw, cy + hh};
        } else if (direction == 3) {
            direction = 2;
            start = {cx - hw, cy - hh};
            end = {cx + hw, cy + hh};
        }
    }
}

void CLine::MoveTo(int x, int y)
{
    // grabOffset and dragSize come from the start of the move, so BeginMove has to run before
    // this.
    dragOrigin = {x - grabOffset.x, y - grabOffset.y};
    position = {dragOrigin.x, dragOrigin.y, dragOrigin.x + dragSize.x, dragOrigin.y + dragSize.y};
    UpdateEndPoints();
}

CRect CLine::BeginMove(int x, int y)
{
    StartMove(position, x, y);
    return position;
}

void CLine::DrawHandleDrag(DrawContext& dc, int x, int y, int n)
{
    // Only the end point follows the pointer; position and direction wait for MoveHandleTo.
    // Calling UpdateEndPoints here would put the old end back.
    if (n == 1)
        start = {x, y};
    else if (n == 2)
        end = {x, y};
    dc.Save();
    dc.SetPen(DottedPen());
    dc.Line(start, end);
    dc.Restore();
}

void CLine::DrawTracker(DrawContext& dc, const CRect& r)
{
    // A rectangle without width is grown by 1 so that the dotted frame has an area.
    DrawDottedRect(dc, RectWidth(r) == 0 ? InflateRect(r, 1, 1) : r);
}

void CLine::MoveBy(int dx, int dy)
{
    dragOrigin.x += dx;
    dragOrigin.y += dy;
    position = DraggedRect();
    UpdateEndPoints();
}

void CLine::Draw(DrawContext& dc)
{
    UpdateEndPoints();
    // A state outside 0 to 2 falls back to the first colour, which keeps the index inside the
    // array.
    const Color colour = lineColours[static_cast<std::size_t>(state >= 0 && state <= 2 ? state : 0)];
    static constexpr int kDashStyles[4] = {PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
    LogPen pen{PS_SOLID, {lineWidth, lineWidth}, colour};
    // Dash patterns use width 1 whatever lineWidth says, as plain Windows pens show them only at
    // that width. An unknown dashKind draws as a dash.
    if (dashed != 0)
        pen = LogPen{dashKind >= 0 && dashKind <= 3 ? kDashStyles[dashKind] : PS_DASH, {1, 1}, colour};
    dc.Save();
    dc.SetPen(pen);
    dc.Line(start, end);
    dc.Restore();
    if (selected == 1)
        InvertHandles(dc);
}

void CLine::UpdateFromRect()
{
    start.x = position.left;
    end.x = position.right;
    // The old ends only tell which way the line slopes: rising ends (10,40) and (50,10) put into
    // {0, 0, 20, 30} become (0,30) and (20,0).
    if (end.y < start.y) {
        start.y = position.bottom;
        end.y = position.top;
    } else {
        start.y = position.top;
        end.y = position.bottom;
    }
}

} // namespace dcs::graphics
