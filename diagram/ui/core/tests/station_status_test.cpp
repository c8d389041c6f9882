// The station status memory read into the document's station table, from hand-built memories.
#include "diagram/model/dovo_doc.h"
#include "diagram/ui/core/station_status.h"
#include "platform/ipc/testing/scratch_session.h"

#include <gtest/gtest.h>

#include <array>

using namespace dcs;
using namespace dcs::diagram;

namespace {

// One station record: number, status words 0x11/0x22 (+ station), main unit's address number,
// five flags in memory order (main A, main B, online, partner A, partner B), two unused words, n,
// n pairs and three unused words.
void putRecord(ByteWriter& w, std::int32_t station, std::int32_t mainAddress, std::array<std::int32_t, 5> flags,
               std::int32_t n)
{
    w.i32(station);
    w.i32(0x1100 + station);
    w.i32(0x2200 + station);
    w.i32(mainAddress);
    for (auto f : flags)
        w.i32(f);
    w.i32(-7);
    w.i32(-8);
    w.i32(n);
    for (std::int32_t i = 0; i < 2 * n; ++i)
        w.i32(1); // pairs that look like flags but are not read as such
    w.i32(1);
    w.i32(1);
    w.i32(1);
}

Bytes threeStations(std::int32_t n)
{
    ByteWriter w;
    w.i32(1); // network A up
    w.i32(2); // network B: not 1, so down
    putRecord(w, 7, 7, {1, 0, 1, 0, 1}, n);
    putRecord(w, 3, 53, {0, 1, 0, 1, 0}, n);
    putRecord(w, 50, 50, {1, 1, 2, 1, 1}, n);
    w.zeros(64);
    return w.take();
}

using Entry = std::array<std::int32_t, 8>;

TEST(StationStatus, ThreeStationsWithAndWithoutPairs)
{
    for (std::int32_t n : {0, 2}) {
        SCOPED_TRACE(n);
        CDovoDoc doc;
        const Bytes memory = threeStations(n);
        EXPECT_EQ(RefreshStationStatus(doc, memory, 3), 1);
        EXPECT_EQ(doc.m_netAAvailable, 1);
        EXPECT_EQ(doc.m_netBAvailable, 0);
        // status words, own address, main A, main B, partner A, partner B, online
        EXPECT_EQ(doc.m_stationStatus[6], (Entry{0x1107, 0x2207, 1, 1, 0, 0, 1, 1}));
        EXPECT_EQ(doc.m_stationStatus[2], (Entry{0x1103, 0x2203, 0, 0, 1, 1, 0, 0}));
        EXPECT_EQ(doc.m_stationStatus[49], (Entry{0x1132, 0x2232, 1, 1, 1, 1, 1, 0}));
        EXPECT_EQ(doc.m_stationStatus[0], Entry{}) << "a station without a record stays as it was";
    }
}

TEST(StationStatus, StationNumberOutsideTheRangeStopsTheReading)
{
    for (std::int32_t bad : {0, 51, 101}) {
        SCOPED_TRACE(bad);
        ByteWriter w;
        w.i32(1);
        w.i32(1);
        putRecord(w, 7, 7, {1, 1, 1, 1, 1}, 0);
        putRecord(w, bad, 7, {1, 1, 1, 1, 1}, 0);
        putRecord(w, 3, 3, {1, 1, 1, 1, 1}, 0);
        const Bytes memory = w.take();
        CDovoDoc doc;
        EXPECT_EQ(RefreshStationStatus(doc, memory, 3), 0);
        EXPECT_EQ(doc.m_stationStatus[6][7], 1) << "read before the bad record";
        EXPECT_EQ(doc.m_stationStatus[2], Entry{}) << "not read after it";
    }
}

TEST(StationStatus, CountsThatWouldPassTheMemoryStayInsideIt)
{
    // The second record's n points far beyond the memory; n = -3 would step backwards.
    for (std::int32_t n : {1000000, 0x7FFFFFFF, -3}) {
        SCOPED_TRACE(n);
        ByteWriter w;
        w.i32(1);
        w.i32(1);
        putRecord(w, 7, 7, {1, 1, 1, 1, 1}, 0);
        const std::size_t countAt = w.size() + 11 * 4;
        putRecord(w, 3, 3, {1, 1, 1, 1, 1}, 0);
        Bytes memory = w.take();
        storeLE<std::int32_t>(memory.data() + countAt, n);
        CDovoDoc doc;
        EXPECT_EQ(RefreshStationStatus(doc, memory, 3), 0);
        EXPECT_EQ(doc.m_stationStatus[6][7], 1);
        EXPECT_EQ(doc.m_stationStatus[2], Entry{}) << "a record whose items would pass the memory is not taken";
    }
    // A memory that ends inside a record, and one too short for the network words.
    Bytes cut = threeStations(0);
    cut.resize(2 * 4 + 15 * 4 + 8 * 4);
    CDovoDoc doc;
    EXPECT_EQ(RefreshStationStatus(doc, cut, 3), 0);
    EXPECT_EQ(doc.m_stationStatus[6][7], 1);
    EXPECT_EQ(RefreshStationStatus(doc, ByteView(cut.data(), 6), 3), 0);
    // A station count beyond what the memory holds stops at the zeros after the records.
    EXPECT_EQ(RefreshStationStatus(doc, threeStations(0), 10), 0);
}

TEST(StationStatus, TheMemoryIsOpenedReadOnlyAndCreatedWhenMissing)
{
    ipctest::ScratchSession session;
    SharedMemory memory = OpenStatusMemory();
    ASSERT_TRUE(memory.isOpen());
    EXPECT_EQ(memory.size(), kStatusMemorySize);
    {
        // Filled from outside, seen through the read-only view.
        SharedMemory writer = SharedMemory::open(kStatusMemoryName, 0, SharedMemory::Access::ReadWrite);
        const Bytes b = threeStations(2);
        std::copy(b.begin(), b.end(), writer.data());
    }
    CDovoDoc doc;
    EXPECT_EQ(RefreshStationStatus(doc, ByteView(memory.data(), memory.size()), 3), 1);
    EXPECT_EQ(doc.m_stationStatus[2][0], 0x1103);
    SharedMemory::remove(kStatusMemoryName);
}

} // namespace
