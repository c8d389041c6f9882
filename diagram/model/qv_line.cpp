/*
 * Keeps the points of a connection line, draws them, hit-tests them and reshapes the line while a
 * handle is dragged. Points and junction flags are two parallel tables of m_pointCapacity entries,
 * of which the first m_pointCount are in use, so they have to be shifted and grown together.
 * Public point changes end in a recalculation of the bounds, a repaint and the modified mark. The
 * private helpers that grow and erase do none of this and leave it to their callers.
 */
#include "diagram/model/qv_line.h"

#include "diagram/model/diagram_view.h"
#include "diagram/model/dovo_doc.h"
#include "platform/draw/draw_context.h"

#include <algorithm>
#include <cstdint>

namespace dcs::diagram {

DCS_IMPLEMENT_SERIAL(CQvLine, DCS_RUNTIME_CLASS(CQvObj), 0)

CQvLine::CQvLine() { rectCount = 0; }

CQvLine::CQvLine(const CRect& rect) : CQvObj(rect)
{
    m_hasBrush = 0;
    m_hasPen = 1;
    rectCount = 0;
}

// Handles are the points numbered from 1. A number out of range falls back to the first point, or
// to a default point when the line has none.
CPoint CQvLine::GetHandle(int n) const
{
    if (n < 1 || n > m_pointCount)
        return m_pointCount > 0 ? m_points[0] : CPoint{};
    return m_points[n - 1];
}

// ---------------------------------------------------------------------------------------------
// Drawing.

void CQvLine::Draw(DrawContext& dc, const IDiagramView* view)
{
    if (m_signalKind != 0) {
        m_pen.style = PS_DOT;
        if (view && view->IsOnline()) {
            if (m_document) {
                // A digital line takes its colour from the block that feeds it, found by matching
                // rectCount with m_fromBlock. Without such a block, or with a value other than 0
                // and 1, the pen keeps the colour of the previous drawing.
                for (const auto& obj : m_document->Objects()) {
                    if (obj->rectCount != m_fromBlock || obj->IsLine())
                        continue;
                    // Outputs are numbered with the analog ones first: with 2 analog outputs, pin
                    // 3 is the first digital one, k = 1, and reads m_doValues[0].
                    int k = m_fromPin - obj->m_aoCount; // from 1
                    if (k >= 1 && k <= static_cast<int>(obj->m_doValues.size())) {
                        int v = obj->m_doValues[k - 1];
                        if (obj->m_outputsStale) m_pen.color = obj->OnlineValueColor(m_fromPin);
                        else if (v == 1) m_pen.color = Rgb(255, 0, 0);
                        else if (v == 0) m_pen.color = Rgb(0, 0, 255);
                    }
                    break;
                }
            }
        } else {
            m_pen.color = Rgb(0, 0, 0);
        }
    }
    m_pen.width = {0, 0};
    dc.Save();
    if (m_hasBrush) dc.SetBrush(m_brush); else dc.SetNullBrush();
    if (m_hasPen) dc.SetPen(m_pen); else dc.SetNullPen();
    for (int i = 1; i < m_pointCount; ++i) {
        dc.Line(m_points[i - 1], m_points[i]);
        if (m_junctions[i - 1]) {
            CPoint p = m_points[i - 1];
            // The inner Save and Restore keep the junction's solid black pen from being used for
            // the next segments.
            dc.Save();
            dc.SetPen(LogPen{PS_SOLID, {2, 2}, Rgb(0, 0, 0)});
            dc.Ellipse(CRect{p.x - 1, p.y + 1, p.x + 1, p.y - 1});
            dc.Restore();
        }
    }
    dc.Restore();
}

// ---------------------------------------------------------------------------------------------
// Moving and hit testing.

void CQvLine::MoveTo(const CRect& rect, IDiagramView* view)
{
    if (rect == m_rect)
        return;
    Invalidate(view);
    // Only the shift of the left top corner is applied to the points, so the new rectangle must
    // have the old size for the bounds to go on matching them.
    const int dx = rect.left - m_rect.left, dy = rect.top - m_rect.top;
    for (int i = 0; i < m_pointCount; ++i) {
        m_points[i].x += dx;
        m_points[i].y += dy;
    }
    m_rect = rect;
    Invalidate(view);
    MarkModified();
}

namespace {

using Pt = CPoint;

// Positive, negative or 0 as b lies to one side of the line through o and a, to the other, or on
// it. The products are widened because they can exceed the int range.
long long cross(Pt o, Pt a, Pt b)
{
    return static_cast<long long>(a.x - o.x) * (b.y - o.y) - static_cast<long long>(a.y - o.y) * (b.x - o.x);
}

// Compares bounding ranges only, so the answer holds just for a point already known to be on the
// line through a and b.
bool onSegment(Pt a, Pt b, Pt p)
{
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool segmentsMeet(Pt a, Pt b, Pt c, Pt d)
{
    long long d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    // Strictly opposite signs on both sides mean a true crossing; the return below adds touching
    // ends and collinear overlap.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) ||
           (d3 == 0 && onSegment(a, b, c)) || (d4 == 0 && onSegment(a, b, d));
}

// Even-odd (alternate) fill rule, point doubled to test centres of unit squares exactly.
bool insidePolygon(const Pt (&poly)[4], double px, double py)
{
    bool in = false;
    for (int i = 0, j = 3; i < 4; j = i++) {
        const Pt a = poly[i], b = poly[j];
        // The one-sided comparison counts a vertex shared by two edges once and skips horizontal
        // edges, so the division below cannot be by zero.
        if ((a.y > py) != (b.y > py)) {
            double x = a.x + (py - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
            if (px < x)
                in = !in;
        }
    }
    return in;
}

// Whether the quadrilateral's region meets the rectangle.
bool polygonMeetsRect(const Pt (&poly)[4], const CRect& rect)
{
    const CRect r = rect.Normalized();
    if (r.left == r.right || r.top == r.bottom)
        return false;
    // Three ways to meet are tried in turn: a corner of the quadrilateral inside the rectangle,
    // the rectangle's centre inside the quadrilateral, which covers a rectangle wholly enclosed by
    // it, and finally crossing edges.
    for (const Pt& p : poly)
        if (r.left <= p.x && p.x < r.right && r.bottom <= p.y && p.y < r.top)
            return true;
    if (insidePolygon(poly, (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0))
        return true;
    const Pt corners[4] = {{r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.top}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (segmentsMeet(poly[i], poly[(i + 1) % 4], corners[j], corners[(j + 1) % 4]))
                return true;
    return false;
}

} // namespace

// Returns the number of the first segment hit, where segment i joins points i - 1 and i, so that 0
// is left for no hit.
int CQvLine::Intersects(const CRect& rect) const
{
    for (int i = 1; i < m_pointCount; ++i) {
        const Pt A = m_points[i - 1], B = m_points[i];
        // The signs set the offset (c, e) across the segment's direction, so the band keeps a
        // width around it. From (0,0) to (100,0) both are 4 and the corners are (-4,-4), (4,4),
        // (104,4) and (96,-4).
        const int c = A.x < B.x ? 4 : -4, d = -c;
        const int e = A.y >= B.y ? 4 : -4, f = -e;
        const Pt poly[4] = {{A.x - c, A.y - e}, {A.x + c, A.y + e}, {B.x + c, B.y + e}, {B.x + d, B.y + f}};
        if (polygonMeetsRect(poly, rect))
            return i;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Points.

void CQvLine::GrowIfFull()
{
    if (m_pointCount < m_pointCapacity)
        return;
    m_pointCapacity += 10;
    m_points.resize(static_cast<std::size_t>(m_pointCapacity));
    m_junctions.resize(static_cast<std::size_t>(m_pointCapacity), 0);
}

void CQvLine::AfterPointsChanged(IDiagramView* view)
{
    // RecalcBounds repaints only when the bounds change; a point moved within them still needs
    // this repaint.
    if (!RecalcBounds(view))
        Invalidate(view);
    MarkModified();
}

void CQvLine::InsertPoint(CPoint point, int index, IDiagramView* view)
{
    index = std::clamp(index, 0, m_pointCount);
    GrowIfFull();
    // The ranges overlap and move right, so they are copied from the back; the flags shift with
    // their points.
    std::copy_backward(m_points.begin() + index, m_points.begin() + m_pointCount,
                       m_points.begin() + m_pointCount + 1);
    std::copy_backward(m_junctions.begin() + index, m_junctions.begin() + m_pointCount,
                       m_junctions.begin() + m_pointCount + 1);
    m_points[index] = point;
    m_junctions[index] = 0;
    ++m_pointCount;
    AfterPointsChanged(view);
}

void CQvLine::AppendPoint(CPoint point, IDiagramView* view) { InsertPoint(point, m_pointCount, view); }

// The caller must pass an index below m_pointCount. The vacated flag is cleared so that no old
// junction remains past the end.
void CQvLine::ErasePoint(int index)
{
    std::copy(m_points.begin() + index + 1, m_points.begin() + m_pointCount, m_points.begin() + index);
    std::copy(m_junctions.begin() + index + 1, m_junctions.begin() + m_pointCount, m_junctions.begin() + index);
    --m_pointCount;
    m_junctions[m_pointCount] = 0;
}

void CQvLine::SetPoints(const std::vector<CPoint>& points, const std::vector<int>& junctions, IDiagramView* view)
{
    m_pointCount = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        GrowIfFull();
        m_points[m_pointCount] = points[i];
        m_junctions[m_pointCount] = i < junctions.size() ? junctions[i] : 0;
        ++m_pointCount;
    }
    std::fill(m_junctions.begin() + m_pointCount, m_junctions.end(), 0);
    AfterPointsChanged(view);
}

void CQvLine::RemovePoint(int index, IDiagramView* view)
{
    if (index < 0 || index >= m_pointCount)
        return;
    ErasePoint(index);
    AfterPointsChanged(view);
}

int CQvLine::RecalcBounds(IDiagramView* view)
{
    if (m_pointCount == 0)
        return 0;
    CRect r{m_points[0].x, m_points[0].y, m_points[0].x, m_points[0].y};
    for (int i = 1; i < m_pointCount; ++i) {
        r.left = std::min(r.left, m_points[i].x);
        r.right = std::max(r.right, m_points[i].x);
        r.top = std::min(r.top, m_points[i].y);
        r.bottom = std::max(r.bottom, m_points[i].y);
    }
    if (r == m_rect)
        return 0;
    // One repaint before and one after the assignment cover the line's old and new areas.
    Invalidate(view);
    m_rect = r;
    Invalidate(view);
    return 1;
}

void CQvLine::MoveHandleTo(int n, CPoint pt, IDiagramView* view)
{
    if (n < 1 || n > m_pointCount)
        return;
    const int k = n - 1;
    if (m_points[k] == pt)
        return;
    auto& P = m_points;
    if (m_freeDrag == 1) {
        P[k] = pt;
    } else if (m_pointCount == 1) {
        P[0] = pt;
    } else if (m_pointCount == 2) {
        // A two-point line gets a corner point so that both segments stay orthogonal; the end
        // that is not dragged keeps its place.
        if (n == 1) {
            // The copied end becomes P[2] and P[1] is free for the corner. Dragging the start of
            // (0,0)-(100,50) to (10,20) gives (10,20), (100,20), (100,50).
            InsertPoint(P[1], 1, view);
            P[1] = pt.x > P[2].x ? CPoint{pt.x, P[2].y} : CPoint{P[2].x, pt.y};
            P[0] = pt;
        } else {
            InsertPoint(P[0], 1, view);
            P[1] = {pt.x, P[0].y};
            P[2] = pt;
        }
    } else if (n == 1) {
        P[1] = pt.x > P[2].x ? CPoint{pt.x, P[2].y} : CPoint{P[2].x, pt.y};
        P[0] = pt;
    } else if (n == m_pointCount) {
        if (m_pointCount == 3) {
            P[1] = {pt.x, P[0].y};
        } else {
            const CPoint a = P[n - 4], b = P[n - 3];
            // Without a junction at b the corner prolongs the run from a to b; with one the line
            // turns at b. For a = (0,0), b = (50,0) and pt = (80,30) the corner is (80,0) or
            // (50,30).
            if (!m_junctions[n - 3]) {
                if (a.x == b.x) P[n - 2] = {b.x, pt.y};
                if (a.y == b.y) P[n - 2] = {pt.x, b.y};
            } else {
                if (a.x == b.x) P[n - 2] = {pt.x, b.y};
                if (a.y == b.y) P[n - 2] = {b.x, pt.y};
            }
        }
        P[n - 1] = pt;
    } else {
        // The segment before the dragged point becomes vertical and the one after it horizontal.
        // In (0,0), (50,0), (50,40), (90,40), (90,80), dragging the third point to (60,30) moves
        // the second to (60,0) and the fourth to (90,30).
        P[k - 1].x = pt.x;
        if (k - 1 > 0)
            P[k - 1].y = P[k - 2].y;
        P[k] = pt;
        P[k + 1].y = pt.y;
        if (k + 1 != m_pointCount - 1)
            P[k + 1].x = P[k + 2].x;
    }
    RecalcBounds(view);
    Invalidate(view);
    MarkModified();
}

void CQvLine::RemoveCollinearPoints(int passes)
{
    for (int pass = 0; pass < passes; ++pass) {
        for (int i = 1; i < m_pointCount - 1; ++i) {
            if (m_junctions[i])
                continue;
            const CPoint a = m_points[i - 1], p = m_points[i], b = m_points[i + 1];
            if ((a.y == p.y && p.y == b.y) || (a.x == p.x && p.x == b.x)) {
                ErasePoint(i);
                // The next point has moved into this position and must be tested too. Bounds,
                // repaint and modified mark are not touched here.
                --i;
            }
        }
    }
}

std::shared_ptr<CQvObj> CQvLine::Clone(CDovoDoc* doc) const
{
    auto copy = std::make_shared<CQvLine>(m_rect);
    CopyLookTo(*copy);
    // Count, capacity and both tables go together, as GrowIfFull relies on their agreement. The
    // connected blocks, pins and signal kind are not taken over.
    copy->m_pointCount = m_pointCount;
    copy->m_pointCapacity = m_pointCapacity;
    copy->m_points = m_points;
    copy->m_junctions = m_junctions;
    if (doc)
        doc->AddObject(copy);
    return copy;
}

} // namespace dcs::diagram
