// Relation documents for the editing model, its views, their pictures and their benchmark: a
// simulator host's point tables in memory whose counts can grow as the host adds points, a small
// project of two stations (numbered 3 and 7) with AI, DI, RT, TC, AO and DO points, and a large
// generated one.
#pragma once

#include "simulator/editing/nexlo_editing.h"
#include "simulator/testing/recording_log.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dcs::simulator::testing {

// The host's two point tables and control block counts, in memory.
class BufferSimulatorSource : public SimulatorPointSource {
public:
    using Names = std::vector<std::optional<std::string>>;
    // Index i is defined when names[i] is set; the counts are the table sizes.
    BufferSimulatorSource(const Names& analog, const Names& digital);

    SimulatorTables tables() const override;
    std::pair<std::int32_t, std::int32_t> hostCounts() const override { return {m_hostAnalog, m_hostDigital}; }
    void setCounts(std::int32_t analog, std::int32_t digital) override
    {
        m_analogCount = analog;
        m_digitalCount = digital;
    }

    // The host adds points at the end of a table and raises its control block count; the
    // program's counts stay until the list takes them.
    void addAnalog(const Names& names);
    void addDigital(const Names& names);
    // The host renames a point (its table no longer matches the list).
    void rename(char type, std::int32_t index, const std::optional<std::string>& name);
    // The control block counts alone (a host that claims more points than it maps).
    void setHostCounts(std::int32_t analog, std::int32_t digital)
    {
        m_hostAnalog = analog;
        m_hostDigital = digital;
    }

private:
    Names m_analogNames, m_digitalNames;
    Bytes m_analog, m_digital;
    std::int32_t m_analogCount = 0, m_digitalCount = 0, m_hostAnalog = 0, m_hostDigital = 0;
};

// The small project: stations 3 and 7; AI 10 "FW_FLOW" (3), 11 "T1" (7), 12 "P_DRUM" (3);
// DI 40 "PUMP_RUN" (3), 41 "FAN_RUN" (7); RT 20 "RT20" (7); TC 30 "TC30" (3); AO 50 "VALVE" (3),
// 51 "DAMPER" (7); DO 60 "PUMP_CMD" (3), 61 "FAN_CMD" (7). Simulator analog points 1 "FW_FLOW",
// 2 "T_OUT", 3 "VALVE_POS", 4 "SPARE", 5 undefined, 6 a name of 20 characters
// "ABCDEFGHIJKLMNOPQRST", 7 "DRUM_P"; digital points 1 "PUMP_RUN", 2 "PUMP_CMD", 3 "FAN_RUN".
struct SmallProject {
    SmallProject();

    BufferSimulatorSource simulator;
    RecordingLog log;
    CNexloDoc doc;
    NexloEditing editing;

    // Picks in the two point lists by name (a double-click on the row), in the current edit state.
    void pickDcs(const std::string& tag);
    void pickSimulator(const std::string& name);
    // A relation built in the new state from a DCS tag and a simulator name.
    void link(const std::string& tag, const std::string& simulatorName);
};

// A generated project: `dcsPoints` DCS points over ten stations, `simulatorPoints` simulator
// points (half analog, half digital) and `relations` checked relations of every kind.
struct LargeProject {
    LargeProject(int relations, int simulatorPoints, int dcsPoints);

    std::unique_ptr<BufferSimulatorSource> simulator;
    RecordingLog log;
    CNexloDoc doc;
    NexloEditing editing;
};

// Adds a point record to a list of the document's.
template <class List>
void addPoint(List& list, std::int32_t number, std::int32_t station, const std::string& tag,
              const std::string& description = {})
{
    using T = typename std::decay_t<List>::value_type::element_type;
    auto p = std::make_shared<T>();
    p->m_pointNumber = number;
    p->m_station = station;
    p->m_tag = tag;
    p->m_description = description;
    list.AddTail(p);
}

// A relation record (not in a document yet); its direction follows the DCS kind.
std::shared_ptr<CRelationshipItem> relation(const std::string& dcsTag, char kind, std::int32_t number,
                                            const std::string& simName, char type, std::int32_t index,
                                            bool valid = true);

// Sets the station list of a document (all process stations).
void setStations(CNexloDoc& doc, const std::vector<std::int32_t>& numbers);

} // namespace dcs::simulator::testing
