// NETAI, NETAO, NETDI, NETDO (type codes 27 to 30): values carried between stations. The scan
// copies peer values into the NETAI and NETDI outputs before the block pass and publishes the
// NETAO and NETDO inputs after it (station_memory.h); these routines only check the ranges. None
// of them applies hold or force.
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/scan/algorithms/block_frame.h"
#include "controller/scan/algorithms/input_clamp.h"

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

// NETAI, NETDI: the peer value already in the output, range-checked.
template <std::int32_t Code, const FrameSpec& Rules>
std::int32_t checkReceived(AlgorithmContext& c, std::int32_t id, double)
{
    BlockFrame f(c, Code, id);
    if (!f.found())
        return -1;
    return f.checkRange(Rules);
}

// NETAO, NETDO: the limited input 1 is what the station publishes.
template <std::int32_t Code, std::int32_t (*Clamp)(BlockFrame&, const FrameSpec&)>
std::int32_t limitPublished(AlgorithmContext& c, std::int32_t id, double)
{
    BlockFrame f(c, Code, id);
    if (!f.found())
        return -1;
    f.connectInputs(kNetOutSpec);
    f.countExecution(kNetOutSpec);
    return Clamp(f, kNetOutSpec);
}

} // namespace

void registerStationConnectorAlgorithms(AlgorithmTable& table)
{
    table.add(kNetAi, checkReceived<kNetAi, kNetAiSpec>);
    table.add(kNetAo, limitPublished<kNetAo, clampAnalogInput>);
    table.add(kNetDi, checkReceived<kNetDi, kNetDiSpec>);
    table.add(kNetDo, limitPublished<kNetDo, clampDigitalInput>);
    table.setStatusWordAt(kNetAi, kNetAiSpec.statusWordAt);
    table.setStatusWordAt(kNetAo, kNetOutSpec.statusWordAt);
    table.setStatusWordAt(kNetDi, kNetDiSpec.statusWordAt);
    table.setStatusWordAt(kNetDo, kNetOutSpec.statusWordAt);
}

} // namespace dcs::controller
