// The drawing tools.
#include "diagram/model/drawing_tools.h"

#include "diagram/model/block_kinds.h"
#include "diagram/model/diagram_classes.h"
#include "diagram/model/diagram_editor.h"
#include "diagram/model/dovo_doc.h"
#include "diagram/model/line_editing.h"
#include "diagram/model/page_list.h"
#include "diagram/model/pin_geometry.h"
#include "diagram/model/qv_line.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace dcs::diagram {

// Turns mouse and key events on the diagram view into edits of blocks and lines. A press picks a
// drag mode and notes in g_toolState what it prepared, moves apply whole grid steps, and the
// release tidies the result and settles whether the document counts as changed. The tools share
// that state, so a drag begun by the selection tool can go on in the line tool; line and block
// tools pass their releases on to the selection tool. FindTool maps a shape number to its tool.
// Mouse capture marks a drag in progress, so finishing steps must run before the base release
// drops it.
int g_currentShape = 0;
// Held outside the tools because one drag can pass through several: the selection tool fills
// dragHandle, begunLine and readied on a press, and the line tool uses them to move and finish the
// line.
ToolState g_toolState;

namespace {

ToolState& g = g_toolState;

// Gives null for a null object, for a block and for a failed cast, so callers can test the result
// alone.
CQvLine* AsLine(CQvObj* obj) { return obj && obj->IsLine() ? dynamic_cast<CQvLine*>(obj) : nullptr; }

CPoint Snap(CPoint p) { return {GridTowardZero(p.x), GridTowardZero(p.y)}; }

// The movement since the logical last point in whole multiples of 5.
CPoint GridDelta(CPoint logical)
{
    // Callers add the returned step to lastLogical instead of storing the cursor there, so the
    // remainder counts toward the next move. From 100 with the cursor at 107 the step is 5 and
    // lastLogical becomes 105; at 111 the remaining 6 gives another 5.
    return {GridTowardZero(logical.x - g.lastLogical.x), GridTowardZero(logical.y - g.lastLogical.y)};
}

CPoint Plus(CPoint a, CPoint d) { return {a.x + d.x, a.y + d.y}; }

// Drags point `handle` of every selected line by d; the junction points of other lines at the
// dragged point follow unless it is the line's last point.
void DragSelectedLines(DiagramEditor& view, CPoint d, int flags)
{
    // A line selected alone is not moved as a whole; MoveSelection skips it too.
    if (g.dragMode == DragMode::Move && view.m_selection.size() == 1 && view.m_selection[0]->IsLine())
        return;
    // The loop runs over a copy, so a change of the view's selection during the moves cannot
    // invalidate it.
    const auto selection = view.m_selection;
    for (CQvObj* obj : selection) {
        CQvLine* line = AsLine(obj);
        if (!line || g.dragHandle < 1 || g.dragHandle > line->m_pointCount)
            continue;
        // dragHandle counts from 1 and Point from 0, so handle 3 is Point(2). The old position is
        // kept because the points of the other lines are matched against it.
        const CPoint from = line->Point(g.dragHandle - 1);
        const CPoint to = Plus(from, d);
        if (g.dragHandle != line->m_pointCount) {
            for (const auto& other : view.Document().Objects()) {
                CQvLine* o = AsLine(other.get());
                if (!o || o == line || o->m_page != line->m_page)
                    continue;
                for (int k = 0; k < o->m_pointCount; ++k)
                    if (o->IsJunction(k) && o->Point(k) == from) {
                        // The flag is raised for this one move and cleared again, so later moves
                        // of the line start without it.
                        o->m_freeDrag = 1;
                        o->MoveHandleTo(k + 1, to, &view);
                        o->m_freeDrag = 0;
                    }
            }
        }
        if (flags & MK_SHIFT)
            line->m_freeDrag = 1;
        line->MoveHandleTo(g.dragHandle, to, &view);
        line->m_freeDrag = 0;
    }
}

// The lines of the page attached to a block that are not selected.
std::vector<CQvLine*> UnselectedLinesAt(DiagramEditor& view, const CQvObj& block)
{
    // A separate vector, so callers can edit the lines while walking it. Selected lines are left
    // out because MoveSelection shifts their points itself and they would otherwise move twice.
    std::vector<CQvLine*> out;
    for (CQvLine* l : LinesAt(view.Document(), block))
        if (!view.IsSelected(l) && l->m_page == view.CurrentPage())
            out.push_back(l);
    return out;
}

// The ends of a line at a block: the destination end when it reaches the block, the source end
// when it leaves it.
std::vector<int> EndsAt(const CQvLine& l, const CQvObj& block)
{
    std::vector<int> ends;
    if (l.m_pointCount == 0)
        return ends;
    // rectCount is the number by which lines name their blocks. A line that runs from a block back
    // to itself yields both ends, destination first. The results are indexes from 0, so callers
    // add 1 for MoveHandleTo.
    if (l.m_toBlock == block.rectCount)
        ends.push_back(DestinationEnd(l));
    if (l.m_fromBlock == block.rectCount)
        ends.push_back(SourceEnd(l));
    return ends;
}

// Shifts selected lines point by point and selected blocks as rectangles, pulling the ends of
// unselected lines along with the blocks. Each mouse move of a Move drag calls it with the step
// since the last one.
void MoveSelection(DiagramEditor& view, CPoint d)
{
    const auto selection = view.m_selection;
    for (CQvObj* obj : selection) {
        if (CQvLine* line = AsLine(obj)) {
            if (selection.size() == 1)
                continue;
            for (int k = 0; k < line->m_pointCount; ++k) {
                if (line->IsJunction(k)) {
                    // Read before this line moves, since the unselected lines keep the old
                    // coordinates. Their junction marks at this place and the line's own are
                    // dropped, because the points part here.
                    const CPoint at = line->Point(k);
                    for (const auto& other : view.Document().Objects()) {
                        CQvLine* o = AsLine(other.get());
                        if (!o || o == line || view.IsSelected(o) || o->m_page != view.CurrentPage())
                            continue;
                        for (int m = 0; m < o->m_pointCount; ++m)
                            if (o->Point(m) == at)
                                o->SetJunction(m, false);
                    }
                    line->SetJunction(k, false);
                }
                line->m_freeDrag = 1;
                line->MoveHandleTo(k + 1, Plus(line->Point(k), d), &view);
                line->m_freeDrag = 0;
            }
            continue;
        }
        for (CQvLine* l : UnselectedLinesAt(view, *obj)) {
            if (l->m_pointCount == 0)
                break; // a line without points stops the carrying
            for (int end : EndsAt(*l, *obj))
                l->MoveHandleTo(end + 1, Plus(l->Point(end), d), &view);
        }
        // The block moves by the same d as the line ends above.
        CRect r = obj->m_rect;
        r.left += d.x, r.right += d.x, r.top += d.y, r.bottom += d.y;
        obj->MoveTo(r, &view);
    }
}

// The tools, registered in order: selection, line, then a block tool for each shape 2 to 110.
struct ToolList {
    CSelectTool select;
    CLineTool line;
    std::vector<std::unique_ptr<CBlockTool>> blocks;
    ToolList()
    {
        // blocks[0] is shape 2 and blocks[108] is shape 110; FindTool relies on this order when it
        // subtracts 2.
        for (int shape = 2; shape <= 110; ++shape)
            blocks.push_back(std::make_unique<CBlockTool>(shape));
    }
};

ToolList& Tools()
{
    // Built on the first call and kept until the program ends, so the pointers FindTool hands out
    // stay valid and are not the caller's to delete.
    static ToolList list;
    return list;
}

} // namespace

