// PelmonB's class set.
#include "station/pelmonb/objects/pelmon_classes.h"

#include "graphics/model/graphic_classes.h"
#include "station/objects/station_object.h"
#include "station/pelmonb/objects/bar.h"
#include "station/pelmonb/objects/clock.h"
#include "station/pelmonb/objects/data.h"
#include "station/pelmonb/objects/fold_line.h"
#include "station/pelmonb/objects/group.h"
#include "station/pelmonb/objects/line.h"
#include "station/pelmonb/objects/my_bitmap.h"
#include "station/pelmonb/objects/outline_shapes.h"
#include "station/pelmonb/objects/pointer.h"
#include "station/pelmonb/objects/alarm_list.h"
#include "station/pelmonb/objects/cond_pop.h"
#include "station/pelmonb/objects/hot_spot.h"
#include "station/pelmonb/objects/qv_button.h"
#include "station/pelmonb/objects/sol_ellipse.h"
#include "station/pelmonb/objects/sol_polygon.h"
#include "station/pelmonb/objects/sol_round_rect.h"
#include "station/pelmonb/objects/sol_sector.h"
#include "station/pelmonb/objects/solid_rect.h"
#include "station/pelmonb/objects/switch.h"
#include "station/pelmonb/objects/text.h"
#include "station/pelmonb/objects/trend_curve.h"
#include "station/pelmonb/objects/xy_curve.h"

#include <array>

namespace dcs::station::pelmonb {

// Lists the classes PelmonB's pictures are built from and, in PelmonClassRegistry, joins them with
// the drawing model's own into the registry that loading a picture uses. The array is static
// because the returned span only points into it and must outlive the call. Its size follows from
// the entries, so a new PelmonB class needs just its header and a line here to reach the registry.
std::span<const CRuntimeClass* const> PelmonClasses()
{
    static const std::array classes{
        DCS_RUNTIME_CLASS(station::CDraw), DCS_RUNTIME_CLASS(CSolidRect),    DCS_RUNTIME_CLASS(CSolEllipse),
        DCS_RUNTIME_CLASS(CSolPolygon),    DCS_RUNTIME_CLASS(CSolRoundRect), DCS_RUNTIME_CLASS(CSolSector),
        DCS_RUNTIME_CLASS(CLine),          DCS_RUNTIME_CLASS(CFoldLine),     DCS_RUNTIME_CLASS(CGroup),
        DCS_RUNTIME_CLASS(CText),          DCS_RUNTIME_CLASS(CMyBitmap),
        // Outline shapes.
        DCS_RUNTIME_CLASS(CHollowRect), DCS_RUNTIME_CLASS(CHolRoundRect), DCS_RUNTIME_CLASS(CHolEllipse),
        DCS_RUNTIME_CLASS(CHolSector), DCS_RUNTIME_CLASS(CHolPolygon),
        // Value displays.
        DCS_RUNTIME_CLASS(CData), DCS_RUNTIME_CLASS(CBar), DCS_RUNTIME_CLASS(CPointer), DCS_RUNTIME_CLASS(CClock),
        DCS_RUNTIME_CLASS(CSwitch),
        // Clickables, the alarm list and the curves.
        DCS_RUNTIME_CLASS(CHot), DCS_RUNTIME_CLASS(CQVButton), DCS_RUNTIME_CLASS(CAlarm),
        DCS_RUNTIME_CLASS(CCondPopDlg), DCS_RUNTIME_CLASS(CNewRtCurve), DCS_RUNTIME_CLASS(CXYCurve),
    };
    return classes;
}

const ClassRegistry& PelmonClassRegistry()
{
    // Built on the first call and shared by later ones: the lambda runs once, and C++ makes other
    // threads wait until it has finished. The registry is const afterwards, so classes have to be
    // added inside the lambda.
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        graphics::registerGraphicClasses(r);
        for (const CRuntimeClass* cls : PelmonClasses())
            r.add(cls);
        return r;
    }();
    return registry;
}

} // namespace dcs::station::pelmonb
