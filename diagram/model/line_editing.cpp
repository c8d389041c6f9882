// What the drawing tools do with connection lines.
#include "diagram/model/line_editing.h"

#include "diagram/model/diagram_editor.h"
#include "diagram/model/dovo_doc.h"
#include "diagram/model/drawing_tools.h"
#include "diagram/model/pin_geometry.h"
#include "diagram/model/qv_line.h"

#include <algorithm>
#include <cstdlib>

namespace dcs::diagram {

namespace {

// Joins connection lines to pins and to each other, and keeps both sides of a link in step: the
// line stores block and pin, the block stores the line number in its input slot. FinishLine looks
// for a partner at the last point of a drawn line, then merges or attaches it and trims what stays
// loose. ReattachFreeEnds does the same search from a block's pins and moves the found ends with
// MoveEndOnto. An end whose block number is 0 is free. Point indices count from 0, but
// MoveHandleTo counts from 1.
CQvLine* AsLine(CQvObj* obj) { return obj && obj->IsLine() ? dynamic_cast<CQvLine*>(obj) : nullptr; }

bool Vertical(CPoint a, CPoint b) { return a.x == b.x; }
bool Horizontal(CPoint a, CPoint b) { return a.y == b.y; }

CPoint LastPoint(const CQvLine& l) { return l.Point(l.m_pointCount - 1); }

// The last point moves onto a pin's attachment point A, the point before it following.
void AttachLastPoint(CQvLine& line, CPoint a, DiagramEditor& view)
{
    const int n = line.m_pointCount;
    if (n < 1)
        return;
    // Set for the moves below and cleared again at the end, so a new early return must not leave
    // it at 1.
    line.m_freeDrag = 1;
    CPoint last = LastPoint(line);
    const int shiftX = a.x - last.x, shiftY = a.y - last.y;
    if (n > 2) {
        // The neighbour takes the shift across its segment's direction, which keeps that segment
        // straight. With (100,-50) before (100,-90) and a pin at (105,-92), it moves to (105,-50).
        const CPoint before = line.Point(n - 2);
        if (Vertical(before, last))
            line.MoveHandleTo(n - 1, {before.x + shiftX, before.y}, &view);
        else if (Horizontal(before, last))
            line.MoveHandleTo(n - 1, {before.x, before.y + shiftY}, &view);
    } else if (n == 2) {
        const CPoint first = line.Point(0);
        const bool wasHorizontal = Horizontal(first, last);
        const bool wasVertical = Vertical(first, last);
        // A two-point line cannot move its neighbour, which is the fixed start. The last point is
        // doubled and the copy becomes a corner: (0,0) to (50,0) with a pin at (55,-3) turns into
        // (0,0), (55,0), (55,-3).
        line.AppendPoint(last, &view);
        CPoint middle = line.Point(1);
        if (wasHorizontal)
            middle.x += shiftX;
        else if (wasVertical)
            middle.y = a.y;
        line.MoveHandleTo(2, middle, &view);
    }
    line.MoveHandleTo(line.m_pointCount, a, &view);
    line.m_freeDrag = 0;
}

// Corner points between the kept line's last point and the other line's last point, then the
// other line's points back to its first.
void AppendMerged(CQvLine& kept, const CQvLine& other, DiagramEditor& view)
{
    // The other line's direction is taken from its last segment. A line with a single point has
    // none, so no corner is added for it.
    const int m = other.m_pointCount;
    const CPoint otherLast = LastPoint(other);
    const bool otherVertical = m >= 2 && Vertical(other.Point(m - 2), otherLast);
    const bool otherHorizontal = m >= 2 && !otherVertical && Horizontal(other.Point(m - 2), otherLast);
    if (LastPoint(kept) != otherLast) {
        // These are functions, not stored values, because each added corner changes the kept
        // line's last segment.
        auto keptVertical = [&] {
            const int n = kept.m_pointCount;
            return n >= 2 && Vertical(kept.Point(n - 2), kept.Point(n - 1));
        };
        auto keptHorizontal = [&] {
            const int n = kept.m_pointCount;
            return n >= 2 && !keptVertical() && Horizontal(kept.Point(n - 2), kept.Point(n - 1));
        };
        if (keptVertical() && otherVertical)
            kept.AppendPoint({otherLast.x, LastPoint(kept).y}, &view);
        // The corner lies on the other line's last segment or its extension. A kept end at
        // (50,-20) and a horizontal other end at (57,-25) give (50,-25), from which the other line
        // goes on at the same height.
        if (keptVertical() && otherHorizontal)
            kept.AppendPoint({LastPoint(kept).x, otherLast.y}, &view);
        if (keptHorizontal() && otherVertical)
            kept.AppendPoint({otherLast.x, LastPoint(kept).y}, &view);
        if (keptHorizontal() && otherHorizontal)
            kept.AppendPoint({LastPoint(kept).x, otherLast.y}, &view);
    }
    // Starts at m - 2 because the other line's last point either equals the kept end or is
    // replaced by the corner. Junction marks move to the new indices along with their points.
    for (int k = m - 2; k >= 0; --k) {
        kept.AppendPoint(other.Point(k), &view);
        if (other.IsJunction(k))
            kept.SetJunction(kept.m_pointCount - 1, true);
    }
}

// Merges two lines whose free ends meet into the one with the smaller number.
void Merge(DiagramEditor& view, CQvLine& a, CQvLine& b)
{
    // Either argument may be the one that goes, so a caller must not use its own line afterwards
    // without checking that it still exists.
    CQvLine& kept = a.m_lineNumber <= b.m_lineNumber ? a : b;
    CQvLine& dropped = &kept == &a ? b : a;
    AppendMerged(kept, dropped, view);
    // The kept line takes over the side the dropped one had attached.
    if (kept.m_toBlock == 0 && dropped.m_toBlock != 0) {
        kept.m_toBlock = dropped.m_toBlock;
        kept.m_toPin = dropped.m_toPin;
    }
    if (kept.m_fromBlock == 0 && dropped.m_fromBlock != 0) {
        kept.m_fromBlock = dropped.m_fromBlock;
        kept.m_fromPin = dropped.m_fromPin;
    }
    // Input slots refer to lines by number, so those that named the dropped line are redirected.
    // This must come before DeleteLine, as the dropped line's number is still read here.
    for (const auto& obj : view.Document().Objects())
        if (!obj->IsLine())
            for (int& slot : obj->m_inputLines)
                if (slot == dropped.m_lineNumber)
                    slot = kept.m_lineNumber;
    view.DeleteLine(&dropped);
}

} // namespace

CPoint InputPinBase(const CQvObj& block, int i)
{
    // This is the point used for the distance test only. The callers here then put the line end on
    // InputAttachPoint, which may be a different place at orientation 0.
    return block.m_orientation == 0 ? InputDrawPoint(block, i) : InputAttachPoint(block, i);
}

CPoint OutputPinBase(const CQvObj& block, int j) { return OutputAttachPoint(block, j); }

// The axes are tested separately: offsets of 9 and 9 still match, while 10 and 0 do not.
bool Within9(CPoint a, CPoint b) { return std::abs(a.x - b.x) <= 9 && std::abs(a.y - b.y) <= 9; }

std::vector<CQvLine*> LinesAt(const CDovoDoc& doc, const CQvObj& block)
{
    std::vector<CQvLine*> lines;
    // 0 marks a free line end, so a block numbered 0 would otherwise collect the loose lines of
    // the document.
    if (block.IsLine() || block.rectCount == 0)
        return lines;
    for (const auto& obj : doc.Objects())
        if (CQvLine* l = AsLine(obj.get()); l && (l->m_toBlock == block.rectCount || l->m_fromBlock == block.rectCount))
            lines.push_back(l);
    return lines;
}

// Points are stored in drawing order. A line begun at an input therefore has its input end at
// index 0 and its output end last.
int DestinationEnd(const CQvLine& line) { return line.m_startsAtOutput == 1 ? line.m_pointCount - 1 : 0; }
int SourceEnd(const CQvLine& line) { return line.m_startsAtOutput == 1 ? 0 : line.m_pointCount - 1; }

void MoveEndOnto(CQvLine& line, bool lastEnd, CPoint target, DiagramEditor* view)
{
    if (line.m_pointCount == 0)
        return;
    // Doubling the end leaves the far point of a two-point line in place. The copy shares both
    // coordinates with the end, so the Vertical branch applies: (0,0) to (50,0) moved onto (55,-3)
    // becomes (0,0), (55,0), (55,-3).
    if (line.m_pointCount == 2)
        line.InsertPoint(line.Point(lastEnd ? 1 : 0), lastEnd ? 1 : 0, view);
    const int end = lastEnd ? line.m_pointCount - 1 : 0;
    // For a single point this index is out of range, hence the count check before it is used.
    const int next = lastEnd ? end - 1 : 1;
    line.m_freeDrag = 1;
    if (line.m_pointCount > 1) {
        const CPoint e = line.Point(end), nb = line.Point(next);
        if (Vertical(e, nb))
            line.MoveHandleTo(next + 1, {target.x, nb.y}, view);
        else if (Horizontal(e, nb))
            line.MoveHandleTo(next + 1, {nb.x, target.y}, view);
    }
    line.MoveHandleTo(end + 1, target, view);
    line.m_freeDrag = 0;
}

void TidyLines(const std::vector<CQvLine*>& lines)
{
    for (CQvLine* l : lines)
        l->RemoveCollinearPoints();
}

// The last point is the one being joined, and the side already attached decides whether inputs or
// outputs are searched. A result of true does not mean that the line still exists: it may have
// been merged into a line with a smaller number, which leaves the caller's reference dangling.
bool FinishLine(DiagramEditor& view, CQvLine& line, int flags)
{
    CDovoDoc& doc = view.Document();
    const int page = view.CurrentPage();
    line.RemoveCollinearPoints(2);
    if (line.m_pointCount == 0)
        return true;

    // A snapshot: merging deletes a line from the document.
    std::vector<CQvObj*> objects;
    for (const auto& obj : doc.Objects())
        objects.push_back(obj.get());

    if (line.m_fromBlock != 0) {
        // Drawn from an output towards an input.
        for (CQvObj* obj : objects) {
            if (obj == &line || obj->m_page != page)
                continue;
            if (CQvLine* other = AsLine(obj)) {
                if (other->m_fromBlock == 0 && other->m_pointCount > 0 &&
                    Within9(LastPoint(*other), LastPoint(line)) && other->m_signalKind == line.m_signalKind) {
                    Merge(view, line, *other);
                    // The loop has to end here, because one of the two lines is deleted by now and
                    // may be the one being finished.
                    break;
                }
                continue;
            }
            for (int i = 1; i <= obj->m_inputCount; ++i) {
                // An input holds one line, so a taken one is passed over. Outputs have no such
                // slot, and the search further down lets several lines leave the same output.
                if (obj->m_inputLines[static_cast<std::size_t>(i - 1)] != 0)
                    continue;
                if (!Within9(InputPinBase(*obj, i), LastPoint(line)) || InputKind(*obj, i) != line.m_signalKind)
                    continue;
                AttachLastPoint(line, InputAttachPoint(*obj, i), view);
                line.m_toBlock = obj->rectCount;
                line.m_toPin = i;
                // The slot and the line's m_toBlock and m_toPin describe the same link and must be
                // set together.
                obj->m_inputLines[static_cast<std::size_t>(i - 1)] = line.m_lineNumber;
                break;
            }
        }
    } else if (line.m_toBlock != 0) {
        // Drawn from an input towards an output.
        for (CQvObj* obj : objects) {
            if (obj == &line || obj->m_page != page)
                continue;
            if (CQvLine* other = AsLine(obj)) {
                if (other->m_toBlock == 0 && other->m_pointCount > 0 &&
                    Within9(LastPoint(*other), LastPoint(line)) && other->m_signalKind == line.m_signalKind) {
                    Merge(view, line, *other);
                    break;
                }
                continue;
            }
            for (int j = 1; j <= obj->m_outputCount; ++j) {
                if (!Within9(OutputPinBase(*obj, j), LastPoint(line)) || OutputKind(*obj, j) != line.m_signalKind)
                    continue;
                AttachLastPoint(line, OutputAttachPoint(*obj, j), view);
                line.m_fromBlock = obj->rectCount;
                line.m_fromPin = j;
                break;
            }
        }
    }

    // The line may have been merged away into another.
    const bool stillThere = std::any_of(doc.Objects().begin(), doc.Objects().end(),
                                        [&](const auto& p) { return p.get() == &line; });
    if (!stillThere)
        return true;
    // Attaching or merging may have put points on a straight run, so the line is tidied a second
    // time.
    line.RemoveCollinearPoints(2);

    // The line goes, and the input it feeds is free again.
    const auto removeLine = [&] {
        // A line drawn from an input already occupies that input's slot. If its number stayed
        // there, the pin would look taken to later searches, so the slot is cleared while the line
        // can still be read.
        if (line.m_toBlock != 0)
            for (const auto& obj : doc.Objects())
                if (!obj->IsLine() && obj->rectCount == line.m_toBlock)
                    for (int& slot : obj->m_inputLines)
                        if (slot == line.m_lineNumber)
                            slot = 0;
        view.DeleteLine(&line);
        g_currentShape = 0;
        return false;
    };
    // The far end is the one opposite the pin where drawing began.
    const bool farEndFree = line.m_startsAtOutput == 1 ? line.m_toBlock == 0 : line.m_fromBlock == 0;
    if (farEndFree) {
        // Drops at most two short end segments. With flags 0, the points (0,0), (40,0), (40,-6),
        // (44,-6) lose the last point, then (40,-6), and the line ends at (40,0).
        for (int pass = 0; pass < 2 && line.m_pointCount >= 2; ++pass) {
            const int n = line.m_pointCount;
            const CPoint a = line.Point(n - 2), b = line.Point(n - 1);
            if (!(std::abs(a.x - b.x) < 10 && std::abs(a.y - b.y) < 10))
                break;
            // Instead of being trimmed, the whole line goes when a right-button finish leaves a
            // short stub directly after a junction, or when a plain release leaves just one short
            // segment.
            if ((flags == 2 && line.IsJunction(n - 2)) || (flags == 0 && n == 2))
                return removeLine();
            // The last point goes.
            line.Invalidate(&view);
            // The mark is cleared before the count shrinks, since its place in the array remains
            // beyond the new end.
            line.m_junctions[static_cast<std::size_t>(n - 1)] = 0;
            line.m_pointCount = n - 1;
            line.RecalcBounds(&view);
        }
        // A release with Shift, Ctrl or another button held trims a short stub down to a single
        // point: a line that shows nothing, cannot be clicked and would hold its pin.
        if (line.m_pointCount < 2)
            return removeLine();
    }
    doc.SetChanged(1);
    return true;
}

void ReattachFreeEnds(DiagramEditor& view, CQvObj& block)
{
    CDovoDoc& doc = view.Document();
    const int page = view.CurrentPage();
    for (int i = 1; i <= block.m_inputCount; ++i) {
        // Inputs that already have a line keep it, and a free one takes the first line that fits.
        if (block.m_inputLines[static_cast<std::size_t>(i - 1)] != 0)
            continue;
        for (const auto& obj : doc.Objects()) {
            CQvLine* l = AsLine(obj.get());
            if (!l || l->m_page != page || l->m_toBlock != 0 || l->m_signalKind != InputKind(block, i))
                continue;
            if (l->m_pointCount == 0)
                return;
            // The count was checked first because an empty line would give the index -1 here.
            const int end = DestinationEnd(*l);
            if (!Within9(l->Point(end), InputPinBase(block, i)))
                continue;
            block.m_inputLines[static_cast<std::size_t>(i - 1)] = l->m_lineNumber;
            l->m_toBlock = block.rectCount;
            l->m_toPin = i;
            MoveEndOnto(*l, end != 0, InputAttachPoint(block, i), &view);
            break;
        }
    }
    for (int j = 1; j <= block.m_outputCount; ++j) {
        for (const auto& obj : doc.Objects()) {
            CQvLine* l = AsLine(obj.get());
            if (!l || l->m_page != page || l->m_fromBlock != 0 || l->m_signalKind != OutputKind(block, j))
                continue;
            if (l->m_pointCount == 0)
                return;
            const int end = SourceEnd(*l);
            if (!Within9(l->Point(end), OutputPinBase(block, j)))
                continue;
            l->m_fromBlock = block.rectCount;
            l->m_fromPin = j;
            // There is no break after this, so one output picks up all matching loose lines. A
            // line attached here has m_fromBlock set and is skipped for the next pins.
            MoveEndOnto(*l, end != 0, OutputAttachPoint(block, j), &view);
        }
    }
}

} // namespace dcs::diagram
