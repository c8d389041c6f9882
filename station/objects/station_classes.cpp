// The station's class set.
#include "station/objects/station_classes.h"

#include "graphics/model/graphic_classes.h"
#include "station/objects/alarm_list.h"
#include "station/objects/cond_pop.h"
#include "station/objects/group.h"
#include "station/objects/hot_spot.h"
#include "station/objects/qv_button.h"
#include "station/objects/rt_curve.h"
#include "station/objects/trend_curve.h"
#include "station/objects/xy_curve.h"
#include "station/objects/sol_ellipse.h"
#include "station/objects/sol_polygon.h"
#include "station/objects/sol_round_rect.h"
#include "station/objects/sol_sector.h"
#include "station/objects/solid_rect.h"

#include <array>

namespace dcs::station {

std::span<const CRuntimeClass* const> StationClasses()
{
    static const std::array classes{
        DCS_RUNTIME_CLASS(CDraw),         DCS_RUNTIME_CLASS(CSolidRect), DCS_RUNTIME_CLASS(CSolEllipse),
        DCS_RUNTIME_CLASS(CSolPolygon),   DCS_RUNTIME_CLASS(CSolRoundRect), DCS_RUNTIME_CLASS(CSolSector),
        DCS_RUNTIME_CLASS(CGroup),
        DCS_RUNTIME_CLASS(CAlarm),        DCS_RUNTIME_CLASS(CHot),       DCS_RUNTIME_CLASS(CQVButton),
        DCS_RUNTIME_CLASS(CCondPopDlg),   DCS_RUNTIME_CLASS(CNewRtCurve), DCS_RUNTIME_CLASS(CRtCurve),
        DCS_RUNTIME_CLASS(CXYCurve),
    };
    return classes;
}

void RegisterStationClasses(ClassRegistry& registry)
{
    for (const CRuntimeClass* cls : StationClasses())
        registry.add(cls);
}

const ClassRegistry& StationClassRegistry()
{
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        graphics::registerGraphicClasses(r);
        RegisterStationClasses(r);
        return r;
    }();
    return registry;
}

} // namespace dcs::station
