// CDraw: the common header, the default bodies of the virtual operations, copying through the
// record and the point name look-up.
#include "graphics/model/draw_object.h"

#include "graphics/model/graphic_classes.h"
#include "graphics/model/picture_geometry.h"
#include "graphics/model/record_io.h"

#include <cmath>

namespace dcs::graphics {

// Gives every picture object its fallback behaviour: the common header of the record, neutral
// handle, drag and draw operations, and the alarm test. Copying runs through the same Serialize as
// saving: Clone has the runtime class create an object, and CopyFrom writes the source's record,
// reads it into the new object and then carries over unstored fields. For moves, StartMove stores
// the grabbed rectangle in dragOrigin and dragSize, and DraggedRect builds it again from them.
// Corner numbers run clockwise from 1 at the top left.
DCS_IMPLEMENT_SERIAL(CDraw, nullptr, 1)

CDraw::CDraw() = default;

// Loading and storing share this one sequence, so its order is the record layout. Reordering,
// adding or dropping a field makes existing records load into the wrong members.
void CDraw::Serialize(CArchive& ar)
{
    ar.ExchangeAll(reserved1, selected, reserved2, index, typeCode, caption2, caption);
    ExchangeFloat(ar, highLimit);
    ExchangeFloat(ar, lowLimit);
    ExchangeRect(ar, position);
    ExchangeFloat(ar, value);
    ar.ExchangeAll(blink, reserved3, station, pointNumber, pointKind, pointName);
    ExchangeColour(ar, backColour);
}

void CDraw::OffsetForPaste() {}
int CDraw::GetHandleCount() { return 4; }
CPoint CDraw::GetHandle(int) { return {10, 10}; }
CRect CDraw::GetHandleRect(int) { return {0, 0, 10, 10}; }
int CDraw::GetHandleCursor(int n) { return CornerCursor(n); }
int CDraw::HitTestHandle(int, int) { return 0; }
void CDraw::MoveHandleTo(int, int, int) {}
bool CDraw::HitTest(int, int) { return false; }
void CDraw::Flip(int) {}
void CDraw::MoveTo(int, int) {}
CRect CDraw::BeginMove(int, int) { return {0, 0, 10, 10}; }
void CDraw::DrawHandleDrag(DrawContext&, int, int, int) {}
void CDraw::DrawTracker(DrawContext&, const CRect&) {}
void CDraw::MoveBy(int, int) {}

void CDraw::CheckAlarm()
{
    // NaN fails both comparisons, so it needs its own test to count as an alarm. The limits
    // themselves are normal: with 0 and 100, a value of 100 gives state 0 and 100.5 gives 1.
    state = (std::isnan(value) || value < lowLimit || value > highLimit) ? 1 : 0;
}

bool CDraw::EditProperties(PropertyDialogs&) { return false; }
void CDraw::Draw(DrawContext&) {}
void CDraw::UpdateFromRect() {}

void CDraw::CopyFrom(const CDraw& other)
{
    if (other.GetRuntimeClass() != GetRuntimeClass() || &other == this)
        return;
    // The record as a save writes it, read back as a load reads it: whatever the record holds is
    // the copy's, so that a pasted object is the same object at another place.
    CArchive out;
    const_cast<CDraw&>(other).Serialize(out); // storing only reads the object
    const Bytes record = out.takeBuffer();
    try {
        CArchive in(ByteView(record), &graphicClassRegistry(), "copy");
        // The call is virtual, so the derived class's whole record is read, not just the common
        // header.
        Serialize(in);
    } catch (const ArchiveError& e) {
        throw PasteRefused(e.what());
    }
    // These members are not in the common header. A new unstored member of CDraw has to be added
    // here or copies lose it.
    view = other.view;
    state = other.state;
    secondPointName = other.secondPointName;
    secondStation = other.secondStation;
    dragSize = other.dragSize;
    dragOrigin = other.dragOrigin;
    grabOffset = other.grabOffset;
}

std::unique_ptr<CDraw> CDraw::Clone() const
{
    const CRuntimeClass* cls = GetRuntimeClass();
    if (!cls->m_pfnCreateObject)
        throw PasteRefused(std::string("class ") + cls->m_lpszClassName + " cannot be created");
    CObject* made = cls->m_pfnCreateObject();
    auto* object = dynamic_cast<CDraw*>(made);
    if (!object) {
        delete made;
        throw PasteRefused(std::string("class ") + cls->m_lpszClassName + " is no picture object");
    }
    // Ownership is taken before CopyFrom, so a PasteRefused thrown there frees the half-filled
    // object.
    std::unique_ptr<CDraw> copy(object);
    copy->CopyFrom(*this);
    return copy;
}

// Kind and number are floats because callers pass highLimit and lowLimit, which hold a second
// point for some links: 5.0 and 12.0 search the DO list for number 12.
void CDraw::LookUpPointName(float kind, float number, const PointDatabase& db)
{
    const int k = TruncCoordinate(kind);
    const int n = TruncCoordinate(number);
    auto take = [this, n](const auto& list) {
        if (auto* p = findPoint(list, n)) {
            secondPointName = p->m_tag;
            secondStation = p->m_station;
        }
    };
    switch (k) {
    case 4: take(db.listDataDI); break;
    case 5: take(db.listDataDO); break;
    case 7: take(db.listDataDM); break;
    default: break;
    }
}

void CDraw::StartMove(const CRect& r, int x, int y)
{
    // A rectangle (20, 30, 60, 50) grabbed at (25, 40) gives origin (20, 30), size (40, 20) and
    // grab offset (5, 10).
    dragOrigin = TopLeft(r);
    dragSize = {RectWidth(r), RectHeight(r)};
    grabOffset = {x - dragOrigin.x, y - dragOrigin.y};
}

CRect CDraw::DraggedRect() const
{
    return NormalizeRect({dragOrigin.x, dragOrigin.y, dragOrigin.x + dragSize.x, dragOrigin.y + dragSize.y});
}

void CDraw::InvertHandles(DrawContext& dc)
{
    // Handles count from 1, so the loop includes `count`. Inverting is its own undo: a second call
    // with unchanged handles removes the marks.
    int count = GetHandleCount();
    for (int n = 1; n <= count; ++n)
        dc.InvertRect(GetHandleRect(n));
}

LogPen CDraw::DottedPen() { return LogPen{PS_DOT, {1, 1}, 0}; }

void CDraw::DrawDottedRect(DrawContext& dc, const CRect& r)
{
    // Save and Restore bracket the pen and brush changes so that the caller's drawing state
    // survives.
    dc.Save();
    dc.SetPen(DottedPen());
    dc.SetNullBrush();
    dc.Rectangle(r);
    dc.Restore();
}

CPoint CornerOf(const CRect& r, int n)
{
    switch (n) {
    case 1: return {r.left, r.top};
    case 2: return {r.right, r.top};
    case 3: return {r.right, r.bottom};
    case 4: return {r.left, r.bottom};
    default: return {n, n};
    }
}

void PutCorner(CRect& r, int n, int x, int y)
{
    switch (n) {
    case 1: r.left = x; r.top = y; break;
    case 2: r.right = x; r.top = y; break;
    case 3: r.right = x; r.bottom = y; break;
    case 4: r.left = x; r.bottom = y; break;
    default: break;
    }
}

CRect CornerHandleSquare(CPoint p, int n)
{
    switch (n) {
    case 1: return {p.x - 5, p.y - 5, p.x, p.y};
    case 2: return {p.x, p.y - 5, p.x + 5, p.y};
    case 3: return {p.x, p.y, p.x + 5, p.y + 5};
    case 4: return {p.x - 5, p.y, p.x, p.y + 5};
    default: return {p.x, p.y, p.x, p.y};
    }
}

int CornerCursor(int n) { return (n == 2 || n == 4) ? kCursorSizeNESW : kCursorSizeNWSE; }

} // namespace dcs::graphics
