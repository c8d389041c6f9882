// Joining the network maps in the program: the partner's map first, bytes unchanged; a missing
// part leaves an older map as it was.
#include "controller_tools/zentoc/core/netmap_merge.h"
#include "controller_tools/zentoc/core/tests/zentoc_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace dcs::zentoc;
using fixture::readText;
using fixture::writeText;

TEST(NetmapMerge, PartnersMapFirstThenTheOwn)
{
    fixture::Plant plant(false);
    fixture::RecordingLog log;
    writeText(plant.dpu("netmap.1"), std::string("p1\r\n\x1a\x00", 6));
    writeText(plant.dpu("netmap.2"), "p2\n");
    writeText(plant.dpu("netmap.dpu"), "own\n");
    ASSERT_TRUE(mergeNetmapFiles(plant.work(), 7, log));
    EXPECT_EQ(readText(plant.dpu("netmap")), std::string("p1\r\n\x1a\x00own\n", 10));
    ASSERT_TRUE(mergeNetmapFiles(plant.work(), 57, log));
    EXPECT_EQ(readText(plant.dpu("netmap")), "p2\nown\n");
    EXPECT_TRUE(log.shown.empty());

    std::filesystem::remove(plant.dpu("netmap.1"));
    EXPECT_FALSE(mergeNetmapFiles(plant.work(), 7, log));
    EXPECT_EQ(readText(plant.dpu("netmap")), "p2\nown\n");
    EXPECT_EQ(log.shown, (std::vector<std::string>{"找不到" + (plant.work() / "DPU/netmap").string()}));
}

} // namespace
