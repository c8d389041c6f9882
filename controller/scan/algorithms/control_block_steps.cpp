/*
 * Replaces single block outputs with their held or forced values as the status word asks, and
 * copies a value into the AM or DM states by point number.
 */
#include "controller/scan/algorithms/control_block_steps.h"

namespace dcs::controller {

void holdForceAnalog(BlockFrame& f, const FrameSpec& rules, int k, std::size_t heldAt)
{
    const std::uint32_t status = f.statusWord(rules);
    if (status & outputHoldBit(k))
        f.setAo(k, f.state<double>(heldAt));
    // Tested after hold, so the forced value wins when both bits are set.
    if (status & outputForceBit(k))
        f.setAo(k, f.value().forcedAnalog(k));
}

void holdForceDigital(BlockFrame& f, const FrameSpec& rules, int d, std::size_t heldAt, bool held16)
{
    const int k = f.analogOutputs() + d;
    // Outputs numbered 8 and up are left untouched: with 2 analog outputs, d = 6 gives k = 8 and
    // returns.
    if (k >= 8)
        return;
    const std::uint32_t status = f.statusWord(rules);
    if (status & outputHoldBit(k))
        f.setDo(d, held16 ? std::int32_t{f.state<std::int16_t>(heldAt)} : f.state<std::int32_t>(heldAt));
    if (status & outputForceBit(k))
        f.setDo(d, f.value().forcedDigital(d));
}

void mirrorToAm(PointTables& points, std::int32_t pointId, double value)
{
    // Records and states run in parallel, so index i must mean the same point in both.
    auto& t = points.am;
    for (std::size_t i = 0; i < t.records.size(); ++i)
        if (t.records[i].pointId == pointId)
            t.states[i].value = value;
}

void mirrorToDm(PointTables& points, std::int32_t pointId, std::int32_t value)
{
    auto& t = points.dm;
    for (std::size_t i = 0; i < t.records.size(); ++i)
        if (t.records[i].pointId == pointId)
            t.states[i].value = value;
}

} // namespace dcs::controller
