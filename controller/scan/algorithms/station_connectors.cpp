// NETAI, NETAO, NETDI, NETDO (type codes 27 to 30): values carried between stations. The scan
// copies peer values into the NETAI and NETDI outputs before the block pass and publishes the
// NETAO and NETDO inputs after it (station_memory.h); these routines only check the ranges. None
// of them applies hold or force.
#include "controller/scan/algorithms/algorithm_groups.h"
#include "controller/scan/algorithms/block_frame.h"
#include "controller/scan/algorithms/input_clamp.h"

namespace dcs::controller {

namespace {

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
template <TypeCode Code, const FrameSpec& Rules>
std::int32_t checkReceived(AlgorithmContext& c, std::int32_t id, double)
{
    BlockFrame f(c, Code, id);
    if (!f.found())
        return -1;
    return f.checkRange(Rules);
}

// NETAO, NETDO: the limited input 1 is what the station publishes.
template <TypeCode Code, std::int32_t (*Clamp)(BlockFrame&, const FrameSpec&)>
std::int32_t limitPublished(AlgorithmContext& c, std::int32_t id, double)
{
    BlockFrame f(c, Code, id);
    if (!f.found())
        return -1;
    f.connectInputs(kNetOutSpec);
    f.countExecution(kNetOutSpec);
    return Clamp(f, kNetOutSpec);
}

std::int32_t MoNETAI(AlgorithmContext& c, std::int32_t id, double dt)
{
    return checkReceived<TypeCode::NETAI, kNetAiSpec>(c, id, dt);
}

std::int32_t MoNETAO(AlgorithmContext& c, std::int32_t id, double dt)
{
    return limitPublished<TypeCode::NETAO, clampAnalogInput>(c, id, dt);
}

std::int32_t MoNETDI(AlgorithmContext& c, std::int32_t id, double dt)
{
    return checkReceived<TypeCode::NETDI, kNetDiSpec>(c, id, dt);
}

std::int32_t MoNETDO(AlgorithmContext& c, std::int32_t id, double dt)
{
    return limitPublished<TypeCode::NETDO, clampDigitalInput>(c, id, dt);
}

} // namespace

void registerStationConnectorAlgorithms(AlgorithmTable& table)
{
    table.add(TypeCode::NETAI, MoNETAI);
    table.add(TypeCode::NETAO, MoNETAO);
    table.add(TypeCode::NETDI, MoNETDI);
    table.add(TypeCode::NETDO, MoNETDO);
    table.setStatusWordAt(TypeCode::NETAI, kNetAiSpec.statusWordAt);
    table.setStatusWordAt(TypeCode::NETAO, kNetOutSpec.statusWordAt);
    table.setStatusWordAt(TypeCode::NETDI, kNetDiSpec.statusWordAt);
    table.setStatusWordAt(TypeCode::NETDO, kNetOutSpec.statusWordAt);
}

} // namespace dcs::controller
