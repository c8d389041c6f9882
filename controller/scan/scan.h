// One scan of the controller (every 500 ms): queued commands, peer station values, the block
// pass through the algorithm table in execution order, AO ramps, DO pulses and the publishing
// of the station-to-station outputs. The datagrams of the scan are the Controller's part.
#pragma once

#include "controller/scan/algorithms/algorithm_table.h"
#include "controller/scan/prepared_pass.h"
#include "controller/scan/station_exchange.h"
#include "controller/tables/controller_state.h"

#include <functional>
#include <ostream>

namespace dcs::controller {

// The time step handed to every block routine, whatever time has passed.
inline constexpr double kScanStep = 0.5;

class Scan {
public:
    // `trace` receives the routines' lines; `wallClock` gives calendar time to the routines.
    Scan(ControllerTables& tables, ControllerFlags& flags, std::ostream& trace, SecondsClock wallClock);

    // Step 1 of the scan: executes the queued commands (set by the command channel).
    std::function<void(ControllerTables&)> processCommands;
    // Peer and own station memories, or none (a controller without shared memories).
    StationExchange* memories = nullptr;

    // One scan up to the publishing of the station-to-station outputs (steps 1 to 7); the
    // caller holds the controller lock.
    void run();

    // 1 until a block pass has run (the routines look up and cache their instances meanwhile).
    bool firstPass() const { return m_context.firstPass; }
    AlgorithmContext& context() { return m_context; }

    // The steps, for the scan above and for the tests.
    void blockPass();
    void advanceAoRamps();
    void advanceDoPulses();

private:
    ControllerTables& m_tables;
    ControllerFlags& m_flags;
    AlgorithmContext m_context;
    const AlgorithmTable& m_algorithms;
    PreparedPass m_prepared;
};

} // namespace dcs::controller
