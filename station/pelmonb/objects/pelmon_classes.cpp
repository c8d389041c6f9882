// PelmonB's class set.
#include "station/pelmonb/objects/pelmon_classes.h"

#include "graphics/model/graphic_classes.h"
#include "station/objects/station_object.h"
#include "station/pelmonb/objects/fold_line.h"
#include "station/pelmonb/objects/group.h"
#include "station/pelmonb/objects/line.h"
#include "station/pelmonb/objects/my_bitmap.h"
#include "station/pelmonb/objects/sol_ellipse.h"
#include "station/pelmonb/objects/sol_polygon.h"
#include "station/pelmonb/objects/sol_round_rect.h"
#include "station/pelmonb/objects/sol_sector.h"
#include "station/pelmonb/objects/solid_rect.h"
#include "station/pelmonb/objects/text.h"

#include <array>

namespace dcs::station::pelmonb {

std::span<const CRuntimeClass* const> PelmonClasses()
{
    static const std::array<const CRuntimeClass*, 11> classes{
        DCS_RUNTIME_CLASS(station::CDraw), DCS_RUNTIME_CLASS(CSolidRect),    DCS_RUNTIME_CLASS(CSolEllipse),
        DCS_RUNTIME_CLASS(CSolPolygon),    DCS_RUNTIME_CLASS(CSolRoundRect), DCS_RUNTIME_CLASS(CSolSector),
        DCS_RUNTIME_CLASS(CLine),          DCS_RUNTIME_CLASS(CFoldLine),     DCS_RUNTIME_CLASS(CGroup),
        DCS_RUNTIME_CLASS(CText),          DCS_RUNTIME_CLASS(CMyBitmap),
    };
    return classes;
}

const ClassRegistry& PelmonClassRegistry()
{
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
