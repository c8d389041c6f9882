// The picture view's curve copies.
#include "station/pelmonb/objects/saved_curves.h"

#include "graphics/model/type_codes.h"

namespace dcs::station::pelmonb {

namespace code = graphics::type_code;

// Carries curve histories across picture changes by matching a picture's curves with copies in one
// shared set. Both the cast and the type code must agree before a curve is registered.
void SavedCurves::SaveCurves(const graphics::DrawObjectList& objects)
{
    for (const auto& o : objects) {
        if (auto* trend = dynamic_cast<station::CNewRtCurve*>(o.get()); trend && o->typeCode == code::CNewRtCurve)
            m_set.RegisterCurve(*trend);
        else if (auto* xy = dynamic_cast<station::CXYCurve*>(o.get()); xy && o->typeCode == code::CXYCurve)
            m_set.RegisterXYCurve(*xy);
    }
}

void SavedCurves::SwitchPicture(const graphics::DrawObjectList& previous, const graphics::DrawObjectList& next)
{
    // The old trends are kept first, so that a trend present in both pictures already has its copy
    // when the new picture looks for one.
    m_set.KeepTrends(previous);
    m_set.RestoreCurves(next);
}

bool SavedCurves::ExchangeTrace(station::CXYCurve& curve)
{
    const int i = m_set.FindXYCurve(curve);
    if (i < 0)
        return false;
    station::CXYCurve& copy = m_set.xyCurve(i);
    curve.ExchangeTrace(copy);
    return true;
}

} // namespace dcs::station::pelmonb
