// The faceplate block index over files the compiler wrote: two stations with a device drive block
// 7 and an extended device drive (type 106), station 50 passed over, a missing or damaged file
// passing over only its station, and the 15000-slot bound.
#include "station/core/block_index.h"

#include "diagram/blocks/analog/control_pid.h"
#include "diagram/blocks/control/control_device.h"
#include "diagram/blocks/control/control_device_ex.h"
#include "diagram/compiler/compiler.h"
#include "diagram/testing/compile_fixture.h"
#include "platform/file/file.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::station;

namespace {

// Checks the block index against run files made by the real compiler in a project folder of the
// fixture. The fixture compiles stations 1 and 2 alike, and each test sets the list of station
// numbers, loads the index and looks at the table counts, entries and result. The log collects
// every message as a line of text, so a test can tell which station's file was passed over, or
// that nothing was reported.
struct LineLog : Log {
    std::vector<std::string> lines;
    void Show(const Message& m) override { lines.push_back(m.text); }
};

// Compiles a station with a PID, a device drive numbered 7 and an extended device drive.
void CompileStation(diagram::test::Compiler& compile, int station)
{
    diagram::CDovoDoc doc;
    doc.m_station = station;
    diagram::DiagramBuilder b(doc);
    b.Place<diagram::CControlPid>(1, 200, -100, 70, 190);
    b.Place<diagram::CControlDeviceEx>(1, 400, -100, 70, 140);
    auto& device = b.Place<diagram::CControlDevice>(1, 600, -100, 70, 140);
    // This value comes back as the entry's blockNumber, so it has to be set before the diagram is
    // compiled.
    device.rectCount = 7;
    ASSERT_TRUE(compile(doc).ok);
}

struct BlockIndex : ::testing::Test {
    diagram::test::Compiler compile;
    StationTables tables;
    LineLog log;
    void SetUp() override
    {
        CompileStation(compile, 1);
        CompileStation(compile, 2);
        // Station 50 gets a valid file, so its absence from the tables cannot be put down to a
        // missing one.
        std::filesystem::copy_file(compile.project.fbd("graph_1.fbd"), compile.project.fbd("graph_50.fbd"));
    }
};

TEST_F(BlockIndex, StationsInListOrderWithoutStation50)
{
    tables.stationNumbers = {2, 50, 1};
    // The result is 1 when no listed station failed, and -1 as soon as one file could not be used,
    // even though the others are loaded.
    EXPECT_EQ(LoadBlockIndex(tables, compile.project.root, log), 1);
    const BlockValueTable& device = tables.blockTables[0];
    ASSERT_EQ(device.count, 2);
    EXPECT_EQ(device.entries[0].station, 2);
    EXPECT_EQ(device.entries[0].blockNumber, 7);
    EXPECT_EQ(device.entries[1].station, 1);
    EXPECT_EQ(device.entries[1].blockNumber, 7);
    EXPECT_EQ(tables.blockTables[2].count, 2) << "one PID per station";
    EXPECT_EQ(tables.blockTables[2].entries[0].blockNumber, 1);
    // These tables stay empty although each station also holds an extended device drive: its type
    // code 106 belongs to no table.
    for (std::size_t k : {1u, 3u, 4u, 5u, 6u, 7u})
        EXPECT_EQ(tables.blockTables[k].count, 0) << k;
    EXPECT_TRUE(log.lines.empty());

    // Values come by position: the same block number found by station.
    tables.blockTables[0].entries[0].value = 1;
    tables.blockTables[0].entries[1].value = 2;
    EXPECT_EQ(tables.GetBlockBit(2, 0, 7, 0), 1);
    EXPECT_EQ(tables.GetBlockBit(1, 0, 7, 1), 1);
    EXPECT_EQ(tables.GetBlockBit(1, 0, 7, 0), 0);
}

TEST_F(BlockIndex, AMissingOrDamagedFilePassesOverItsStationOnly)
{
    // Station 3 has no file and stands in the middle, so finding station 2 as the second entry
    // proves that loading went on after the failure.
    tables.stationNumbers = {1, 3, 2};
    EXPECT_EQ(LoadBlockIndex(tables, compile.project.root, log), -1);
    ASSERT_EQ(tables.blockTables[0].count, 2);
    EXPECT_EQ(tables.blockTables[0].entries[1].station, 2);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("graph_3.fbd"), std::string::npos) << log.lines[0];

    Bytes b = readFile(compile.project.fbd("graph_1.fbd"));
    // Two bytes off the end are enough to drop the whole station: none of its blocks remains in
    // the table.
    b.resize(b.size() - 2);
    writeFileAtomic(compile.project.fbd("graph_1.fbd"), b);
    StationTables again;
    again.stationNumbers = {1, 2};
    log.lines.clear();
    EXPECT_EQ(LoadBlockIndex(again, compile.project.root, log), -1);
    ASSERT_EQ(again.blockTables[0].count, 1);
    EXPECT_EQ(again.blockTables[0].entries[0].station, 2);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("graph_1.fbd"), std::string::npos) << log.lines[0];
}

TEST_F(BlockIndex, AFullTableTakesNoMore)
{
    tables.stationNumbers = {1, 2};
    // Loading appends to the count it finds, so one slot is left: station 1 takes the last one,
    // and station 2's device is refused with one log line.
    tables.blockTables[0].count = static_cast<std::int32_t>(kBlockTableSlots) - 1;
    LoadBlockIndex(tables, compile.project.root, log);
    EXPECT_EQ(tables.blockTables[0].count, static_cast<std::int32_t>(kBlockTableSlots));
    EXPECT_EQ(tables.blockTables[0].entries.back().station, 1);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(BlockKindOfTypeCode(106), -1);
    EXPECT_EQ(BlockKindOfTypeCode(100), 7);
}

} // namespace
