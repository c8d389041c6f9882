// The station's hot spot.
#include "station/objects/hot_spot.h"

namespace dcs::station {

// Stores a click area with both later markers set, and on drawing only selects a pen and a null
// brush between Save and Restore.
DCS_IMPLEMENT_SERIAL(CHot, &graphics::CHot::classCRuntime, 1)

void CHot::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        later.has20050714 = later.has20050622 = true;
    graphics::CHot::Serialize(ar);
}

void CHot::Draw(DrawContext& dc)
{
    dc.Save();
    dc.SetPen(LogPen{PS_SOLID, {1, 1}, frameColour});
    dc.SetNullBrush();
    dc.Restore();
}

} // namespace dcs::station
