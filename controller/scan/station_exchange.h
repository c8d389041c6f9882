// What the scan asks of the shared memories between the stations (steps 2 and 7 of the scan);
// the running controller plugs in its memories (publish/station_memory.h).
#pragma once

namespace dcs::controller {

class BlockTables;

// The station-to-station values around the block pass: the shared memories of the peer stations
// and of this one (publish/station_memory.h), plugged in by the running controller.
class StationExchange {
public:
    virtual ~StationExchange() = default;
    // Step 2: the peers' published values into the NETAI and NETDI outputs.
    virtual void readCrossStationInputs(BlockTables& blocks) = 0;
    // Step 7: the NETAO and NETDO values into this station's own area.
    virtual void publishNetOutputs(BlockTables& blocks) = 0;
};

} // namespace dcs::controller
