// The main frame's messages as other programs send them, through a window class of platform/ipc:
// "MR77" acknowledging one point or a list, "NR77" naming a picture, "LR77" changing a record,
// packets out of their bounds ignored with a log line, "NSGetData" copying the status area into
// the station status records.
#include "station/pelmonb/core/frame_messages.h"
#include "station/pelmonb/core/tests/pelmonb_fixture.h"

#include "platform/ipc/testing/scratch_session.h"
#include "platform/ipc/window_socket.h"
#include "platform/text/text.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <memory>

using namespace dcs;
using namespace dcs::station;
using namespace dcs::station::pelmonb;
using namespace dcs::station::pelmonb::test;

namespace {

struct FrameMessages : ::testing::Test {
    ipctest::ScratchSession session;
    ipc::WindowClass frame{"PelmonBFrameTest"};
    std::unique_ptr<PelmonStation> station = std::make_unique<PelmonStation>();
    Bytes statusArea = Bytes(5000, 0);
    LineLog log;
    int blinkingRefreshed = 0;
    int picturesShown = 0;
    // The hooks only count their calls, so a test can tell a message that redraws from one that
    // was ignored.
    FrameHooks hooks{[this] { ++blinkingRefreshed; }, [this] { ++picturesShown; }};

    void SetUp() override
    {
        PointDatabase& db = station->state.database;
        // Both points carry number 5, so a message reaches the right one only by its kind.
        AddPoint(db.listDataAI, 5);
        AddPoint(db.listDataDO, 5);
        station->state.points.Load(db);
        station->IndexPoints();
        station->state.tables.stationNumbers = {1, 2};
    }

    // Sends the message as another program would and hands what the window class receives to
    // the frame.
    bool Deliver(const ipc::WindowMessage& m)
    {
        EXPECT_TRUE(ipc::postMessage(frame.className(), m));
        // The wait ends after 5 seconds, so a message that never arrives fails the test and does
        // not hang it.
        pollfd p{frame.fd(), POLLIN, 0};
        EXPECT_EQ(::poll(&p, 1, 5000), 1);
        const auto received = frame.receive();
        EXPECT_TRUE(received);
        // The test of received guards the dereference. Beyond that the result is the frame's own
        // answer, whether it took the message as its own.
        return received && OnFrameMessage(*station, statusArea, *received, hooks, log);
    }
    bool CopyData(std::string_view tag, Bytes data)
    {
        return Deliver(ipc::copyDataMessage(ipc::copyDataTag(tag), std::move(data)));
    }
    std::int32_t Acknowledged(PointKind k) { return station->state.points.Of(k)[0].live.alarmAcknowledged; }
};

// "MR77" with mode 0 and one entry, or mode -1 and `count` entries of one point.
Bytes Acknowledge(std::int32_t mode, std::int16_t kind, std::int16_t number, int count = 1)
{
    // Mode stands at byte 7, the count at 11 and the entries from 15 on, 6 bytes each, of which
    // the last two stay zero. One entry makes 21 bytes and 1001 make 6021, well below the 12001
    // refused further down, so a long list is refused for its count and not its size.
    Bytes b(15 + 6 * static_cast<std::size_t>(count), 0);
    storeLE<std::int32_t>(b.data() + 7, mode);
    storeLE<std::int32_t>(b.data() + 11, count);
    for (int i = 0; i < count; ++i) {
        storeLE<std::int16_t>(b.data() + 15 + 6 * i, kind);
        storeLE<std::int16_t>(b.data() + 17 + 6 * i, number);
    }
    return b;
}

TEST_F(FrameMessages, AlarmAcknowledgement)
{
    // Kind 5 is DO in the order AI TC RT AO DI DO AM DM TM, counted from 0. True means only that
    // the message was taken, not that a point changed.
    EXPECT_TRUE(CopyData("MR77", Acknowledge(0, 5, 5)));
    EXPECT_EQ(Acknowledged(PointKind::DO), 0) << "a DO point is not acknowledged";
    EXPECT_TRUE(CopyData("MR77", Acknowledge(-1, 0, 5, 1001)));
    EXPECT_EQ(Acknowledged(PointKind::AI), 0) << "a list of 1001 is ignored";
    EXPECT_EQ(blinkingRefreshed, 1) << "the DO message still redraws, the ignored list does not";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("MR77"), std::string::npos);

    EXPECT_TRUE(CopyData("MR77", Acknowledge(0, 0, 5)));
    EXPECT_EQ(Acknowledged(PointKind::AI), 1);
    EXPECT_EQ(blinkingRefreshed, 2);
}

