// The simulator host's areas: the instance a command line selects, opening, and the point tables.
#include "simulator/host/simulator_memory.h"
#include "simulator/testing/fake_simulator_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace dcs::simulator {
namespace {

using testing::FakeSimulatorHost;

// Runs the instance choice, the opening and the table reading against areas made by the test
// itself. The fixture sets a name prefix for the tests that create shared memory; the command line
// and point table tests need none, as they work on plain strings and bytes. The fake hosts are
// local objects, and which instances exist at each call decides the expected result.
class NexloSimulatorMemoryTest : public ::testing::Test {
protected:
    // The process id gives test programs running at the same time different prefixes.
    void SetUp() override
    {
        ::setenv("DCS_SHM_PREFIX", ("simhost" + std::to_string(::getpid()) + "_").c_str(), 1);
    }
    void TearDown() override { ::unsetenv("DCS_SHM_PREFIX"); }
};

TEST(NexloSimulatorInstance, TrailingDigitsOfTheCommandLine)
{
    // Blanks are skipped even between digits, so "x 1 2" reads as 12, while "12b" stops at its
    // last character with no digit collected. 2147483647 is the largest number accepted.
    struct Case {
        const char* line;
        std::optional<int> instance;
    } cases[] = {
        {"12", 12},          {"nexlo 12", 12},   {"table.rst 7 ", 7}, {"x 1 2", 12},
        {"007", 7},          {"abc", std::nullopt}, {"12b", std::nullopt}, {"", std::nullopt},
        {"   ", std::nullopt}, {"99999999999", std::nullopt}, {"2147483647", 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SimulatorMemory::instanceFromCommandLine(c.line), c.instance) << '"' << c.line << '"';
}

TEST_F(NexloSimulatorMemoryTest, CommandLineEndingIn12OpensTheAreasOfInstance12)
{
    // A lower instance is present too, so the test shows that the number on the command line wins
    // over the first one found.
    FakeSimulatorHost first(3, {std::nullopt, "A3"}, {std::nullopt}, 2, 1);
    FakeSimulatorHost twelfth(12, {std::nullopt, "A12", "B12"}, {std::nullopt, "D12"});
    const auto n = SimulatorMemory::selectInstance("nexlo 12");
    ASSERT_EQ(n, 12);
    SimulatorMemory m;
    ASSERT_EQ(m.open(*n), SimulatorMemory::OpenStatus::Opened);
    EXPECT_EQ(m.instance(), 12);
    // The undefined entry at index 0 counts as well: three analog and two digital records.
    EXPECT_EQ(m.analogCount(), 3);
    EXPECT_EQ(m.digitalCount(), 2);
    EXPECT_EQ(m.tables().analog.name(2), "B12");
    EXPECT_EQ(m.tables().digital.name(1), "D12");
    // Three analog points of 8 bytes each.
    EXPECT_EQ(m.area(SimulatorMemory::AnalogValues).size(), 24u);
}

TEST_F(NexloSimulatorMemoryTest, EmptyCommandLineTakesTheFirstPresentInstance)
{
    EXPECT_EQ(SimulatorMemory::selectInstance(""), std::nullopt);
    // The higher number is created first, so the answer 7 shows that the search goes by number and
    // not by age.
    FakeSimulatorHost later(40, {std::nullopt}, {std::nullopt}, 5, 5);
    FakeSimulatorHost earlier(7, {std::nullopt, "A7"}, {std::nullopt}, 2, 1);
    const auto n = SimulatorMemory::selectInstance("");
    ASSERT_EQ(n, 7);
    SimulatorMemory m;
    // A digital count of 1 is accepted here because the analog count is 2; only 1 and 1 together
    // mean no configuration.
    ASSERT_EQ(m.open(*n), SimulatorMemory::OpenStatus::Opened);
    EXPECT_EQ(m.tables().analog.name(1), "A7");
}

TEST_F(NexloSimulatorMemoryTest, MissingAreaShortControlBlockAndNoConfigurationAreRefused)
{
    SimulatorMemory m;
    // Only the control block of instance 5 exists.
    FakeSimulatorHost::createArea("Global\\mcbsh5", testing::controlBlockBytes(3, 3));
    // The search looks at the control block alone, so it finds instance 5 although open() then
    // refuses it.
    EXPECT_EQ(SimulatorMemory::selectInstance(""), 5);
    EXPECT_EQ(m.open(5), SimulatorMemory::OpenStatus::AreaMissing);
    EXPECT_FALSE(m.isOpen());
    // No host object stands behind this area, so it is removed by hand; left in place, later
    // searches could find instance 5.
    SharedMemory::remove("Global\\mcbsh5");

    {
        FakeSimulatorHost host(6, {std::nullopt}, {std::nullopt});
        // With 150 bytes the control block ends in the middle of the digital count, which needs
        // 152.
        FakeSimulatorHost::createArea("Global\\mcbsh6", Bytes(150, 0));
        EXPECT_EQ(m.open(6), SimulatorMemory::OpenStatus::MapFailed);
        EXPECT_FALSE(m.isOpen());
    }
    FakeSimulatorHost empty(8, {std::nullopt}, {std::nullopt}, 1, 1);
    EXPECT_EQ(m.open(8), SimulatorMemory::OpenStatus::NoConfiguration);
}

TEST(NexloSimulatorPointTable, DefinedEntriesAndNamesStayInsideTheArea)
{
    const Bytes bytes = testing::pointTableBytes(
        {std::nullopt, "FW_FLOW", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", std::nullopt, "给水"});
    // The control block claims more points than the area holds.
    SimulatorPointTable t(bytes, 9);
    EXPECT_FALSE(t.isDefined(0));
    EXPECT_TRUE(t.isDefined(1));
    EXPECT_EQ(t.name(1), "FW_FLOW");
    EXPECT_EQ(t.rawName(2), "ABCDEFGHIJKLMNOPQRST"); // 20 bytes, not terminated
    EXPECT_EQ(t.name(4), "给水");
    // Index 5 is below the claimed count of 9, but the area holds only the records 0 to 4.
    EXPECT_FALSE(t.isDefined(5));
    EXPECT_EQ(t.rawName(5), "");
    EXPECT_FALSE(t.isDefined(-1));
    EXPECT_EQ(t.rawName(-1), "");

    // The opposite limit: record 4 is in the area and defined, yet a count of 2 ends the table at
    // index 1.
    SimulatorPointTable counted(bytes, 2);
    EXPECT_FALSE(counted.isDefined(4));
}

} // namespace
} // namespace dcs::simulator
