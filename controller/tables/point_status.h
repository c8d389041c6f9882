// Point status and alarm evaluation of the IO value pass. For every point the pass first calls
// `beforeRecord` (cut-off, limit, rate and state alarms into `flags`, alarm time stamp), writes
// the point's datagram record, then calls `afterRecord` (remembers what the next pass compares
// against and clears the bits every pass computes anew).
#pragma once

#include "controller/tables/point_records.h"
#include "controller/tables/point_states.h"
#include "platform/clock/clock.h"

#include <cstdint>
#include <functional>

namespace dcs::controller {

// Alarm times are seconds since 1970-01-01 00:00 UTC, as the clock gives them.
class PointStatusEvaluator {
public:
    explicit PointStatusEvaluator(SecondsClock clock) : m_clock(std::move(clock)) {}

    void beforeRecord(const AiPointRecord& rec, AiPointState& s) const;
    void beforeRecord(const AnalogPointRecord& rec, ThermalPointState& s) const; // RT and TC
    void beforeRecord(const AmPointRecord& rec, AmPointState& s) const;
    void beforeRecord(const DiPointRecord& rec, DiPointState& s) const;
    void beforeRecord(const DmPointRecord& rec, DmPointState& s) const;

    static void afterRecord(AiPointState& s);
    static void afterRecord(ThermalPointState& s);
    static void afterRecord(AmPointState& s);
    static void afterRecord(DiPointState& s);
    static void afterRecord(DmPointState& s);
    static void afterRecord(AoPointState& s);
    static void afterRecord(DoPointState& s);
    static void afterRecord(TmPointState& s);

private:
    template <class S>
    void stampAlarmTime(S& s) const;

    SecondsClock m_clock;
};

} // namespace dcs::controller
