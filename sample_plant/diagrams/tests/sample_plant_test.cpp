// The sample plant as processes: the diagrams written and compiled by our compiler are loaded by
// the controller process of each station; station 1's step sequence starts its pump; station 1's NETAO reaches station 2's NETAI, whose value
// shows in station 2's IO value datagram as its AM point; an injected input reaches an AO terminal.
#include "platform/bytes/bytes.h"
#include "platform/net/net.h"
#include "platform/process/process.h"
#include "sample_plant/diagrams/sample_diagrams.h"
#include "sample_plant/testing/sample_plant_processes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace dcs::sample {
namespace {

using namespace std::chrono_literals;

// The record of (kind, point) in an IO value datagram of a station, read up to its value, if the
// datagram holds one.
std::optional<ByteReader> RecordAtValue(ByteView d, int station, int kind, int point)
{
    ByteReader r(d);
    if (r.u16() != 7678 || r.u16() != station)
        return std::nullopt;
    r.u16();
    const int count = r.u16();
    for (int k = 0; k < count; ++k) {
        const int recordKind = r.u16();
        ByteReader rec(r.bytes(r.u16()));
        if (recordKind == kind && rec.i32() == point) {
            rec.i32();
            return rec;
        }
    }
    return std::nullopt;
}

// The value of an analog IO record (kind, point) in an IO value datagram of a station.
std::optional<double> RecordValue(ByteView d, int station, int kind, int point)
{
    if (auto rec = RecordAtValue(d, station, kind, point))
        return rec->f32();
    return std::nullopt;
}

// The value of a DO record (kind 5) of a point in an IO value datagram of a station.
std::optional<int> DigitalOutputValue(ByteView d, int station, int point)
{
    if (auto rec = RecordAtValue(d, station, 5, point))
        return rec->i16();
    return std::nullopt;
}

// The sample project, its two controller processes and a listener on the IO value port.
struct SamplePlant : ::testing::Test {
    sampletest::SamplePlantProcesses plant;
    std::optional<UdpSocket> socket;

    void SetUp() override
    {
        if (const std::string missing = plant.missingPrograms(); !missing.empty())
            GTEST_SKIP() << "not built: " << missing;
        ASSERT_TRUE(plant.writeProject());
        socket = UdpSocket::bind(2666, 0, true);
        for (int n : {1, 2})
            plant.startStation(n);
    }
    // Reads IO value datagrams for at most 10 s until `done` returns true for one.
    bool WaitFor(const std::function<bool(ByteView)>& done)
    {
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < end) {
            auto d = socket->receive(65536, 200ms);
            try {
                if (d && done(d->data))
                    return true;
            } catch (const ByteError&) {
            }
        }
        return false;
    }
};

TEST_F(SamplePlant, StationsRunTheCompiledDiagramsAndShareAValue)
{
    bool station1Seen = false;
    std::optional<double> shared;
    EXPECT_TRUE(WaitFor([&](ByteView d) {
        station1Seen = station1Seen || RecordValue(d, 1, 3, 41).has_value(); // its AO point
        if (auto v = RecordValue(d, 2, 6, kSharedPoint))
            shared = v;
        return station1Seen && shared == kSharedValue;
    }));
    EXPECT_TRUE(station1Seen);
    EXPECT_EQ(shared, std::optional<double>(kSharedValue));
}

// Station 1's step sequence demands the feed pump's start in its first step: the pump drive, in
// automatic from its default mode, raises its start command at DO LAB10AP001XA01 (61).
TEST_F(SamplePlant, TheSequenceStartsThePump)
{
    EXPECT_TRUE(WaitFor([&](ByteView d) { return DigitalOutputValue(d, 1, 61) == std::optional<int>(1); }));
}

// The input channel of the controller: an IoInputPacket on UDP 6600 + station sets an AI point.
TEST_F(SamplePlant, InjectedInputReachesTheAoTerminal)
{
    // Station 2 wires AI point 4 straight to AO point 42.
    Bytes packet(8 + 8);
    storeLE<std::uint16_t>(packet.data(), 7698);
    storeLE<std::int16_t>(packet.data() + 2, 2);
    storeLE<std::uint16_t>(packet.data() + 4, 8);
    storeLE<std::int16_t>(packet.data() + 6, 1);
    storeLE<std::int16_t>(packet.data() + 8, 0); // AI
    storeLE<std::int16_t>(packet.data() + 10, 4);
    storeLE<float>(packet.data() + 12, 33.0f);
    auto sender = UdpSocket::sender();
    const Endpoint input{*parseAddress("127.0.0.1"), 6602};
    EXPECT_TRUE(WaitFor([&](ByteView d) {
        sender.sendTo(input, packet);
        return RecordValue(d, 2, 3, 42) == std::optional<double>(33.0);
    }));
}

} // namespace
} // namespace dcs::sample