TEST_F(FrameMessages, RequestedPicture)
{
    const std::string name = utf8ToGbk("锅炉总貌.grap");
    EXPECT_TRUE(CopyData("NR77", Bytes(name.begin(), name.end())));
    EXPECT_EQ(station->requestedPictureName, "锅炉总貌.grap");
    EXPECT_EQ(picturesShown, 1);

    // The 100 bytes hold no terminator. The packet below is just as long but ends in a zero, so
    // the limit is on the text and not on the packet.
    EXPECT_TRUE(CopyData("NR77", Bytes(100, 'a')));
    EXPECT_EQ(station->requestedPictureName, "锅炉总貌.grap") << "a name of 100 bytes is ignored";
    EXPECT_EQ(picturesShown, 1);
    Bytes terminated(99, 'b');
    terminated.push_back(0);
    EXPECT_TRUE(CopyData("NR77", terminated));
    EXPECT_EQ(station->requestedPictureName, std::string(99, 'b')) << "99 bytes and a terminator";
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(FrameMessages, PointUpdatesAndPacketsOutOfBounds)
{
    // Kind 0 and number 5 select the fixture's AI point. The limit is a double in bytes 79 to 86.
    Bytes update(135, 0);
    storeLE<std::int32_t>(update.data() + 11, 0);
    storeLE<std::int32_t>(update.data() + 15, 5);
    storeLE<double>(update.data() + 79, 80.0); // the high limit
    EXPECT_TRUE(CopyData("LR77", update));
    const CDataAI& ai = *station->state.database.listDataAI.GetAt(0);
    EXPECT_EQ(ai.m_highLimit, 80.0);

    // A new value, so that a wrongly accepted packet would show up as 90 in place of 80.
    storeLE<double>(update.data() + 79, 90.0);
    Bytes oversized = update;
    oversized.resize(1001, 0);
    // The first 100 bytes still contain the whole limit field, so only the check of the length
    // keeps 90 out.
    Bytes shortPacket(update.begin(), update.begin() + 100);
    EXPECT_TRUE(CopyData("LR77", oversized));
    EXPECT_TRUE(CopyData("LR77", shortPacket));
    // The packet begins with a valid acknowledgement of the AI point; the flag staying 0 shows
    // that the size alone rules it out.
    Bytes hugeAcknowledge = Acknowledge(0, 0, 5);
    hugeAcknowledge.resize(12001, 0);
    EXPECT_TRUE(CopyData("MR77", hugeAcknowledge));
    // Ten bytes end inside the mode field, which takes bytes 7 to 10.
    EXPECT_TRUE(CopyData("MR77", Bytes(10, 0)));
    EXPECT_EQ(ai.m_highLimit, 80.0);
    EXPECT_EQ(Acknowledged(PointKind::AI), 0);
    EXPECT_EQ(blinkingRefreshed, 0);
    EXPECT_EQ(log.lines.size(), 4u) << "one line each";

    EXPECT_TRUE(CopyData("XR77", update)) << "another tag: handled by nobody, changes nothing";
    EXPECT_EQ(log.lines.size(), 4u);
}

TEST_F(FrameMessages, StationStatusOnNSGetData)
{
    // Header, then station 1 (one card pair) and station 2, words little-endian.
    const std::vector<std::int32_t> words = {
        1, 1,                                            // header
        1, 9, 2, 11, 1, 0, 1, 1, 0, 0, 0, 1, 0x77, 3, 0, 0, 0, // station 1: n = 1, one pair, three words
        2, 0, 0, 12, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0,    // station 2: n = 0
    };
    // Station 2 begins at word 19, byte 76, after 2 header words and the 17 words of station 1.
    // Its address number 12 is found only if the length of station 1, which depends on its card
    // pairs, was stepped over correctly.
    for (std::size_t i = 0; i < words.size(); ++i)
        storeLE<std::int32_t>(statusArea.data() + 4 * i, words[i]);
    EXPECT_TRUE(Deliver({"NSGetData", 0, 0, {}}));
    const auto& one = station->state.tables.statusRecords[1];
    EXPECT_EQ(one.statusWord1, 1);
    EXPECT_EQ(one.statusWord2, 9) << "the master state";
    EXPECT_EQ(one.redundancy, 2);
    EXPECT_EQ(one.addressNumber, 11);
    EXPECT_EQ(one.networkAUp, 1);
    EXPECT_EQ(one.networkBUp, 0);
    EXPECT_EQ(one.online, 1);
    EXPECT_EQ(one.partnerNetworkA, 1);
    const auto& two = station->state.tables.statusRecords[2];
    EXPECT_EQ(two.addressNumber, 12);
    EXPECT_EQ(two.networkBUp, 1);
    EXPECT_EQ(two.online, 0);

    EXPECT_TRUE(Deliver({"GetData", 0, 0, {}}));
    EXPECT_TRUE(Deliver({"Graph", 0, 0, {}}));
    // The poll and the receive inside Deliver have their own expectations, so false here is the
    // frame's answer: this message is left to others.
    EXPECT_FALSE(Deliver({"AlarmManu", 5, 0, {}}));
    OnNSGetData(*station, {}); // no view: the records stay
    EXPECT_EQ(station->state.tables.statusRecords[1].online, 1);
}

} // namespace
