// The class set of the drawing model.
#include "graphics/model/graphic_classes.h"

#include "graphics/model/alarm_window.h"
#include "graphics/model/bar_object.h"
#include "graphics/model/clock_object.h"
#include "graphics/model/cond_pop.h"
#include "graphics/model/data_object.h"
#include "graphics/model/fold_line.h"
#include "graphics/model/group.h"
#include "graphics/model/hol_ellipse.h"
#include "graphics/model/hot_spot.h"
#include "graphics/model/hol_polygon.h"
#include "graphics/model/hol_round_rect.h"
#include "graphics/model/hol_sector.h"
#include "graphics/model/hollow_rect.h"
#include "graphics/model/line.h"
#include "graphics/model/my_bitmap.h"
#include "graphics/model/pointer_object.h"
#include "graphics/model/qv_button.h"
#include "graphics/model/rt_curve.h"
#include "graphics/model/sol_ellipse.h"
#include "graphics/model/sol_polygon.h"
#include "graphics/model/sol_round_rect.h"
#include "graphics/model/sol_sector.h"
#include "graphics/model/solid_rect.h"
#include "graphics/model/switch_object.h"
#include "graphics/model/tank_object.h"
#include "graphics/model/text_object.h"
#include "graphics/model/trend_curve.h"
#include "graphics/model/xy_curve.h"

#include <array>

namespace dcs::graphics {

std::span<const CRuntimeClass* const> GraphicClasses()
{
    static const std::array<const CRuntimeClass*, 29> classes{
        DCS_RUNTIME_CLASS(CDraw),        DCS_RUNTIME_CLASS(CLine),         DCS_RUNTIME_CLASS(CSolidRect),
        DCS_RUNTIME_CLASS(CHollowRect),  DCS_RUNTIME_CLASS(CSolRoundRect), DCS_RUNTIME_CLASS(CHolRoundRect),
        DCS_RUNTIME_CLASS(CSolEllipse),  DCS_RUNTIME_CLASS(CHolEllipse),   DCS_RUNTIME_CLASS(CSolSector),
        DCS_RUNTIME_CLASS(CHolSector),   DCS_RUNTIME_CLASS(CSolPolygon),   DCS_RUNTIME_CLASS(CHolPolygon),
        DCS_RUNTIME_CLASS(CFoldLine),    DCS_RUNTIME_CLASS(CText),         DCS_RUNTIME_CLASS(CGroup),
        // the display objects
        DCS_RUNTIME_CLASS(CData),        DCS_RUNTIME_CLASS(CBar),          DCS_RUNTIME_CLASS(CAlarm),
        DCS_RUNTIME_CLASS(CClock),       DCS_RUNTIME_CLASS(CCondPopDlg),   DCS_RUNTIME_CLASS(CPointer),
        DCS_RUNTIME_CLASS(CTank),
        // the clickable objects
        DCS_RUNTIME_CLASS(CHot),         DCS_RUNTIME_CLASS(CQVButton),
        // the switch and the curves
        DCS_RUNTIME_CLASS(CSwitch),      DCS_RUNTIME_CLASS(CNewRtCurve),   DCS_RUNTIME_CLASS(CRtCurve),
        DCS_RUNTIME_CLASS(CXYCurve),
        // the bitmap
        DCS_RUNTIME_CLASS(CMyBitmap),
    };
    return classes;
}

void registerGraphicClasses(ClassRegistry& registry)
{
    for (const CRuntimeClass* cls : GraphicClasses())
        registry.add(cls);
}

const ClassRegistry& graphicClassRegistry()
{
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        registerGraphicClasses(r);
        return r;
    }();
    return registry;
}

std::unique_ptr<CDraw> CreateGraphicObject(std::string_view className, const ClassRegistry& registry)
{
    const CRuntimeClass* cls = registry.find(className);
    if (!cls || !cls->m_pfnCreateObject || !cls->IsDerivedFrom(DCS_RUNTIME_CLASS(CDraw)))
        return nullptr;
    return std::unique_ptr<CDraw>(static_cast<CDraw*>(cls->m_pfnCreateObject()));
}

} // namespace dcs::graphics
