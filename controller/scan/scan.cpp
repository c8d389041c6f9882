/*
 * Runs one controller scan in a fixed order: commands and peer values come in before the block
 * pass so that it works on them, and net outputs go out last. In the first pass the routines look
 * up their own instances; later passes run prepared steps, rebuilt when the tables or the cache
 * have changed. Ramps and pulses then change point values directly, without a block.
 */
#include "controller/scan/scan.h"

namespace dcs::controller {

Scan::Scan(ControllerTables& tables, ControllerFlags& flags, std::ostream& trace, SecondsClock wallClock)
    : m_tables(tables),
      m_flags(flags),
      m_context{tables.blocks, tables.points, tables.cache, tables.index, trace, std::move(wallClock)},
      m_algorithms(algorithmTable())
{
    m_context.stationNumber = tables.settings.stationNumber;
}

void Scan::run()
{
    if (processCommands)
        processCommands(m_tables);
    if (memories)
        memories->readCrossStationInputs(m_tables.blocks);
    const bool running = m_flags.run.load() != 0;
    if (running && m_flags.icLoading.load() == 0 && m_flags.snapshotLoading.load() == 0) {
        blockPass();
        // Cleared only after a block pass has run: a first scan that runs none (frozen or
        // loading a state) must not leave every block without its instance for good.
        m_context.firstPass = false;
    }
    // Ramps stand still while the controller is not running; pulses run down regardless.
    if (running)
        advanceAoRamps();
    advanceDoPulses();
    if (memories)
        memories->publishNetOutputs(m_tables.blocks);
}

void Scan::blockPass()
{
    if (m_context.firstPass) {
        // The routines find their instances and fill the cache.
        m_prepared.clear();
        for (const ExecutionEntry& e : m_tables.blocks.executionList()) {
            const Algorithm routine = m_algorithms.routine(e.typeCode);
            if (routine)
                routine(m_context, e.blockId, kScanStep);
        }
        return;
    }
    if (!m_prepared.preparedFor(m_tables.blocks, m_tables.cache))
        m_prepared.prepare(m_tables.blocks, m_tables.cache, m_algorithms);
    // Blocks ahead whose records are fetched while the current one runs.
    constexpr std::size_t kAhead = 4;
    const auto steps = m_prepared.steps();
    // Clears the pointer on every way out, also when a routine throws, so that the context does
    // not keep pointing at the last step's block.
    struct Handover {
        AlgorithmContext& context;
        ~Handover() { context.current = nullptr; }
    } handover{m_context};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (i + kAhead < steps.size())
            prefetchRecords(steps[i + kAhead].block);
        m_context.current = &steps[i].block;
        steps[i].routine(m_context, steps[i].block.blockId, kScanStep);
    }
}

void Scan::advanceAoRamps()
{
    auto& ao = m_tables.points.ao;
    for (const AoRampEntry& e : m_tables.ramps.entries()) {
        if (e.iArrSub < 0 || e.iArrSub >= ao.count())
            continue;
        const auto i = static_cast<std::size_t>(e.iArrSub);
        // The subscript counts only if the record there still carries the ramp's point number. A
        // rate of 2 adds 1 per scan.
        if (ao.records[i].pointId == e.aoId)
            ao.states[i].value += e.rate * kScanStep;
    }
}

void Scan::advanceDoPulses()
{
    for (DoPointState& s : m_tables.points.dout.states) {
        if (s.pulseIdle != 0)
            continue;
        // With 1.0 remaining, the output is 1 for two scans, and the third sets it to 0 and marks
        // the pulse idle.
        if (s.pulseRemaining > 0) {
            s.value = 1;
            s.pulseRemaining -= kScanStep;
        } else {
            s.value = 0;
            s.pulseRemaining = 0;
            s.pulseIdle = 1;
        }
    }
}

} // namespace dcs::controller
