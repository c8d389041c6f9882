// The stations' shared memories: one per listed station, 4000 bytes, the head cleared also when
// an earlier run left bytes in it.
#include "controller_tools/zalto/core/station_memories.h"
#include "controller_tools/zalto/core/tests/zalto_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace {

using namespace dcs::zalto;
using dcs::SharedMemory;

TEST(StationMemories, CreatedForEveryListedStationWithTheHeadCleared)
{
    const std::string prefix = "zalto_mem_" + std::to_string(::getpid()) + "_";
    ::setenv("DCS_SHM_PREFIX", prefix.c_str(), 1);
    EXPECT_EQ(stationMemoryName(3), "ZALTO_SHAREMEM3");
    EXPECT_EQ(stationMemoryName(12), "ZALTO_SHAREMEM12");
    {
        // Station 2's memory is left over with bytes in it.
        auto old = SharedMemory::createOrOpen("ZALTO_SHAREMEM2", kStationMemorySize);
        for (std::size_t i = 0; i < 12; ++i)
            old.data()[i] = 0xAB;
    }
    fixture::RecordingLog log;
    {
        const auto memories = createStationMemories({1, 2, 51}, log);
        EXPECT_TRUE(log.shown().empty());
        ASSERT_EQ(memories.size(), 3u);
        for (const char* name : {"ZALTO_SHAREMEM1", "ZALTO_SHAREMEM2", "ZALTO_SHAREMEM51"}) {
            auto m = SharedMemory::open(name, 0, SharedMemory::Access::ReadOnly);
            EXPECT_EQ(m.size(), kStationMemorySize) << name;
            for (std::size_t i = 0; i < 8; ++i)
                EXPECT_EQ(m.data()[i], 0) << name << " byte " << i;
        }
        EXPECT_EQ(SharedMemory::open("ZALTO_SHAREMEM2", 0, SharedMemory::Access::ReadOnly).data()[8], 0xAB)
            << "nothing but the two integers is written";
        EXPECT_FALSE(SharedMemory::exists("ZALTO_SHAREMEM3"));
    }
    for (const char* name : {"ZALTO_SHAREMEM1", "ZALTO_SHAREMEM2", "ZALTO_SHAREMEM51"})
        SharedMemory::remove(name);
    ::unsetenv("DCS_SHM_PREFIX");
}

TEST(StationMemories, FailureShowsItsMessageAndTheNextStationFollows)
{
    // A prefix that makes the names longer than the system allows: no memory can be created.
    ::setenv("DCS_SHM_PREFIX", std::string(300, 'x').c_str(), 1);
    fixture::RecordingLog log;
    const auto memories = createStationMemories({1, 2}, log);
    ::unsetenv("DCS_SHM_PREFIX");
    EXPECT_TRUE(memories.empty());
    EXPECT_EQ(log.shownTexts(), (std::vector<std::string>{"Create File Mapping Failed", "Create File Mapping Failed"}));
}

} // namespace
