// What the editing lists read of the simulator host: its two point tables with the counts the
// program reads them with, the counts the host's control block holds now (the host adds points
// while Nexlo runs), and taking those counts. The program's source reads the mapped areas.
#pragma once

#include "simulator/host/simulator_memory.h"
#include "simulator/host/simulator_point_table.h"

#include <cstdint>
#include <string>
#include <utility>

namespace dcs::simulator {

class SimulatorPointSource {
public:
    virtual ~SimulatorPointSource() = default;
    virtual SimulatorTables tables() const = 0;
    virtual std::pair<std::int32_t, std::int32_t> hostCounts() const = 0;
    virtual void setCounts(std::int32_t analog, std::int32_t digital) = 0;
};

// The mapped areas of the simulator host.
class MemorySimulatorSource : public SimulatorPointSource {
public:
    explicit MemorySimulatorSource(SimulatorMemory& memory) : m_memory(memory) {}
    SimulatorTables tables() const override { return m_memory.tables(); }
    std::pair<std::int32_t, std::int32_t> hostCounts() const override { return m_memory.controlBlockCounts(); }
    void setCounts(std::int32_t analog, std::int32_t digital) override { m_memory.setCounts(analog, digital); }

private:
    SimulatorMemory& m_memory;
};

// A point's name as the simulator list shows and compares it: the stored name cut at 19
// characters.
constexpr std::size_t kListedNameBytes = 19;
std::string listedSimulatorName(const SimulatorPointTable& table, std::int32_t index);
// Any name cut the same way (a relation's simulator name).
std::string listedSimulatorName(const std::string& name);

// The highest index + 1 that the lists may use of a table: its count, but never beyond the
// records of the mapped area or the document's simulator link arrays.
std::int32_t usableCount(const SimulatorPointTable& table, std::int32_t count);

} // namespace dcs::simulator
