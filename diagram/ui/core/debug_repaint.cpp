// The areas of the debug tick.
#include "diagram/ui/core/debug_repaint.h"

#include "diagram/model/dovo_doc.h"

namespace dcs::diagram {

namespace {

// Works out the window rectangles that a debug tick repaints: DebugTickAreas picks the objects,
// and DebugRepaintRect widens each one's rectangle according to the zoom.
int Trunc(double v) { return static_cast<int>(v); }

} // namespace

DeviceRect DebugRepaintRect(const DiagramEditor& view, const CQvObj& obj)
{
    DeviceRect r = view.DocToClient(obj.m_rect);
    const double z = view.m_zoom;
    const int n = obj.m_partnerRef[0];
    r.left -= Trunc(4 * z);
    r.top -= Trunc(20 * z);
    // The two parts are cut separately: n = 1 and z = 1.125 give 32 + 22 = 54, where cutting the
    // sum once would give 55.
    r.right += Trunc((24 * n + 5) * z) + Trunc(20 * z);
    r.bottom += Trunc(30 * z);
    const int grow = Trunc(z);
    return {r.left - grow, r.top - grow, r.right + grow, r.bottom + grow};
}

std::vector<DeviceRect> DebugTickAreas(const DiagramEditor& view, const std::vector<CQvObj*>& fedConnectors)
{
    std::vector<DeviceRect> areas;
    for (const auto& obj : view.Document().Objects())
        if (obj && obj->m_page == view.m_currentPage && obj->m_executionClass != 3)
            areas.push_back(DebugRepaintRect(view, *obj));
    // Connectors are added without a page test or a search for duplicates, so one already taken by
    // the loop above appears twice.
    for (const CQvObj* c : fedConnectors)
        if (c)
            areas.push_back(DebugRepaintRect(view, *c));
    return areas;
}

} // namespace dcs::diagram
