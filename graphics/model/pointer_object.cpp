// CPointer: record, triangle, flips, copy and the pointer dialog's preset and write-back.
#include "graphics/model/pointer_object.h"

#include "graphics/model/picture_geometry.h"
#include "graphics/model/property_dialogs.h"
#include "graphics/model/record_io.h"
#include "graphics/model/value_checks.h"

namespace dcs::graphics {

// Implements the pointer object: its record, its triangle, flipping, drawing and editing. The
// direction selects the triangle's corners, and it also supplies the travel axis when a loaded
// record has none. Editing runs through the dialog data: PresetPointerDialog fills it, the dialog
// runs, and ApplyPointerDialog writes it back only after acceptance.
DCS_IMPLEMENT_SERIAL(CPointer, &CDraw::classCRuntime, 1)

CPointer::CPointer() : RectShape(30, false) {}

CPointer::CPointer(const CRect& rect, Color colour_) : RectShape(30, false), colour(colour_)
{
    shapeRect = rect;
    position = rect;
    station = 1;
}

void CPointer::Serialize(CArchive& ar)
{
    CDraw::Serialize(ar);
    ExchangeRect(ar, shapeRect);
    // The marker tells the two record forms apart, so axisStored must be settled here before the
    // end of the record is reached.
    ExchangeMarkedInt(ar, direction, kPointerAxisMarker, axisStored);
    ar.Exchange(travel);
    ExchangeColour(ar, colour);
    ar.ExchangeAll(maxValue, minValue, reserved);
    // The axis comes last and only in the newer form. An older record derives it on loading, while
    // storing one leaves the member untouched.
    if (axisStored)
        ar.Exchange(travelAxis);
    else if (ar.IsLoading())
        travelAxis = TravelAxisOfDirection(direction);
}

// The two numberings differ for Down and Left: direction 1 is axis 2 and direction 2 is axis 1, so
// a plain copy would swap them.
int TravelAxisOfDirection(int direction)
{
    switch (direction) {
    case pointer_direction::Right: return pointer_axis::Right;
    case pointer_direction::Down: return pointer_axis::Down;
    case pointer_direction::Left: return pointer_axis::Left;
    case pointer_direction::Up: return pointer_axis::Up;
    default: return -1;
    }
}

std::array<CPoint, 3> PointerTriangle(const CRect& r, int direction)
{
    // The differences are taken in 64 bits, since stored edges may lie far apart. For a rectangle
    // from (0, 0) to (10, 20), direction Right gives (0, 0), (0, 20) and the tip (10, 10).
    const int midX = ClampCoordinate(std::int64_t{r.left} + (std::int64_t{r.right} - r.left) / 2);
    const int midY = ClampCoordinate(std::int64_t{r.top} + (std::int64_t{r.bottom} - r.top) / 2);
    switch (direction) {
    case pointer_direction::Down: return {CPoint{r.left, r.top}, CPoint{r.right, r.top}, CPoint{midX, r.bottom}};
    case pointer_direction::Left: return {CPoint{r.right, r.top}, CPoint{r.right, r.bottom}, CPoint{r.left, midY}};
    case pointer_direction::Up: return {CPoint{r.left, r.bottom}, CPoint{r.right, r.bottom}, CPoint{midX, r.top}};
    default: return {CPoint{r.left, r.top}, CPoint{r.left, r.bottom}, CPoint{r.right, midY}};
    }
}

int FlippedPointerDirection(int direction, int kind)
{
    // Rows are flip kinds and columns are old directions. Kinds 0 and 1 are opposite quarter
    // turns: kind 0 takes Right to Up, kind 1 takes Up back to Right. Kind 2 swaps Up and Down,
    // kind 3 swaps Left and Right.
    static constexpr int kTable[4][4] = {{3, 0, 1, 2}, {1, 2, 3, 0}, {0, 3, 2, 1}, {2, 1, 0, 3}};
    if (kind < 0 || kind > 3 || direction < 0 || direction > 3)
        return direction;
    return kTable[kind][direction];
}

void CPointer::Flip(int kind)
{
    TurnRect();
    direction = FlippedPointerDirection(direction, kind);
}

void CPointer::Draw(DrawContext& dc)
{
    const auto t = PointerTriangle(shapeRect, direction);
    dc.Save();
    dc.SetPen(LogPen{PS_SOLID, {1, 1}, colour});
    dc.SetBrush(LogBrush{BS_SOLID, colour, 0});
    dc.Polygon({t.begin(), t.end()});
    dc.Restore();
    // The handles are drawn after Restore, so the pointer's own pen and brush do not affect them.
    if (selected == 1)
        InvertHandles(dc);
}

void PresetPointerDialog(const CPointer& o, PointerDialogData& d)
{
    d.pointName = o.pointName;
    d.maxValue = o.maxValue;
    d.minValue = o.minValue;
    d.travel = o.travel;
    d.direction = o.direction;
    d.browse.station = o.station;
    d.browse.number = o.pointNumber;
    d.browse.kind = o.pointKind;
    d.browse.tag = o.pointName;
}

std::string CheckPointerDialog(const PointerDialogData& d)
{
    // The shared check works on text, so the number is converted first.
    return CheckIntegerInRange(std::to_string(d.travel), 0, kLargestPointerTravel).message;
}

// The point is taken whole from the browse data, its name from the tag; d.pointName is not read.
// The travel is not checked here.
void ApplyPointerDialog(const PointerDialogData& d, CPointer& o)
{
    o.station = d.browse.station;
    o.pointNumber = d.browse.number;
    o.pointKind = d.browse.kind;
    o.pointName = d.browse.tag;
    o.direction = d.direction;
    o.maxValue = d.maxValue;
    o.minValue = d.minValue;
    o.travel = d.travel;
}

bool CPointer::EditProperties(PropertyDialogs& dialogs)
{
    PresetPointerDialog(*this, dialog);
    // A cancelled dialog leaves the bound point and scale as they were, though the dialog member
    // keeps what was entered in it.
    if (!dialogs.RunPointerDialog(dialog))
        return false;
    ApplyPointerDialog(dialog, *this);
    return true;
}

void CPointer::CopyFrom(const CDraw& other)
{
    CDraw::CopyFrom(other);
    // A source of another class has no such background, so the present one stays.
    if (const auto* o = dynamic_cast<const CPointer*>(&other))
        background = o->background;
}

} // namespace dcs::graphics
