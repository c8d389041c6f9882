// The station's class set.
#include "station/objects/station_classes.h"

#include "graphics/model/graphic_classes.h"
#include "station/objects/alarm_list.h"
#include "station/objects/bar.h"
#include "station/objects/clock.h"
#include "station/objects/cond_pop.h"
#include "station/objects/data.h"
#include "station/objects/fold_line.h"
#include "station/objects/group.h"
#include "station/objects/hot_spot.h"
#include "station/objects/line.h"
#include "station/objects/my_bitmap.h"
#include "station/objects/pointer.h"
#include "station/objects/qv_button.h"
#include "station/objects/rt_curve.h"
#include "station/objects/severn_num_pipe.h"
#include "station/objects/trend_curve.h"
#include "station/objects/xy_curve.h"
#include "station/objects/sol_ellipse.h"
#include "station/objects/sol_polygon.h"
#include "station/objects/sol_round_rect.h"
#include "station/objects/sol_sector.h"
#include "station/objects/solid_rect.h"
#include "station/objects/switch.h"
#include "station/objects/text.h"

#include <array>

namespace dcs::station {

// The span views a function-local static array, so it stays valid for the rest of the program and
// callers need not copy it.
std::span<const CRuntimeClass* const> StationClasses()
{
    // The unqualified names are looked up from inside dcs::station, so they mean the station's
    // classes and not the drawing model's namesakes. A new station class must be listed here, or
    // the registry will not create it when a picture is read.
    static const std::array classes{
        DCS_RUNTIME_CLASS(CDraw),         DCS_RUNTIME_CLASS(CSolidRect), DCS_RUNTIME_CLASS(CSolEllipse),
        DCS_RUNTIME_CLASS(CSolPolygon),   DCS_RUNTIME_CLASS(CSolRoundRect), DCS_RUNTIME_CLASS(CSolSector),
        DCS_RUNTIME_CLASS(CGroup),
        // value displays, texts and lines
        DCS_RUNTIME_CLASS(CData), DCS_RUNTIME_CLASS(CSevernNumPipe), DCS_RUNTIME_CLASS(CText),
        DCS_RUNTIME_CLASS(CLine), DCS_RUNTIME_CLASS(CFoldLine), DCS_RUNTIME_CLASS(CClock), DCS_RUNTIME_CLASS(CBar),
        DCS_RUNTIME_CLASS(CPointer), DCS_RUNTIME_CLASS(CSwitch), DCS_RUNTIME_CLASS(CMyBitmap),
        // the alarm list, clickable objects and curves
        DCS_RUNTIME_CLASS(CAlarm),        DCS_RUNTIME_CLASS(CHot),       DCS_RUNTIME_CLASS(CQVButton),
        DCS_RUNTIME_CLASS(CCondPopDlg),   DCS_RUNTIME_CLASS(CNewRtCurve), DCS_RUNTIME_CLASS(CRtCurve),
        DCS_RUNTIME_CLASS(CXYCurve),
    };
    return classes;
}

// Adding replaces an entry of the same name, so the registry must already hold the drawing model's
// classes when this is called.
void RegisterStationClasses(ClassRegistry& registry)
{
    for (const CRuntimeClass* cls : StationClasses())
        registry.add(cls);
}

const ClassRegistry& StationClassRegistry()
{
    // The registry is built on the first call and shared afterwards. Initialisation of a local
    // static runs once even when several threads call together, and the const result cannot be
    // added to later.
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        // The model's classes go in first so that the station's replace them. In the reverse order
        // the model's would win, and objects read from a picture would lack the StationObject
        // side.
        graphics::registerGraphicClasses(r);
        RegisterStationClasses(r);
        return r;
    }();
    return registry;
}

} // namespace dcs::station
