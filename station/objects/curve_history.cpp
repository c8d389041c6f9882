// The curve history tables across picture changes.
#include "station/objects/curve_history.h"

#include "graphics/model/type_codes.h"

namespace dcs::station {

namespace code = graphics::type_code;

// Carries curve samples across picture changes through copies that go on being sampled. Trends are
// copied when their picture is left, X-Y curves when it is loaded and no copy exists; a full table
// simply takes no more. After loading, RestoreCurves hands the histories back, and AddSample
// advances the copies on each tick.
void GlobalCurveSet::KeepTrends(const graphics::DrawObjectList& objects)
{
    for (const auto& o : objects)
        if (auto* trend = dynamic_cast<CNewRtCurve*>(o.get()); trend && o->typeCode == code::CNewRtCurve)
            if (FindCurve(*trend) < 0)
                RegisterCurve(*trend);
}

void GlobalCurveSet::RestoreCurves(const graphics::DrawObjectList& objects)
{
    for (const auto& o : objects) {
        // The type code is checked besides the cast, so an object of a derived class with another
        // code is passed over.
        if (auto* trend = dynamic_cast<CNewRtCurve*>(o.get()); trend && o->typeCode == code::CNewRtCurve) {
            if (const int i = FindCurve(*trend); i >= 0)
                trend->TakeHistories(m_trends.at(i));
        } else if (auto* xy = dynamic_cast<CXYCurve*>(o.get()); xy && o->typeCode == code::CXYCurve) {
            if (const int i = FindXYCurve(*xy); i >= 0)
                xy->TakeTrace(m_xyCurves.at(i));
            else
                RegisterXYCurve(*xy);
        }
    }
}

void GlobalCurveSet::AddSample(const StationInputs& inputs)
{
    for (int i = 0; i < m_xyCurves.count(); ++i) {
        CXYCurve& xy = m_xyCurves.at(i);
        xy.UpdateValues(inputs);
        xy.AddSample();
    }
    for (int i = 0; i < m_trends.count(); ++i) {
        CNewRtCurve& trend = m_trends.at(i);
        // Values are refreshed even on ticks where the divider skips the sample, and before
        // sampling, so a sample holds this tick's reading.
        trend.UpdateValues(inputs);
        if (trend.CountTick())
            trend.AddSample();
    }
}

} // namespace dcs::station
