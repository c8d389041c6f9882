// The shared area of the readings: its layout against hand-built bytes, and that the program's
// end clears it or reports why it cannot have it.
#include "combustion/core/guidance_area.h"
#include "platform/ipc/testing/scratch_session.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace dcs;
using namespace dcs::combustion;

namespace {

TEST(GuidanceArea, ReadingsAtTheirOffsetsAsLittleEndianFloat32)
{
    // 500.0f = 0x43FA0000 at byte 0 (Pd of pipe 0), 900.0f = 0x44610000 at byte 64 + 7 x 4 (Ps of
    // pipe 7), 105.0f = 0x42D20000 at byte 128 (Th of pipe 0), -2.5f = 0xC0200000 at byte 192 + 15 x 4
    // (Tm of pipe 15); byte 256 on is not read.
    Bytes area(kGuidanceAreaSize, 0);
    auto put = [&](std::size_t at, std::uint8_t b3, std::uint8_t b2, std::uint8_t b1) {
        area[at + 1] = b1;
        area[at + 2] = b2;
        area[at + 3] = b3;
    };
    put(0, 0x43, 0xFA, 0x00);
    put(92, 0x44, 0x61, 0x00);
    put(128, 0x42, 0xD2, 0x00);
    put(252, 0xC0, 0x20, 0x00);
    put(256, 0x3F, 0x80, 0x00);

    const GuidanceInputs in = ReadGuidanceInputs(area);
    EXPECT_EQ(in.Pd[0], 500.0);
    EXPECT_EQ(in.Ps[7], 900.0);
    EXPECT_EQ(in.Th[0], 105.0);
    EXPECT_EQ(in.Tm[15], -2.5);
    EXPECT_EQ(in.Pd[1], 0.0);
    EXPECT_EQ(in.Ps[0], 0.0);

    // The stand-in writer puts them back at the same bytes.
    Bytes written(kGuidanceAreaSize, 0);
    WriteGuidanceInputs(written, in);
    EXPECT_TRUE(std::equal(written.begin(), written.begin() + kGuidanceInputBytes, area.begin()));

    EXPECT_THROW(ReadGuidanceInputs(ByteView(area).first(255)), ByteError);
}

TEST(GuidanceArea, OpeningClearsWhatAnEarlierRunLeft)
{
    ipctest::ScratchSession session;
    {
        SharedMemory left = SharedMemory::createOrOpen(kGuidanceAreaName, kGuidanceAreaSize);
        std::fill(left.data(), left.data() + kGuidanceAreaSize, std::uint8_t{0x41});
    }
    GuidanceArea area;
    std::string error;
    ASSERT_TRUE(area.Open(error)) << error;
    SharedMemory seen = SharedMemory::open(kGuidanceAreaName, kGuidanceAreaSize, SharedMemory::Access::ReadOnly);
    EXPECT_TRUE(std::all_of(seen.data(), seen.data() + kGuidanceAreaSize, [](std::uint8_t b) { return b == 0; }));

    // What the outside writer puts there is read on the next tick.
    SharedMemory writer = SharedMemory::open(kGuidanceAreaName, kGuidanceAreaSize, SharedMemory::Access::ReadWrite);
    GuidanceInputs in;
    in.Tm[3] = 80;
    WriteGuidanceInputs(writer.bytes(), in);
    EXPECT_EQ(area.Read().Tm[3], 80.0);
    SharedMemory::remove(kGuidanceAreaName);
}

TEST(GuidanceArea, AnAreaThatCannotBeMadeIsReportedAndReadsAsZero)
{
    ipctest::ScratchSession session;
    // A folder where the area's object would be: it can be neither created nor opened.
    const std::filesystem::path blocker = "/dev/shm" + SharedMemory::objectName(kGuidanceAreaName);
    std::filesystem::create_directory(blocker);
    GuidanceArea area;
    std::string error;
    EXPECT_FALSE(area.Open(error));
    EXPECT_NE(error.find("DDEOName"), std::string::npos) << error;
    EXPECT_FALSE(area.isOpen());
    EXPECT_EQ(area.Read().Pd[0], 0.0);
    std::filesystem::remove(blocker);
}

} // namespace
