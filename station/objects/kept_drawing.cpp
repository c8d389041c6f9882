// What a drawing that a tick makes again left on the canvas.
#include "station/objects/kept_drawing.h"

namespace dcs::station {

void KeptDrawing::Keep(const DrawContext& dc, const CRect& area, std::uint64_t look)
{
    const StationCanvas::Session* session = StationCanvas::Session::Of(dc);
    if (!session) {
        m_kept.reset();
        return;
    }
    m_area = area;
    m_look = look;
    m_kept = session->PrintUnder(area);
}

bool KeptDrawing::Stands(const DrawContext& dc, std::uint64_t look) const
{
    const StationCanvas::Session* session = StationCanvas::Session::Of(dc);
    return m_kept && session && m_look == look && session->PrintUnder(m_area) == *m_kept;
}

} // namespace dcs::station
