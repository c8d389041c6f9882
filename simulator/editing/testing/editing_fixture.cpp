// Relation documents for the editing model and its views.
#include "simulator/editing/testing/editing_fixture.h"
#include "simulator/points/read_point_database.h"
#include "simulator/testing/fake_simulator_host.h"

#include <cstdio>

namespace dcs::simulator::testing {

namespace {

// Builds relation documents in memory: a source of simulator point tables, a small project with
// fixed points and a generated one of a chosen size. In both projects the document and the editing
// object use the same source, so they work on the same tables. The constructors set the stations
// first, then add the points, and call editing.OnUpdate() last so that the lists show the finished
// document. Links in the small project are made by picks in the point lists, while the large one
// writes its relation records straight into the document and has them checked.
DocumentServices servicesFor(SimulatorPointSource& simulator, Log& log)
{
    DocumentServices s;
    s.log = &log;
    // The lambda keeps a reference, so the source has to outlive the document. The projects
    // declare simulator before doc, and members are destroyed in reverse order. The tables are
    // fetched at each call, so names added later are seen.
    s.simulatorTables = [&simulator] { return simulator.tables(); };
    return s;
}

std::string numbered(const char* prefix, int n)
{
    char text[32];
    // The number is padded to five digits: "PA" and 7 give "PA00007". Longer text is cut to fit
    // the buffer.
    std::snprintf(text, sizeof text, "%s%05d", prefix, n);
    return text;
}

} // namespace

// ---- the simulator host in memory -------------------------------------------------------------

BufferSimulatorSource::BufferSimulatorSource(const Names& analog, const Names& digital)
    : m_analogNames(analog), m_digitalNames(digital), m_analog(pointTableBytes(analog)),
      m_digital(pointTableBytes(digital)), m_analogCount(static_cast<std::int32_t>(analog.size())),
      m_digitalCount(static_cast<std::int32_t>(digital.size())), m_hostAnalog(m_analogCount),
      m_hostDigital(m_digitalCount)
{
}

SimulatorTables BufferSimulatorSource::tables() const
{
    // The counts are the program's own, not the sizes of the name lists, so points added by the
    // host stay outside the counts until setCounts raises them.
    return {SimulatorPointTable(m_analog, m_analogCount), SimulatorPointTable(m_digital, m_digitalCount)};
}

void BufferSimulatorSource::addAnalog(const Names& names)
{
    m_analogNames.insert(m_analogNames.end(), names.begin(), names.end());
    // The whole table is built again from the names, so the new points take the next indices.
    // m_analogCount is left alone on purpose: two names added to eight give a host count of 10
    // against a program count of 8.
    m_analog = pointTableBytes(m_analogNames);
    m_hostAnalog = static_cast<std::int32_t>(m_analogNames.size());
}

void BufferSimulatorSource::addDigital(const Names& names)
{
    m_digitalNames.insert(m_digitalNames.end(), names.begin(), names.end());
    m_digital = pointTableBytes(m_digitalNames);
    m_hostDigital = static_cast<std::int32_t>(m_digitalNames.size());
}

void BufferSimulatorSource::rename(char type, std::int32_t index, const std::optional<std::string>& name)
{
    Names& names = type == kSimAnalog ? m_analogNames : m_digitalNames;
    // at() throws for an index outside the table, and a negative index becomes a huge one and
    // throws too. An empty name makes the point undefined; the counts do not change.
    names.at(static_cast<std::size_t>(index)) = name;
    (type == kSimAnalog ? m_analog : m_digital) = pointTableBytes(names);
}

std::shared_ptr<CRelationshipItem> relation(const std::string& dcsTag, char kind, std::int32_t number,
                                            const std::string& simName, char type, std::int32_t index, bool valid)
{
    auto r = std::make_shared<CRelationshipItem>();
    r->m_strDcsName = dcsTag;
    r->m_cDcsKind = kind;
    r->m_nDcsNumber = number;
    // The direction is derived from the kind, so a caller cannot make a record whose arrow
    // contradicts its DCS point.
    r->m_cDirection = isDcsOutputKind(kind) ? kToSimulator : kToDcs;
    r->m_strSimName = simName;
    r->m_cSimType = type;
    r->m_nSimIndex = index;
    r->m_bValid = valid ? 1 : 0;
    return r;
}

void setStations(CNexloDoc& doc, const std::vector<std::int32_t>& numbers)
{
    doc.m_stations.clear();
    for (const std::int32_t n : numbers) {
        auto s = std::make_shared<CNodeProp>();
        s->m_station = n;
        s->m_word1 = 2;
        s->m_address = "192.168.5." + std::to_string(10 + n);
        doc.m_stations.g_listStation.AddTail(s);
    }
    doc.m_stations.g_nStationCount = static_cast<std::int32_t>(numbers.size());
    // Messages from building the tables go to this local log, so the project's own log stays free
    // for what a test expects.
    StreamLog quiet;
    BuildStationTables(doc.m_stations, quiet);
}

// ---- the small project ------------------------------------------------------------------------

SmallProject::SmallProject()
    : simulator({std::nullopt, "FW_FLOW", "T_OUT", "VALVE_POS", "SPARE", std::nullopt, "ABCDEFGHIJKLMNOPQRST",
                 "DRUM_P"},
                {std::nullopt, "PUMP_RUN", "PUMP_CMD", "FAN_RUN"}),
      doc(servicesFor(simulator, log)), editing(doc, simulator, log)
{
    setStations(doc, {3, 7});
    addPoint(doc.m_listAI, 10, 3, "FW_FLOW", "给水流量");
    addPoint(doc.m_listAI, 11, 7, "T1", "出口温度");
    addPoint(doc.m_listAI, 12, 3, "P_DRUM", "汽包压力");
    addPoint(doc.m_listDI, 40, 3, "PUMP_RUN", "给水泵运行");
    addPoint(doc.m_listDI, 41, 7, "FAN_RUN", "风机运行");
    addPoint(doc.m_listRT, 20, 7, "RT20", "轴承温度");
    addPoint(doc.m_listTC, 30, 3, "TC30", "烟气温度");
    addPoint(doc.m_listAO, 50, 3, "VALVE", "调节阀指令");
    addPoint(doc.m_listAO, 51, 7, "DAMPER", "挡板指令");
    addPoint(doc.m_listDO, 60, 3, "PUMP_CMD", "给水泵启动");
    addPoint(doc.m_listDO, 61, 7, "FAN_CMD", "风机启动");
    // The picks search the rows of the lists, so the points must be in the lists before the first
    // pick.
    editing.OnUpdate();
}

void SmallProject::pickDcs(const std::string& tag)
{
    DcsPointList& dcs = editing.dcsPoints();
    for (int r = 0; r < dcs.size(); ++r)
        if (dcs.text(r, DcsPointList::Tag) == tag) {
            // The cursor moves to the row before the pick, as with a double-click. Only the first
            // row with this tag is picked; an unknown tag changes nothing and reports nothing.
            dcs.headlessCursor().selectRow(r, Scroll::WholeRows);
            dcs.PickPoint(r);
            return;
        }
}

void SmallProject::pickSimulator(const std::string& name)
{
    SimulatorPointList& sim = editing.simulatorPoints();
    for (int r = 0; r < sim.size(); ++r)
        if (sim.row(r).name == name) {
            sim.headlessCursor().selectRow(r, Scroll::WholeRows);
            sim.PickPoint(r);
            return;
        }
}

void SmallProject::link(const std::string& tag, const std::string& simulatorName)
{
    // The state is set first because it decides what a pick does. The second pick completes the
    // relation; if one name is not found, a half-built relation stays behind.
    editing.setEditState(EditState::New);
    pickDcs(tag);
    pickSimulator(simulatorName);
}

// ---- the large project ------------------------------------------------------------------------

LargeProject::LargeProject(int relations, int simulatorPoints, int dcsPoints)
    : simulator([simulatorPoints] {
          // Index 0 is left undefined, so PA00001 has index 1. An odd number of points is rounded
          // down: 7 gives three analog and three digital points.
          BufferSimulatorSource::Names analog{std::nullopt}, digital{std::nullopt};
          for (int i = 1; i <= simulatorPoints / 2; ++i) {
              analog.push_back(numbered("PA", i));
              digital.push_back(numbered("PD", i));
          }
          return std::make_unique<BufferSimulatorSource>(analog, digital);
      }()),
      doc(servicesFor(*simulator, log)), editing(doc, *simulator, log)
{
    std::vector<std::int32_t> stations;
    for (int s = 1; s <= 10; ++s)
        stations.push_back(s);
    setStations(doc, stations);
    // Four tenths AI, two DI, one each RT, TC, AO and DO.
    const std::array<int, 10> kinds = {kKindAI, kKindAI, kKindAI, kKindAI, kKindDI,
                                       kKindDI, kKindRT, kKindTC, kKindAO, kKindDO};
    // Indexed by kind code 1 to 6, so slot 0 stays unused. For 25 points the counts are 12 AI, 5
    // DI and 2 each of RT, TC, AO and DO.
    std::array<int, 7> perKind{};
    for (int i = 0; i < dcsPoints; ++i)
        ++perKind[static_cast<std::size_t>(kinds[static_cast<std::size_t>(i % 10)])];
    const auto fill = [&](auto& list, int kind, const char* prefix) {
        for (int n = 1; n <= perKind[static_cast<std::size_t>(kind)]; ++n)
            addPoint(list, n, 1 + n % 10, numbered(prefix, n), std::string(prefix) + " 描述 " + std::to_string(n));
    };
    fill(doc.m_listAI, kKindAI, "AI");
    fill(doc.m_listDI, kKindDI, "DI");
    fill(doc.m_listRT, kKindRT, "RT");
    fill(doc.m_listTC, kKindTC, "TC");
    fill(doc.m_listAO, kKindAO, "AO");
    fill(doc.m_listDO, kKindDO, "DO");

    // The relations walk through the same cycle of kinds as the points, so their numbers exist as
    // long as relations does not exceed dcsPoints. Ten relations use seven analog and three
    // digital simulator points, each point once.
    std::array<int, 7> used{};
    int analog = 0, digital = 0;
    for (int i = 0; i < relations; ++i) {
        const int kind = kinds[static_cast<std::size_t>(i % 10)];
        const int number = ++used[static_cast<std::size_t>(kind)];
        const char letter = dcsKindLetter(kind);
        const bool toDigital = kind == kKindDI || kind == kKindDO;
        const int index = toDigital ? ++digital : ++analog;
        doc.m_listRelation.AddTail(relation(numbered(dcsKindText(letter), number), letter, number,
                                            numbered(toDigital ? "PD" : "PA", index),
                                            toDigital ? kSimDigital : kSimAnalog, index));
    }
    CheckOptions options;
    options.simByIndex = true;
    // The records were added without picks, so they are checked against the tables before the
    // lists are filled.
    CheckRelations(doc, doc, simulator->tables(), options, "generated.rst", doc.m_listCheck);
    editing.OnUpdate();
}

} // namespace dcs::simulator::testing
