/*
 * Checks how a value passes from the NETAO and NETDO blocks of one station, through that station's
 * shared area, to the NETAI and NETDI blocks of another. sender() and receiver() describe the two
 * stations, NetStation loads one with its memories, and the tests then drive the scans by hand.
 * The order of those scans is what counts: a receiver sees a value only in a scan that follows the
 * sender's. Where a test needs contents no sender would publish, it writes the area itself.
 */
#include "controller/scan/tests/block_script.h"

#include "platform/log/log.h"
#include "controller/publish/station_memory.h"
#include "controller/testing/controller_fixture.h"

#include <limits>
#include <memory>
#include <sstream>

using namespace script;
using namespace dcs::controller;

namespace {

using enum dcs::runfile::TypeCode;
constexpr std::int32_t kSender = 3, kReceiver = 4;

// A test station with its shared memories: its own area, the peer areas its NETAI and NETDI name.
struct NetStation {
    // Members are set up in declaration order, so logLines exists before log takes its address,
    // and the tables are loaded before create() looks through their blocks for peers.
    NetStation(std::int32_t station, const fixture::RunFileBuilder& b) : s(b.bytes()), log(&logLines)
    {
        memories = StationMemories::create(station, s.tables->blocks, log);
        // The scan gets a bare pointer; the memories stay owned by this NetStation.
        s.scan->memories = memories.get();
    }
    fixture::TestStation s;
    std::ostringstream logLines;
    dcs::StreamLog log;
    std::unique_ptr<StationMemories> memories;
};

// Sender: NETAO 10 (AI1 constant) and NETDO 11 (DI1 constant); receiver: NETAI 20 and NETDI 21
// naming them.
struct NetCase {
    const char* name;
    double analogSent;
    std::int32_t digitalSent;
    // Differs from analogSent only where the sender clamps: 1500000 arrives as 1000000.
    double analogReceived;
    // A digital value out of range is replaced by 1 or 0, not by the limit: 2000000 arrives as 1,
    // -2000000 as 0, while 1000000 passes as it is.
    std::int32_t digitalReceived;
    // statusWord of the NETAO and NETDO after the scan.
    std::uint32_t analogStatus;
    std::uint32_t digitalStatus;
    const char* senderTrace = "";
};
void PrintTo(const NetCase& c, std::ostream* os) { *os << c.name; }

class StationConnectors : public ::testing::TestWithParam<NetCase> {
protected:
    // As a fixture member it is there before a test body builds its stations and goes only after
    // they are destroyed.
    fixture::ShmPrefix prefix{"alg1_net"};
};

fixture::RunFileBuilder sender(double analog, std::int32_t digital)
{
    fixture::RunFileBuilder b;
    b.add({NETAO, 10, {}, {analog}});
    // The cast is needed because a non-constant integer in a braced list of doubles is a narrowing
    // conversion.
    b.add({NETDO, 11, {}, {static_cast<double>(digital)}});
    return b;
}

// The two constants of NETAI and NETDI are the peer station and the block id there, in that order;
// the defaults name the blocks of sender().
fixture::RunFileBuilder receiver(std::int32_t station = kSender, std::int32_t analogId = 10,
                                 std::int32_t digitalId = 11)
{
    fixture::RunFileBuilder b;
    b.add({NETAI, 20, {}, {static_cast<double>(station), static_cast<double>(analogId)}});
    b.add({NETDI, 21, {}, {static_cast<double>(station), static_cast<double>(digitalId)}});
    return b;
}

TEST_P(StationConnectors, ValueCrossesStations)
{
    const NetCase& c = GetParam();
    NetStation a(kSender, sender(c.analogSent, c.digitalSent));
    NetStation b(kReceiver, receiver());
    // Published at the end of the sender's scan, read at the start of the receiver's next one.
    b.s.scans(1);
    EXPECT_EQ(b.s.ao(NETAI, 20), 0.0);
    a.s.scans(1);
    b.s.scans(1);
    // NaN is unequal even to itself, so EXPECT_EQ could not confirm it.
    if (std::isnan(c.analogReceived)) {
        EXPECT_TRUE(std::isnan(b.s.ao(NETAI, 20)));
    } else {
        EXPECT_EQ(b.s.ao(NETAI, 20), c.analogReceived);
    }
    EXPECT_EQ(b.s.dout(NETDI, 21), c.digitalReceived);
    EXPECT_EQ(statusWord(a.s, NETAO, 10), c.analogStatus);
    EXPECT_EQ(statusWord(a.s, NETDO, 11), c.digitalStatus);
    // The receiver gets the value after the sender's clamp, already in range, so it raises no bits
    // and traces nothing even in the clamping cases.
    EXPECT_EQ(statusWord(b.s, NETAI, 20), 0u);
    EXPECT_EQ(statusWord(b.s, NETDI, 21), 0u);
    EXPECT_EQ(a.s.trace.str(), c.senderTrace);
    EXPECT_EQ(b.s.trace.str(), "");
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Table, StationConnectors,
    ::testing::Values(NetCase{"InRange", 3.25, 5, 3.25, 5, 0, 0},
                      NetCase{"SenderClampsHigh", 1500000, 2000000, 1000000, 1, overflowHighBit(0), overflowHighBit(0),
                              "Overflow!!!!!!!\nOverflow!!!!\n"},
                      NetCase{"SenderClampsLow", -1500000, -2000000, -1000000, 0, overflowLowBit(0), overflowLowBit(0),
                              "Overflow!!!!!!!\nOverflow!!!!\n"},
                      NetCase{"LimitsPass", 1000000, 1000000, 1000000, 1000000, 0, 0},
                      NetCase{"NaNPasses", kNaN, 0, kNaN, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StationConnectors, MissingSenderOrBlockKeepsTheOutput)
{
    NetStation a(kSender, sender(7, 1));
    NetStation b(kReceiver, receiver(kSender, 99, 98)); // ids the sender does not publish
    fixture::RunFileBuilder r;
    r.add({NETAI, 30, {}, {9, 10}}); // station 9 never runs
    NetStation c(5, r);
    a.s.scans(1);
    b.s.scans(2);
    c.s.scans(2);
    EXPECT_EQ(b.s.ao(NETAI, 20), 0.0);
    EXPECT_EQ(b.s.dout(NETDI, 21), 0);
    EXPECT_EQ(c.s.ao(NETAI, 30), 0.0);

    // A value once received stands when the sender stops publishing it.
    NetStation d(6, receiver());
    d.s.scans(1);
    EXPECT_EQ(d.s.ao(NETAI, 20), 7.0);
    // This opens the same area that station 3 published into. Filling it with zeros sets both
    // counts to 0, so the next scans of d find no entry to match and leave its outputs alone.
    dcs::SharedMemory area = dcs::SharedMemory::createOrOpen(stationMemoryName(kSender), kStationMemorySize);
    std::fill(area.bytes().begin(), area.bytes().end(), 0);
    d.s.scans(2);
    EXPECT_EQ(d.s.ao(NETAI, 20), 7.0);
    EXPECT_EQ(d.s.dout(NETDI, 21), 1);
}

// A sender that does not clamp (written by hand here): the receivers clamp with their own bits.
TEST_F(StationConnectors, ReceiverClampsWhatItGets)
{
    NetStation b(kReceiver, receiver());
    dcs::SharedMemory area = dcs::SharedMemory::createOrOpen(stationMemoryName(kSender), kStationMemorySize);
    std::uint8_t* p = area.data();
    // One analog and one digital entry: the counts take bytes 0 to 7, the analog entry has its id
    // at 8 and its value at 12, and the digital entry follows at 8 + 12 = 20 with its value at 24.
    dcs::storeLE<std::int32_t>(p, 1);
    dcs::storeLE<std::int32_t>(p + 4, 1);
    dcs::storeLE<std::int32_t>(p + 8, 10);
    dcs::storeLE<double>(p + 12, 1500000.0);
    dcs::storeLE<std::int32_t>(p + 20, 11);
    dcs::storeLE<std::int32_t>(p + 24, -2000000);
    b.s.scans(1);
    EXPECT_EQ(b.s.ao(NETAI, 20), 1000000.0);
    EXPECT_EQ(statusWord(b.s, NETAI, 20), overflowHighBit(0));
    EXPECT_EQ(b.s.dout(NETDI, 21), 0);
    EXPECT_EQ(statusWord(b.s, NETDI, 21), overflowLowBit(0));
    EXPECT_EQ(b.s.trace.str(), "Overflow!!!!!!!\nOverflow!!!!\n");

    // Only the values change, the counts and ids still stand. Both receiving blocks drop their
    // overflow bits once the value is back in range.
    dcs::storeLE<double>(p + 12, 2.0);
    dcs::storeLE<std::int32_t>(p + 24, 1);
    b.s.scans(1);
    EXPECT_EQ(b.s.ao(NETAI, 20), 2.0);
    EXPECT_EQ(statusWord(b.s, NETAI, 20), 0u);
    EXPECT_EQ(statusWord(b.s, NETDI, 21), 0u);
}

TEST_F(StationConnectors, HoldAndForceDoNotApply)
{
    NetStation a(kSender, sender(7, 1));
    NetStation b(kReceiver, receiver());
    const std::uint32_t both = outputHoldBit(0) | outputForceBit(0);
    // The bits lie at byte 16 of the NETAI record but at byte 0 of the NETDI and NETAO records.
    b.s.runtime(NETAI, 20).bytes().set<std::uint32_t>(16, both);
    // The forced values, 99 here and 0 for the NETDI, differ from the sent 7 and 1, so a force
    // that took effect would show.
    b.s.value(NETAI, 20).setForcedAnalog(0, 99);
    b.s.runtime(NETDI, 21).bytes().set<std::uint32_t>(0, both);
    b.s.value(NETDI, 21).setForcedDigital(0, 0);
    a.s.runtime(NETAO, 10).bytes().set<std::uint32_t>(0, both);
    a.s.scans(1);
    b.s.scans(1);
    EXPECT_EQ(b.s.ao(NETAI, 20), 7.0);
    EXPECT_EQ(b.s.dout(NETDI, 21), 1);
    EXPECT_EQ(statusWord(b.s, NETAI, 20), both) << "the command bits stay as set";
}

// NETAO leaves an overflow bit standing after an in-range value; NETDO clears its bits.
TEST_F(StationConnectors, OverflowBitsAfterReturningInRange)
{
    NetStation a(kSender, sender(1500000, 2000000));
    a.s.scans(1);
    setRunField(a.s, NETAO, 10, 192, 4);
    setRunField(a.s, NETDO, 11, 192, 1);
    a.s.scans(1);
    EXPECT_EQ(statusWord(a.s, NETAO, 10), overflowHighBit(0));
    EXPECT_EQ(statusWord(a.s, NETDO, 11), 0u);
    EXPECT_EQ(a.s.value(NETAO, 10).analogInput(0), 4.0);
    EXPECT_EQ(a.s.runtime(NETAO, 10).bytes().get<std::int32_t>(4), 2) << "execution counter";
}

// A NETAO fed by another block publishes that block's output of this scan.
TEST_F(StationConnectors, WiredSenderPublishesThisScansValue)
{
    fixture::RunFileBuilder s;
    s.add({TypeCode::STEP, 5, {}, {1, 0.5, 8, 2}}); // STEP: 2, then 8 from the second scan
    // The constant 0 would reach the receiver if the wire from block 5 were ignored.
    s.add({NETAO, 10, {{5, 1}}, {0}});
    NetStation a(kSender, s);
    NetStation b(kReceiver, receiver());
    a.s.scans(1);
    b.s.scans(1);
    // Publishing ahead of the block pass would send the STEP output of the scan before, so 2 and
    // then 8 also prove the order within the scan.
    EXPECT_EQ(b.s.ao(NETAI, 20), 2.0);
    a.s.scans(1);
    b.s.scans(1);
    EXPECT_EQ(b.s.ao(NETAI, 20), 8.0);
}

} // namespace
