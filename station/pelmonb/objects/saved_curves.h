// The picture view's sampling copies of its pictures' curves, so that a trend or an X-Y curve does
// not start empty when its picture comes back: up to 10 trends and 6 X-Y curves in the station's
// shared history tables (a curve beyond a full table gets no copy), found by their points, sampled
// on every view tick while their picture is not shown.
#pragma once

#include "station/objects/curve_history.h"

namespace dcs::station::pelmonb {

class SavedCurves {
public:
    // The view's first picture: a copy of each of its trends and X-Y curves while slots are free.
    void SaveCurves(const graphics::DrawObjectList& objects);
    // The copy of the trend with the same four pens' kinds and numbers, or -1.
    int FindSavedCurve(const station::CNewRtCurve& curve) const { return m_set.FindCurve(curve); }
    // The copy of the X-Y curve with the same X and Y points' kinds and numbers, or -1.
    int FindSavedXYCurve(const station::CXYCurve& curve) const { return m_set.FindXYCurve(curve); }
    // The picture switch: the old picture's trends without a copy get one; the new picture's trends
    // take their copies' histories; its X-Y curves take their copies' traces, or get a copy.
    void SwitchPicture(const graphics::DrawObjectList& previous, const graphics::DrawObjectList& next);
    // A click on an X-Y curve: its trace and its copy's change places. False without a copy.
    bool ExchangeTrace(station::CXYCurve& curve);
    // The view's tick for the copies: their values, then their samples (trends on their dividers).
    void Tick(const StationInputs& inputs) { m_set.AddSample(inputs); }

    const GlobalCurveSet& copies() const { return m_set; }
    GlobalCurveSet& copies() { return m_set; }

private:
    GlobalCurveSet m_set;
};

} // namespace dcs::station::pelmonb
