// CTank: record and handle drawing.
#include "graphics/model/tank_object.h"

#include "graphics/model/record_io.h"

namespace dcs::graphics {

// Stores a rectangle and one int after the common CDraw fields, and draws the handle squares while
// the object is selected.
DCS_IMPLEMENT_SERIAL(CTank, &CDraw::classCRuntime, 1)

CTank::CTank() : RectShape(0, false)
{
    shapeRect = {10, 10, 110, 110};
    reserved1 = 0;
}

void CTank::Serialize(CArchive& ar)
{
    CDraw::Serialize(ar);
    ExchangeRect(ar, shapeRect);
    ar.Exchange(reservedInt);
}

void CTank::Draw(DrawContext& dc)
{
    if (selected != 1)
        return;
    dc.Save();
    dc.SetPen(LogPen{PS_SOLID, {1, 1}, 0});
    dc.SetBrush(LogBrush{BS_SOLID, 0, 0});
    // Handle numbers start at 1, so the count itself is included.
    for (int n = 1; n <= GetHandleCount(); ++n)
        dc.Rectangle(GetHandleRect(n));
    dc.Restore();
}

} // namespace dcs::graphics
