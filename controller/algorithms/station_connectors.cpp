// NETAI, NETAO, NETDI, NETDO (type codes 27 to 30): values carried between stations. The scan
// copies peer values into the NETAI and NETDI outputs before the block pass and publishes the
// NETAO and NETDO inputs after it (station_memory.h); these routines only check the ranges. None
// of them applies hold or force.
#include "controller/algorithms/algorithm_groups.h"
#include "controller/algorithms/block_frame.h"
#include "controller/algorithms/input_clamp.h"

namespace dcs::controller {

namespace {

constexpr std::int32_t kNetAi = 27, kNetAo = 28, kNetDi = 29, kNetDo = 30;

// NETAI: statusWord 16; NETDI: statusWord 0; neither has a counter or inputs.
constexpr FrameSpec kNetAiSpec{0, 16, {}};
constexpr FrameSpec netDiSpec()
{
    FrameSpec s{0, 0, {}};
    s.limitedAnalog = 0;
    s.limitedDigital = 1;
    return s;
}
constexpr FrameSpec kNetDiSpec = netDiSpec();
// NETAO and NETDO: statusWord 0, counter 4.
constexpr FrameSpec kNetOutSpec{4, 0, {}};

std::int32_t MoNETAI(AlgorithmContext& c, std::int32_t id, double)
{
    BlockFrame f(c, kNetAi, id);
    if (!f.found())
        return -1;
    return f.checkRange(kNetAiSpec);
}

std::int32_t MoNETAO(AlgorithmContext& c, std::int32_t id, double)
{
    BlockFrame f(c, kNetAo, id);
    if (!f.found())
        return -1;
    f.connectInputs(kNetOutSpec);
    f.countExecution(kNetOutSpec);
    // The limited AI1 is what the station publishes.
    return clampAnalogInput(f, kNetOutSpec);
}

std::int32_t MoNETDI(AlgorithmContext& c, std::int32_t id, double)
{
    BlockFrame f(c, kNetDi, id);
    if (!f.found())
        return -1;
    return f.checkRange(kNetDiSpec);
}

std::int32_t MoNETDO(AlgorithmContext& c, std::int32_t id, double)
{
    BlockFrame f(c, kNetDo, id);
    if (!f.found())
        return -1;
    f.connectInputs(kNetOutSpec);
    f.countExecution(kNetOutSpec);
    return clampDigitalInput(f, kNetOutSpec);
}

} // namespace

void registerStationConnectorAlgorithms(AlgorithmTable& table)
{
    table.add(kNetAi, MoNETAI);
    table.add(kNetAo, MoNETAO);
    table.add(kNetDi, MoNETDI);
    table.add(kNetDo, MoNETDO);
    table.setStatusWordAt(kNetAi, kNetAiSpec.statusWordAt);
    table.setStatusWordAt(kNetAo, kNetOutSpec.statusWordAt);
    table.setStatusWordAt(kNetDi, kNetDiSpec.statusWordAt);
    table.setStatusWordAt(kNetDo, kNetOutSpec.statusWordAt);
}

} // namespace dcs::controller
