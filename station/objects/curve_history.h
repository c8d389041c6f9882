// A history table of the curves of pictures no longer shown: fixed slots, each a copy of one
// curve that goes on being sampled, so that a curve shows its recent history again when its
// picture comes back. A curve is found by its identity (`SameHistoryIdentity`), in every filled
// slot; registering stops when the table is full (no slot is overwritten).
#pragma once

#include "graphics/model/object_list.h"
#include "station/objects/station_inputs.h"
#include "station/objects/trend_curve.h"
#include "station/objects/xy_curve.h"

#include <array>
#include <cstddef>
#include <memory>

namespace dcs::station {

template <class Curve, std::size_t Slots>
class CurveHistoryTable {
public:
    static constexpr int kSlots = static_cast<int>(Slots);

    int count() const { return m_count; }
    bool full() const { return m_count == kSlots; }

    // The first filled slot whose curve has the same identity, or -1.
    int Find(const Curve& curve) const
    {
        for (int i = 0; i < m_count; ++i)
            if (m_slots[static_cast<std::size_t>(i)]->SameHistoryIdentity(curve))
                return i;
        return -1;
    }
    // The copy into the next slot; false (and nothing kept) when the table is full.
    bool Register(std::shared_ptr<Curve> copy)
    {
        if (!copy || full())
            return false;
        m_slots[static_cast<std::size_t>(m_count++)] = std::move(copy);
        return true;
    }

    Curve& at(int i) { return *m_slots[static_cast<std::size_t>(i)]; }
    const Curve& at(int i) const { return *m_slots[static_cast<std::size_t>(i)]; }

private:
    std::array<std::shared_ptr<Curve>, Slots> m_slots{};
    int m_count = 0;
};

// The station-wide history tables (`GlobalCurveSet`): 10 trends and 6 X-Y curves, kept across
// picture changes and never emptied by one.
class GlobalCurveSet {
public:
    static constexpr int kTrendSlots = 10;
    static constexpr int kXYSlots = 6;

    int FindCurve(const CNewRtCurve& curve) const { return m_trends.Find(curve); }
    // A copy of the trend (histories included) in the next slot; false when the table is full.
    bool RegisterCurve(CNewRtCurve& curve) { return m_trends.Register(curve.CopyForHistory()); }
    int FindXYCurve(const CXYCurve& curve) const { return m_xyCurves.Find(curve); }
    bool RegisterXYCurve(const CXYCurve& curve) { return m_xyCurves.Register(curve.CopyForHistory()); }

    // Leaving a picture: every trend of it that the table does not hold yet is registered.
    void KeepTrends(const graphics::DrawObjectList& objects);
    // A picture loaded: each trend held in the table takes its copy's histories; each X-Y curve
    // takes its copy's trace, or is registered when the table holds none.
    void RestoreCurves(const graphics::DrawObjectList& objects);
    // The tick of the copies: their values from the points, then their samples (each trend on its
    // own divider, every X-Y curve on every tick).
    void AddSample(const StationInputs& inputs);

    int trendCount() const { return m_trends.count(); }
    int xyCount() const { return m_xyCurves.count(); }
    const CNewRtCurve& trend(int i) const { return m_trends.at(i); }
    const CXYCurve& xyCurve(int i) const { return m_xyCurves.at(i); }
    CXYCurve& xyCurve(int i) { return m_xyCurves.at(i); }

private:
    CurveHistoryTable<CNewRtCurve, kTrendSlots> m_trends;
    CurveHistoryTable<CXYCurve, kXYSlots> m_xyCurves;
};

} // namespace dcs::station