// The remainder keeps the sign of v, so negative values shrink toward zero as well: 13 gives 10
// and -13 gives -10.
int GridTowardZero(int v) { return v - v % 5; }

// 12 gives 10, 13 gives 15 and -13 gives -15. A whole number divided by 5 never ends in exactly
// one half, so no tie arises.
int GridNearest(int v) { return static_cast<int>(std::lround(v / 5.0)) * 5; }

// Returns null for a number outside 0 to 110. Repeated calls with one number give the same object.
CDiagramTool* CDiagramTool::FindTool(int shape)
{
    ToolList& t = Tools();
    if (shape == 0)
        return &t.select;
    if (shape == 1)
        return &t.line;
    if (shape >= 2 && shape <= 110)
        return t.blocks[static_cast<std::size_t>(shape - 2)].get();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Base behaviour.

void CDiagramTool::OnLButtonDown(DiagramEditor& view, int flags, CPoint point)
{
    view.SetCapture();
    g.downFlags = flags;
    // Stays at the press position for the whole drag, as the fixed corner of the rubber band,
    // while lastPoint follows the cursor.
    g.downPoint = point;
    g.lastPoint = point;
}

void CDiagramTool::OnLButtonUp(DiagramEditor& view, int, CPoint)
{
    view.ReleaseCapture();
    // 0 is the selection tool's number in FindTool, so a shape chosen for one press does not
    // outlast its release.
    g_currentShape = 0;
}

void CDiagramTool::OnMouseMove(DiagramEditor& view, int, CPoint point)
{
    g.lastPoint = point;
    view.SetToolCursor(ToolCursor::Arrow);
}

// The same as the base press of the left button; not the tool's own left press, which would select,
// start a line or place a block.
void CDiagramTool::OnRButtonDown(DiagramEditor& view, int flags, CPoint point)
{
    CDiagramTool::OnLButtonDown(view, flags, point);
}

void CDiagramTool::OnRButtonUp(DiagramEditor& view, int flags, CPoint point) { CDiagramTool::OnLButtonUp(view, flags, point); }

void CDiagramTool::OnKeyDown(DiagramEditor& view, int, int) { view.SetToolCursor(ToolCursor::Arrow); }

// ---------------------------------------------------------------------------------------------
// Selection tool.

namespace {
// The line when it is still in the document, else null.
CQvLine* StillThere(const CDovoDoc& doc, const CQvLine* line)
{
    // Compares addresses only and does not read through `line`, which may point to an object
    // already removed.
    const auto& objects = doc.Objects();
    const auto it = std::find_if(objects.begin(), objects.end(), [&](const auto& p) { return p.get() == line; });
    return it == objects.end() ? nullptr : AsLine(it->get());
}

LineShape ShapeOf(const CQvLine& line)
{
    // A copy by value of the points, the junction marks and both attachments, so a later
    // comparison also notices a line that changed its block or pin.
    LineShape s;
    const auto n = static_cast<std::size_t>(std::max(line.m_pointCount, 0));
    // Takes the smaller of the point count and the vector's size: a count of 3 over 8 stored
    // entries copies 3, and a count beyond the end copies only what exists.
    const auto first = [n](const auto& v) { return static_cast<std::ptrdiff_t>(std::min(n, v.size())); };
    s.points.assign(line.m_points.begin(), line.m_points.begin() + first(line.m_points));
    s.junctions.assign(line.m_junctions.begin(), line.m_junctions.begin() + first(line.m_junctions));
    s.fromBlock = line.m_fromBlock;
    s.fromPin = line.m_fromPin;
    s.toBlock = line.m_toBlock;
    s.toPin = line.m_toPin;
    return s;
}
} // namespace

// Tries three readings of the press in turn: an inner point of the one selected line, then the
// object under the cursor (a line end or a pin starts a line drag, anything else a move), then
// empty ground, which starts a rubber band.
void CSelectTool::OnLButtonDown(DiagramEditor& view, int flags, CPoint point)
{
    CDovoDoc& doc = view.Document();
    const int changedBefore = doc.m_changed;
    const CPoint local = view.DeviceToLogical(point);
    g.dragMode = DragMode::None;
    g.begunLine = nullptr;
    g.readied.clear();
    g.changedAtPress = changedBefore;
    bool pinOrPoint = false;
    // The point the drag starts from: the press on the grid, or the pin or free line end where a
    // line starts, so that the line's end follows the cursor from there.
    CPoint dragFrom = Snap(local);

    if (view.m_selection.size() == 1) {
        CQvObj* obj = view.m_selection[0];
        const int handle = obj->HitTest(local, &view, true);
        g.dragHandle = handle;
        CQvLine* line = AsLine(obj);
        if (handle && line && line->m_page == view.CurrentPage()) {
            view.SetToolCursor(handle == 1 ? ToolCursor::Arrow
                                           : handle == line->m_pointCount ? ToolCursor::Cross : ToolCursor::SizeAll);
            // The first and last points are left to the object search below, where FindPin can
            // recognise a line end.
            if (handle > 1 && handle < line->m_pointCount) {
                const CPoint at = line->Point(handle - 1);
                // At a junction the other lines of the page that meet there get two copies of their
                // point there too.
                if (line->IsJunction(handle - 1))
                    for (const auto& other : doc.Objects()) {
                        CQvLine* o = AsLine(other.get());
                        if (!o || o == line || o->m_page != line->m_page)
                            continue;
                        // The shape is taken before the copies go in, because the release compares
                        // the line with it.
                        ReadiedLine readied{o, ShapeOf(*o), {}};
                        for (int k = 0; k < o->m_pointCount; ++k)
                            if (o->Point(k) == at) {
                                // With k = 2 the copies land at 2 and 3 and the original slides to
                                // 4, which gives the record {2, 3, 4}.
                                o->InsertPoint(at, k, &view);
                                o->InsertPoint(at, k, &view);
                                readied.copies.push_back({k, k + 1, k + 2});
                                // Together with the loop's own step this passes the original;
                                // otherwise it would match again and be copied without end.
                                k += 2;
                            }
                        if (!readied.copies.empty())
                            g.readied.push_back(std::move(readied));
                    }
                // For handle 3, index 2, the copies end up at 2 and 4 with the original between
                // them at 3, so the record is {2, 4, 3} and dragHandle becomes 4, the original's
                // new number. The record is made first, while the line is still untouched.
                g.readied.push_back({line, ShapeOf(*line), {{handle - 1, handle + 1, handle}}});
                line->InsertPoint(at, handle - 1, &view);
                line->InsertPoint(at, handle + 1, &view);
                g.dragHandle = handle + 1;
                g.dragMode = DragMode::PointDrag;
                pinOrPoint = true;
            }
        }
    }

    if (!pinOrPoint) {
        CQvObj* obj = doc.ObjectAt(view.CurrentPage(), local);
        if (obj) {
            g.dragMode = DragMode::Move;
            // A press on an object that is already selected keeps the whole selection, so a group
            // can be dragged by one of its members.
            if (!view.IsSelected(obj))
                view.Select(obj, false);
            // With several objects selected, pins and line ends are not looked at and the press
            // moves the group.
            if (view.m_selection.size() <= 1) {
                CPoint at = local;
                const PinHit pin = obj->FindPin(at);
                if (pin.kind == PinHit::LineEnd) {
                    CQvLine* line = AsLine(obj);
                    g.readied.push_back({line, ShapeOf(*line), {}});
                    // Two points are added and the last one is dragged: a line of 4 points grows
                    // to 6 and dragHandle is 6. As this is the last handle, DragSelectedLines
                    // takes no junctions of other lines along.
                    line->AppendPoint(at, &view);
                    line->AppendPoint(at, &view);
                    g.dragHandle = line->m_pointCount;
                    g_currentShape = 1;
                    g.dragMode = DragMode::PointDrag;
                    pinOrPoint = true;
                    dragFrom = at;
                } else if (pin.kind == PinHit::Input || pin.kind == PinHit::Output) {
                    const auto number = doc.NextLineNumber();
                    if (!number) {
                        // No line is begun then. dragMode is still Move, so the press goes on as a
                        // drag of the block.
                        view.log().Show(Message{kMsgNumberError, "Dovo", MessageKind::Warning});
                    } else {
                        auto line = std::make_shared<CQvLine>(CRect{at.x, at.y, at.x, at.y});
                        line->m_page = view.CurrentPage();
                        line->m_lineNumber = *number;
                        // A line begun at an output has its source as the first point. One begun
                        // at an input is drawn backwards from its destination, which
                        // m_startsAtOutput = 0 records.
                        if (pin.kind == PinHit::Output) {
                            line->m_fromBlock = obj->rectCount;
                            line->m_fromPin = pin.index;
                            line->m_startsAtOutput = 1;
                            line->m_signalKind = OutputKind(*obj, pin.index);
                        } else {
                            line->m_toBlock = obj->rectCount;
                            line->m_toPin = pin.index;
                            line->m_startsAtOutput = 0;
                            // Pins count from 1 and the array from 0. An input also notes its
                            // line's number in the block; the output branch makes no such entry.
                            obj->m_inputLines[static_cast<std::size_t>(pin.index - 1)] = *number;
                            line->m_signalKind = InputKind(*obj, pin.index);
                        }
                        CQvLine* raw = line.get();
                        doc.AddObject(line);
                        g.begunLine = raw;
                        // The document's count is copied from the view's, so the two have to
                        // change together.
                        view.m_lineCount += 1;
                        doc.m_lineCount = view.m_lineCount;
                        // All three points start on the pin. The third, handle 3, is the one
                        // dragged, so the first can stay at the block.
                        for (int k = 0; k < 3; ++k)
                            raw->AppendPoint(at, &view);
                        view.Select(raw, false);
                        g.dragHandle = 3;
                        g_currentShape = 1;
                        g.dragMode = DragMode::PointDrag;
                        pinOrPoint = true;
                        dragFrom = at;
                    }
                }
            }
            // The selected blocks carry the ends of their lines: each such end is doubled (not when
            // the press starts a line at a pin: then no block moves).
            if (!pinOrPoint)
                for (CQvObj* sel : view.m_selection) {
                    if (sel->IsLine())
                        continue;
                    // Picks the same lines and ends that MoveSelection will carry, so the doubled
                    // ends are the ones that move.
                    for (CQvLine* l : UnselectedLinesAt(view, *sel))
                        for (int end : EndsAt(*l, *sel))
                            l->InsertPoint(l->Point(end), end, &view);
                }
        } else {
            // With Shift the earlier selection is kept while the rubber band opens.
            if (!(flags & MK_SHIFT))
                view.Select(nullptr, false);
            g.dragMode = DragMode::RubberBand;
            view.ShowFocusRect(DeviceRect{point.x, point.y, point.x, point.y});
        }
    }
    // What the press readied for the drag (doubled points, a line begun at a pin) changes nothing
    // yet: a release without a move takes it back, and what the drag does marks the diagram itself.
    doc.SetChanged(changedBefore);
    g.lastLogical = dragFrom;
    CDiagramTool::OnLButtonDown(view, flags, point);
}

void CSelectTool::OnMouseMove(DiagramEditor& view, int flags, CPoint point)
{
    if (!view.HasCapture()) {
        // The cursor shows the handle under the point of a single selected line.
        ToolCursor cursor = ToolCursor::Arrow;
        if (view.m_selection.size() == 1) {
            if (CQvLine* line = AsLine(view.m_selection[0])) {
                const int h = line->HitTest(view.DeviceToLogical(point), &view, true);
                if (h)
                    cursor = h == 1 ? ToolCursor::Arrow : h == line->m_pointCount ? ToolCursor::Cross : ToolCursor::SizeAll;
            }
        }
        g.lastPoint = point;
        view.SetToolCursor(cursor);
        return;
    }
    // Only the outline follows the cursor. The objects are selected in Finish, which is not given
    // the release position and reads the second corner from lastPoint.
    if (g.dragMode == DragMode::RubberBand) {
        view.ShowFocusRect(DeviceRect{g.downPoint.x, g.downPoint.y, point.x, point.y});
        g.lastPoint = point;
        return;
    }
    const CPoint d = GridDelta(view.DeviceToLogical(point));
    if (g.dragMode == DragMode::Move)
        MoveSelection(view, d);
    else if (g.dragMode == DragMode::PointDrag)
        DragSelectedLines(view, d, flags);
    g.lastLogical = Plus(g.lastLogical, d);
    g.lastPoint = point;
    if (g.dragMode == DragMode::PointDrag && view.m_selection.size() == 1)
        view.SetToolCursor(ToolCursor::SizeAll);
}

// Shared by the left and the right release. A block dragged alone gets free ends reattached and
// its lines tidied; for a group only collinear points are removed.
void CSelectTool::Finish(DiagramEditor& view)
{
    if (!view.HasCapture())
        return;
    CDovoDoc& doc = view.Document();
    if (g.dragMode == DragMode::RubberBand) {
        view.ShowFocusRect(std::nullopt);
        // A band drawn up or to the left has its corners swapped, hence Normalized.
        view.SelectWithinRect(DeviceRect{g.downPoint.x, g.downPoint.y, g.lastPoint.x, g.lastPoint.y}.Normalized(), true);
        for (CQvObj* obj : view.m_selection)
            if (CQvLine* l = AsLine(obj))
                l->RemoveCollinearPoints();
    } else if (g.dragMode == DragMode::Move || g.dragMode == DragMode::PointDrag) {
        if (view.m_selection.size() == 1) {
            CQvObj* obj = view.m_selection[0];
            if (CQvLine* l = AsLine(obj)) {
                l->RemoveCollinearPoints();
            } else {
                ReattachFreeEnds(view, *obj);
                TidyLines(LinesAt(doc, *obj));
            }
        } else {
            // Selected lines get their own turn in this loop, so under a block only the unselected
            // ones are handled.
            for (CQvObj* obj : view.m_selection) {
                if (CQvLine* l = AsLine(obj))
                    l->RemoveCollinearPoints();
                else
                    for (CQvLine* l2 : LinesAt(doc, *obj))
                        if (!view.IsSelected(l2))
                            l2->RemoveCollinearPoints();
            }
        }
    }
    view.OnUpdate(kHintAll);
    // 0 lies below the first handle, so DragSelectedLines skips its lines until a press sets a
    // handle again.
    g.dragHandle = 0;
}

// Works in a fixed order: blocks onto the grid, unneeded copies out, Finish, then the changed
// flag. The copies go before Finish because its removal of collinear points could shift the
// recorded indexes.
void CSelectTool::OnLButtonUp(DiagramEditor& view, int flags, CPoint point)
{
    if (view.HasCapture() && (g.dragMode == DragMode::Move || g.dragMode == DragMode::PointDrag)) {
        CDovoDoc& doc = view.Document();
        const auto selection = view.m_selection;
        for (CQvObj* obj : selection) {
            if (obj->IsLine())
                continue;
            // The block on the grid; its lines' ends follow the change of its right and bottom edges.
            const CRect old = obj->m_rect;
            // Each edge is rounded by itself, so the size can change too: left 12 and right 48
            // become 10 and 50. d comes from the right and bottom edges, here 2 in x.
            const CRect snapped{GridNearest(old.left), GridNearest(old.top), GridNearest(old.right),
                                GridNearest(old.bottom)};
            obj->MoveTo(snapped, &view);
            const CPoint d{snapped.right - old.right, snapped.bottom - old.bottom};
            const auto lines = LinesAt(doc, *obj);
            // Runs before EndsAt is asked below, so that its indexes refer to the tidied line.
            TidyLines(lines);
            if (d.x == 0 && d.y == 0)
                continue;
            for (CQvLine* l : lines) {
                for (int end : EndsAt(*l, *obj)) {
                    const int n = l->m_pointCount;
                    const CPoint e = l->Point(end);
                    // The point next to the end moves along on one axis to keep the end segment
                    // straight. With the end at (100, 50), its neighbour at (100, 80) and d = (-2,
                    // 0), they go to (98, 50) and (98, 80), still vertical. In a line of two
                    // points the neighbour is the other end, so it is left alone.
                    if (n > 2) {
                        const int next = end == 0 ? 1 : n - 2;
                        const CPoint nb = l->Point(next);
                        l->m_freeDrag = 1;
                        if (nb.x == e.x)
                            l->MoveHandleTo(next + 1, {nb.x + d.x, nb.y}, &view);
                        else if (nb.y == e.y)
                            l->MoveHandleTo(next + 1, {nb.x, nb.y + d.y}, &view);
                    }
                    // Raised here as well for lines of two points, which skip the branch above.
                    l->m_freeDrag = 1;
                    l->MoveHandleTo(end + 1, Plus(e, d), &view);
                    l->m_freeDrag = 0;
                }
            }
        }
    }
    // The copies the press put beside a point go again where they still lie on it (nothing moved
    // there, or the drag came back); where the point moved away they stay as the drag left them.
    CDovoDoc& doc = view.Document();
    for (const ReadiedLine& r : g.readied) {
        CQvLine* l = StillThere(doc, r.line);
        // Walks the records from the back, since removing a point shifts the higher indexes.
        for (auto c = r.copies.rbegin(); l && c != r.copies.rend(); ++c) {
            // An index past the end means the line has become shorter meanwhile; the record is
            // passed over instead of being read out of range.
            const int last = std::max({c->first, c->second, c->original});
            if (last >= l->m_pointCount || l->Point(c->first) != l->Point(c->original) ||
                l->Point(c->second) != l->Point(c->original))
                continue;
            // The higher index goes first so that the lower one still fits: for {2, 4, 3} point 4
            // is removed, then point 2, and the original is at 2 again.
            l->RemovePoint(std::max(c->first, c->second), &view);
            l->RemovePoint(std::min(c->first, c->second), &view);
        }
    }
    Finish(view);
    // Every line the press readied as it was: nothing changed. Otherwise the diagram did.
    if (!g.readied.empty()) {
        // Judged after Finish, so that its tidying is included. A line no longer in the document
        // counts as changed.
        const bool asBefore = std::all_of(g.readied.begin(), g.readied.end(), [&](const ReadiedLine& r) {
            const CQvLine* l = StillThere(doc, r.line);
            return l && ShapeOf(*l) == r.before;
        });
        doc.SetChanged(asBefore ? g.changedAtPress : 1);
        g.readied.clear();
    }
    CDiagramTool::OnLButtonUp(view, flags, point);
}

// With Shift it takes the object under the cursor out of the selection. Otherwise it opens the
// properties of the one selected block and, if the number of inputs changed, moves the ends of the
// incoming lines to the new pin places.
void CSelectTool::OnLButtonDblClk(DiagramEditor& view, int flags, CPoint point)
{
    CDovoDoc& doc = view.Document();
    const CPoint local = view.DeviceToLogical(point);
    if (flags & MK_SHIFT) {
        if (CQvObj* obj = doc.ObjectAt(view.CurrentPage(), local))
            view.Deselect(obj);
        return;
    }
    if (view.m_selection.size() != 1)
        return;
    CQvObj* block = view.m_selection[0];
    if (block->IsLine() || block->m_page != view.CurrentPage())
        return;
    const int inputsBefore = block->m_inputCount;
    view.EditProperties(*block);
    if (block->m_inputCount != inputsBefore) {
        const CRect r = block->m_rect.Normalized();
        const int count = block->m_inputCount;
        for (const auto& obj : doc.Objects()) {
            CQvLine* l = AsLine(obj.get());
            if (!l || l->m_page != view.CurrentPage() || l->m_toBlock != block->rectCount)
                continue;
            // This pin no longer exists, so the line loses its destination but keeps its points.
            if (l->m_toPin > count) {
                l->m_toBlock = 0;
                l->m_toPin = 0;
                continue;
            }
            if (l->m_pointCount == 0)
                continue;
            const int end = DestinationEnd(*l);
            CPoint e = l->Point(end);
            // The inputs divide the side into count + 1 equal parts. With top 100, bottom 20 and 3
            // inputs, pin 1 lies at 100 - 80 / 4 = 80 and pin 3 at 40. The other orientations
            // spread them along x from the left edge in the same way; the other coordinate of the
            // end stays.
            if (block->m_orientation <= 1)
                e.y = r.top - static_cast<int>(l->m_toPin * static_cast<double>(r.top - r.bottom) / (count + 1));
            else
                e.x = r.left + static_cast<int>(l->m_toPin * static_cast<double>(r.right - r.left) / (count + 1));
            l->MoveHandleTo(end + 1, e, &view);
        }
    }
    view.OnUpdate(kHintAll);
}

// Selects a block under the cursor or, on a line that has a source, starts a branch: a new line
// that repeats the clicked line's path from its source to the press and goes on from there.
void CSelectTool::OnRButtonDown(DiagramEditor& view, int flags, CPoint point)
{
    CDovoDoc& doc = view.Document();
    const CPoint local = view.DeviceToLogical(point);
    // Only a branch drags; its end follows the cursor from the branch point.
    g.dragMode = DragMode::None;
    g.begunLine = nullptr;
    g.readied.clear();
    g.changedAtPress = doc.m_changed;
    CPoint dragFrom = local;
    CQvObj* obj = doc.ObjectAt(view.CurrentPage(), local);
    if (obj && !obj->IsLine()) {
        view.Select(obj, false);
    } else if (CQvLine* line = AsLine(obj); line && line->m_fromBlock != 0) {
        // The box reaches 3 units to each side, so a press slightly beside the line still counts.
        // Segments are numbered from 1: segment s joins Point(s - 1) and Point(s), so the last one
        // is n - 1.
        const int seg = line->Intersects(CRect{local.x - 3, local.y + 3, local.x + 3, local.y - 3});
        const int n = line->m_pointCount;
        const bool nearStart = seg == 1 && Within9(local, line->Point(0));
        const bool nearEnd = seg == n - 1 && Within9(local, line->Point(n - 1));
        if (seg > 0 && !nearStart && !nearEnd) {
            // Fetched before the clicked line is touched, so a failure leaves that line as it was.
            const auto number = doc.NextLineNumber();
            if (!number) {
                view.log().Show(Message{kMsgNumberError, "Dovo", MessageKind::Warning});
            } else {
                const LineShape clickedBefore = ShapeOf(*line);
                int k = -1;
                // An inner point less than 3 units away on both axes is reused as the branch point
                // instead of adding another beside it. The loop bounds leave out the two ends.
                for (int i = 1; i < n - 1; ++i)
                    if (std::abs(line->Point(i).x - local.x) < 3 && std::abs(line->Point(i).y - local.y) < 3) {
                        k = i;
                        break;
                    }
                CPoint bp;
                if (k >= 0) {
                    bp = line->Point(k);
                } else {
                    const CPoint a = line->Point(seg - 1), b = line->Point(seg);
                    // On a vertical segment x comes from the line and y from the grid: a press at
                    // (41, 63) on x = 40 gives (40, 60). Other segments are treated as horizontal
                    // and keep a.y.
                    bp = a.x == b.x ? CPoint{a.x, GridTowardZero(local.y)} : CPoint{GridTowardZero(local.x), a.y};
                    line->InsertPoint(bp, seg, &view);
                    k = seg;
                }
                line->SetJunction(k, true);
                auto branch = std::make_shared<CQvLine>(CRect{bp.x, bp.y, bp.x, bp.y});
                branch->m_page = view.CurrentPage();
                branch->m_lineNumber = *number;
                branch->m_fromBlock = line->m_fromBlock;
                branch->m_fromPin = line->m_fromPin;
                branch->m_signalKind = line->m_signalKind;
                branch->m_startsAtOutput = 1;
                CQvLine* raw = branch.get();
                doc.AddObject(branch);
                view.m_lineCount += 1;
                doc.m_lineCount = view.m_lineCount;
                // The clicked line's points from its source up to the branch point.
                if (line->m_startsAtOutput == 1) {
                    for (int i = 0; i <= k; ++i) {
                        raw->AppendPoint(line->Point(i), &view);
                        raw->SetJunction(i, line->IsJunction(i));
                    }
                } else {
                    // Here the source is the last point, so the copying runs backwards and the
                    // branch begins at its source in both cases. The mark goes to the point just
                    // added, whose index differs from i.
                    for (int i = line->m_pointCount - 1; i >= k; --i) {
                        raw->AppendPoint(line->Point(i), &view);
                        raw->SetJunction(raw->m_pointCount - 1, line->IsJunction(i));
                    }
                }
                raw->SetJunction(raw->m_pointCount - 1, true);
                // With three points copied the branch grows to five. Handle 5 is dragged while the
                // third point holds the junction.
                raw->AppendPoint(bp, &view);
                raw->AppendPoint(bp, &view);
                view.Select(raw, false);
                g.dragHandle = raw->m_pointCount;
                g_currentShape = 1;
                g.dragMode = DragMode::PointDrag;
                dragFrom = bp;
                // A branch removed again at the release takes the junction marks at its junctions
                // from every line: the lines it could touch are kept to be put back then.
                g.begunLine = raw;
                g.readied.push_back({line, clickedBefore, {}});
                for (const auto& other : doc.Objects()) {
                    const CQvLine* o = AsLine(other.get());
                    if (!o || o == line || o == raw)
                        continue;
                    // A line is noted once, at the first junction it shares with the branch. The
                    // search stops at m_pointCount, not at the end of the vector.
                    for (int i = 0; i < raw->m_pointCount; ++i)
                        if (raw->IsJunction(i) &&
                            std::find(o->m_points.begin(), o->m_points.begin() + o->m_pointCount, raw->Point(i)) !=
                                o->m_points.begin() + o->m_pointCount) {
                            g.readied.push_back({o, ShapeOf(*o), {}});
                            break;
                        }
                }
                // Unlike the left press, this one marks the diagram at once;
                // FinishLastSelectedLine puts the flag back if the branch is removed.
                doc.SetChanged(1);
            }
        }
    }
    g.lastLogical = dragFrom;
    CDiagramTool::OnRButtonDown(view, flags, point);
}

void CSelectTool::OnRButtonUp(DiagramEditor& view, int flags, CPoint point)
{
    Finish(view);
    CDiagramTool::OnRButtonUp(view, flags, point);
}

// ---------------------------------------------------------------------------------------------
// Line tool.

void CLineTool::OnLButtonDown(DiagramEditor& view, int flags, CPoint point) { CDiagramTool::OnLButtonDown(view, flags, point); }

void CLineTool::OnMouseMove(DiagramEditor& view, int flags, CPoint point)
{
    view.SetToolCursor(ToolCursor::Cross);
    if (!view.HasCapture())
        return;
    const CPoint d = GridDelta(view.DeviceToLogical(point));
    DragSelectedLines(view, d, flags);
    g.lastLogical = Plus(g.lastLogical, d);
    g.lastPoint = point;
}

// During a drag the arrow keys move the dragged point by one grid step. Logical y grows upward, so
// Up adds 5.
void CLineTool::OnKeyDown(DiagramEditor& view, int key, int flags)
{
    if (!view.HasCapture())
        return;
    CPoint d{0, 0};
    switch (key) {
    case VK_LEFT: d.x = -5; break;
    case VK_UP: d.y = 5; break;
    case VK_RIGHT: d.x = 5; break;
    case VK_DOWN: d.y = -5; break;
    default: return;
    }
    DragSelectedLines(view, d, flags);
    // The next mouse move is measured from the point's new place and so draws it back toward the
    // cursor.
    g.lastLogical = Plus(g.lastLogical, d);
}

namespace {
void FinishLastSelectedLine(DiagramEditor& view, int flags)
{
    if (!view.HasCapture() || view.m_selection.empty())
        return;
    CQvLine* line = AsLine(view.m_selection.back());
    if (!line)
        return;
    // Compared before FinishLine, which may remove the line; `line` is not used after that call.
    const bool begun = line == g.begunLine;
    const bool removed = !FinishLine(view, *line, flags);
    // A line begun by the press (at a pin, or a branch) and removed again at the release (a click
    // without a drag, or a drag that came back) changed nothing: the lines the press or the removal
    // touched are put back as they were. A line merged into another is a change.
    if (begun && removed) {
        CDovoDoc& doc = view.Document();
        for (const ReadiedLine& r : g.readied)
            if (CQvLine* l = StillThere(doc, r.line); l && ShapeOf(*l) != r.before)
                l->SetPoints(r.before.points, r.before.junctions, &view);
        // Set after the SetPoints calls, so that whatever they do to the flag is overridden.
        doc.SetChanged(g.changedAtPress);
    }
    // Emptied so that the selection tool's release, which runs next, does not judge these lines
    // again. A line merely extended at its free end keeps its record for that release.
    if (begun)
        g.readied.clear();
    g.begunLine = nullptr;
}
} // namespace

void CLineTool::OnLButtonUp(DiagramEditor& view, int flags, CPoint point)
{
    // Comes first because it needs the capture, which the selection tool's release gives up at its
    // end.
    FinishLastSelectedLine(view, flags);
    CDiagramTool::FindTool(0)->OnLButtonUp(view, flags, point);
}

void CLineTool::OnRButtonUp(DiagramEditor& view, int flags, CPoint point)
{
    FinishLastSelectedLine(view, 2);
    CDiagramTool::FindTool(0)->OnRButtonUp(view, flags, point);
}

// ---------------------------------------------------------------------------------------------
// Block tool.

void CBlockTool::OnLButtonDown(DiagramEditor& view, int flags, CPoint point)
{
    CDovoDoc& doc = view.Document();
    // Refuses before the capture is taken. A counter behind the highest sequence in use could give
    // out a number that a block already has.
    if (doc.m_blockCounter < doc.HighestSequenceInUse()) {
        view.log().Show(Message{kMsgNumberError, "Dovo", MessageKind::Warning});
        return;
    }
    CDiagramTool::OnLButtonDown(view, flags, point);
    // Integer division brings an odd device position to an even one: 37 becomes 36.
    const CPoint even{point.x / 2 * 2, point.y / 2 * 2};
    const CPoint at = view.DeviceToLogical(even);
    const BlockKind* kind = KindByShape(m_shape);
    if (!kind)
        return;
    // The press marks the lower right corner. At (203, 98) with width 60 and height 40 the edges
    // become left 145, top 140, right 205 and bottom 100.
    const CRect rect{GridNearest(at.x - kind->width), GridNearest(at.y + kind->height), GridNearest(at.x),
                     GridNearest(at.y)};
    std::shared_ptr<CQvObj> block = CreateBlock(m_shape, rect);
    if (!block)
        return;
    const auto number = doc.NextBlockNumber(view.CurrentPage());
    if (!number) {
        view.log().Show(Message{kMsgNumberError, "Dovo", MessageKind::Warning});
        return;
    }
    // Allocated after the other checks, so a press refused by them uses up no sequence number.
    const auto sequence = doc.AllocateSequenceNumber();
    if (!sequence) {
        view.log().Show(Message{kMsgNumberError, "Dovo", MessageKind::Warning});
        return;
    }
    // Filled in before AddObject, so the document does not list the block without its numbers.
    // rectCount is the value that m_fromBlock and m_toBlock of a line are compared with.
    block->m_view = &view;
    block->m_page = view.CurrentPage();
    block->m_period = PagePeriod(doc, view.CurrentPage());
    block->m_blockNumber = *number;
    block->rectCount = *sequence;
    block->SetOwnStation(doc.m_station);
    CQvObj* raw = block.get();
    doc.AddObject(block);
    view.Select(raw, false);
    view.m_blockCount += 1;
    doc.m_blockCount = view.m_blockCount;
    g.dragMode = DragMode::PointDrag;
    // DragSelectedLines skips blocks and handles below 1, so the new block stays in place while
    // the button is held. The PointDrag mode still makes the selection tool's release put it on
    // the grid and reattach free line ends.
    g.dragHandle = 0;
    g.lastLogical = Snap(at);
    doc.SetChanged(1);
}

void CBlockTool::OnLButtonUp(DiagramEditor& view, int flags, CPoint point)
{
    CDiagramTool::FindTool(0)->OnLButtonUp(view, flags, point);
}

void CBlockTool::OnMouseMove(DiagramEditor& view, int flags, CPoint point)
{
    view.SetToolCursor(ToolCursor::Cross);
    CDiagramTool::FindTool(0)->OnMouseMove(view, flags, point);
}

} // namespace dcs::diagram
