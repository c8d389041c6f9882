// Registration functions of the algorithm groups, one per group file of this folder.
#pragma once

namespace dcs::controller {

class AlgorithmTable;

void registerSignalSourceAlgorithms(AlgorithmTable& table);       // 0-7       signal_sources.cpp
void registerArithmeticAlgorithms(AlgorithmTable& table);         // 8-19      arithmetic.cpp
void registerTerminalAlgorithms(AlgorithmTable& table);           // 20-26     terminals.cpp
void registerStationConnectorAlgorithms(AlgorithmTable& table);   // 27-30     station_connectors.cpp
void registerLogicAlgorithms(AlgorithmTable& table);              // 35-44, 81 logic.cpp
void registerSelectionAlgorithms(AlgorithmTable& table);          // 45-51, 54 selection.cpp
void registerPidStationAlgorithms(AlgorithmTable& table);         // 55-57     pid_stations.cpp
void registerSetpointAlgorithms(AlgorithmTable& table);           // 58, 59    setpoints.cpp
void registerBalanceLeadLagAlgorithms(AlgorithmTable& table);     // 60, 62-64 balance_leadlag.cpp
void registerStepSequencerAlgorithms(AlgorithmTable& table);      // 61        step_sequencer.cpp
void registerTimerAlgorithms(AlgorithmTable& table);              // 67-69, 74 timers.cpp
void registerDynamicAlgorithms(AlgorithmTable& table);            // 75-80     dynamics.cpp
void registerNonlinearAlgorithms(AlgorithmTable& table);          // 82-91     nonlinear.cpp
void registerSncAlgorithms(AlgorithmTable& table);                // 92        snc.cpp
void registerDeviceAlgorithms(AlgorithmTable& table);             // 93, 106   devices.cpp
void registerReturnPointAlgorithms(AlgorithmTable& table);        // 95-98     return_points.cpp

} // namespace dcs::controller
