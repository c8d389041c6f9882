/*
 * Collects the block routines of every group into one table indexed by type code. The first call
 * of algorithmTable() runs the registration functions on a local table, and later calls return
 * that same finished table as const. The scan's pseudo-random generator also lives here and keeps
 * its state in the context.
 */
#include "controller/scan/algorithms/algorithm_table.h"

#include "controller/scan/algorithms/algorithm_groups.h"

namespace dcs::controller {

std::int32_t AlgorithmContext::nextRandom()
{
    // The classic linear congruential generator of the C library's rand().
    m_randomState = m_randomState * 1103515245u + 12345u;
    // The division drops the low 16 bits, which vary least randomly, and the modulo keeps 15: the
    // start state 1 steps to 1103527590 and yields 16838.
    return static_cast<std::int32_t>((m_randomState / 65536u) % 32768u);
}

void AlgorithmTable::add(std::int32_t typeCode, Algorithm routine)
{
    // A code outside the table is dropped silently, so nothing is written past the array.
    if (typeCode >= 0 && typeCode < kTypeCodeCount)
        m_routines[static_cast<std::size_t>(typeCode)] = routine;
}

void AlgorithmTable::setStatusWordAt(std::int32_t typeCode, std::size_t offset)
{
    if (typeCode >= 0 && typeCode < kTypeCodeCount)
        m_statusWordAt[static_cast<std::size_t>(typeCode)] = static_cast<std::ptrdiff_t>(offset);
}

namespace {

AlgorithmTable buildTable()
{
    AlgorithmTable t;
    registerSignalSourceAlgorithms(t);
    registerArithmeticAlgorithms(t);
    registerTerminalAlgorithms(t);
    registerStationConnectorAlgorithms(t);
    registerLogicAlgorithms(t);
    registerSelectionAlgorithms(t);
    registerPidStationAlgorithms(t);
    registerSetpointAlgorithms(t);
    registerBalanceLeadLagAlgorithms(t);
    registerStepSequencerAlgorithms(t);
    registerTimerAlgorithms(t);
    registerDynamicAlgorithms(t);
    registerNonlinearAlgorithms(t);
    registerSncAlgorithms(t);
    registerDeviceAlgorithms(t);
    registerReturnPointAlgorithms(t);
    return t;
}

} // namespace

const AlgorithmTable& algorithmTable()
{
    // A function-local static is built once, on first use, even with concurrent callers.
    static const AlgorithmTable table = buildTable();
    return table;
}

} // namespace dcs::controller
