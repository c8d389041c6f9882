/*
 * Tests the path of a command connection in three separate steps. Received bytes go into
 * FrameAssembler::add, which returns the frames completed so far and keeps the remainder, so the
 * order and size of the chunks must not change the result. PeerFilter decides by IPv4 address who
 * may connect and is filled from address lists, operator stations in the point database and the
 * start-up settings. The reply tests check how lines are grouped, completed with a success line
 * and cut to length before sending. Each test builds its own objects, so none depends on another.
 */
#include "controller/commands/tests/command_fixture.h"

#include "controller/commands/command_channel.h"
#include "controller/commands/frame_assembler.h"
#include "controller/commands/peer_filter.h"
#include "controller/commands/reply_channel.h"
#include "controller/load/settings_reader.h"
#include "controller/testing/temp_folder.h"
#include "platform/log/log.h"
#include "platform/text/text.h"
#include "pointdb/point_database.h"

#include <gtest/gtest.h>

using fixture::Frame;
using namespace dcs::controller;

namespace {

TEST(FrameAssembler, FramesAcrossAndWithinChunks)
{
    // STR with one int32 is 15 bytes (4 length, 3 code, 4 station, 4 value) and DRV with two is
    // 19, so the stream has 49 bytes and its frames end at 15, 34 and 49.
    const dcs::Bytes a = Frame("STR", 1).i32(4), b = Frame("DRV", 1).i32(1).i32(0);
    const dcs::Bytes stream = fixture::join({a, b, a});
    FrameAssembler f;
    // Three bytes do not even fill the length field, so they must be held back for the next call.
    EXPECT_TRUE(f.add(dcs::ByteView(stream).first(3)).empty());
    // These 20 bytes finish the first frame and leave 8 bytes of the second in the buffer.
    auto out = f.add(dcs::ByteView(stream).subspan(3, 20));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], a);
    out = f.add(dcs::ByteView(stream).subspan(23));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], b);
    EXPECT_EQ(out[1], a);
    EXPECT_EQ(f.buffered(), 0u);
}

TEST(FrameAssembler, LengthOutOfRangeEndsTheStream)
{
    // 10 and 10001 lie just outside the accepted range 11..10000; 11 is the size of a frame with
    // length, code and station but no fields.
    for (std::int32_t length : {0, 10, 10001, -5}) {
        FrameAssembler f;
        dcs::Bytes bad = Frame("STR", 1).i32(4);
        dcs::storeLE<std::int32_t>(bad.data(), length);
        // The good frame in front of the bad length still comes out of the same call.
        EXPECT_TRUE(f.add(fixture::join({Frame("STR", 1).i32(1), bad})).size() == 1) << length;
        EXPECT_TRUE(f.failed()) << length;
        // Failure is lasting: once the frame boundary is lost, even a well-formed frame yields
        // nothing.
        EXPECT_TRUE(f.add(Frame("STR", 1).i32(1)).empty());
    }
}

// Zero bytes after a whole frame pad the stream to its end, in whatever chunks they come; they are
// no frame. Anything but zeros after them, or zeros before any frame, is a zero length refused.
TEST(FrameAssembler, ZeroBytesAfterAFrameArePadding)
{
    const dcs::Bytes frame = Frame("STR", 1).i32(1);
    struct Case {
        const char* what;
        std::vector<dcs::Bytes> chunks;
        std::size_t frames;
        const char* error; // empty: the stream is good
    };
    // The frame count includes those delivered before an error, so a refused stream can still have
    // yielded frames. In the last case each chunk of 6000 zeros is below the limit of 10000 and
    // only the sum of 12000 exceeds it, so padding has to be counted across calls.
    const Case cases[] = {
        {"ten zeros with the frame", {fixture::join({frame, dcs::Bytes(10)})}, 1, ""},
        {"ten zeros in chunks", {frame, dcs::Bytes(3), dcs::Bytes(2), dcs::Bytes(5)}, 1, ""},
        {"three zeros", {fixture::join({frame, dcs::Bytes(3)})}, 1, ""},
        {"two frames, then padding", {fixture::join({frame, frame, dcs::Bytes(10)})}, 2, ""},
        {"a frame after padding", {fixture::join({frame, dcs::Bytes(10), frame})}, 1,
         "frame length 0 outside 11..10000"},
        {"a frame after padding, later", {fixture::join({frame, dcs::Bytes(10)}), frame}, 1,
         "frame length 0 outside 11..10000"},
        {"zeros before any frame", {fixture::join({dcs::Bytes(10), frame})}, 0, "frame length 0 outside 11..10000"},
        {"padding longer than a frame", {frame, dcs::Bytes(6000), dcs::Bytes(6000)}, 1,
         "more than 10000 zero bytes after a frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameAssembler f;
        std::size_t frames = 0;
        for (const dcs::Bytes& chunk : c.chunks)
            for (const dcs::Bytes& got : f.add(chunk)) {
                EXPECT_EQ(got, frame);
                ++frames;
            }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(f.error(), c.error);
        if (f.error().empty()) {
            EXPECT_EQ(f.buffered(), 0u) << "nothing of a frame is left";
        }
    }
    // A frame whose length has a low byte of zero still begins after a frame.
    dcs::Bytes long256 = Frame("STR", 1).i32(1);
    // In little-endian order 256 is 00 01 00 00, so the first byte of this frame alone cannot be
    // told from padding.
    long256.resize(256);
    dcs::storeLE<std::int32_t>(long256.data(), 256);
    ASSERT_EQ(long256[0], 0);
    FrameAssembler f;
    EXPECT_EQ(f.add(fixture::join({frame, dcs::Bytes{0}})).size(), 1u);
    EXPECT_EQ(f.buffered(), 0u) << "a zero byte after a frame may be padding";
    // The zero taken as possible padding must count again as the low byte of the length. Otherwise
    // the length would be read one byte late, as 01 00 00 'S', which is far out of range.
    const auto rest = f.add(dcs::ByteView(long256).subspan(1));
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0], long256);
    EXPECT_FALSE(f.failed());
}

TEST(PeerFilter, AddressesAndSources)
{
    // The first number is the highest byte: 192 is C0, 168 is A8, then 03 and 04. Surrounding
    // blanks are accepted.
    EXPECT_EQ(parseDottedAddress(" 192.168.3.4 "), 0xC0A80304u);
    for (const char* bad : {"192.168.3", "192.168.3.256", "a.b.c.d", "1.2.3.4.5", "", "1..2.3", "1.2.3.4x"})
        EXPECT_FALSE(parseDottedAddress(bad)) << bad;

    std::ostringstream logText;
    dcs::StreamLog log(&logText);
    PeerFilter f;
    // Comma, semicolon and blank all separate entries, and an entry that does not parse is
    // skipped, so the address after it still counts.
    allowAddressList(f, "10.0.0.1, 10.0.0.2;bogus 10.0.0.3", log);
    EXPECT_TRUE(f.allowed(0x0A000002));
    EXPECT_TRUE(f.allowed(0x0A000003));
    EXPECT_FALSE(f.allowed(0x7F000001)) << "loopback only when asked";
    f.allowLoopback(true);
    EXPECT_TRUE(f.allowed(0x7F000005));
    EXPECT_NE(logText.str().find("\"bogus\" is no IPv4 address"), std::string::npos);

    // An operator station at 172.20.212.31 with base 172.20.212.0: networks A and B.
    dcs::PointDatabase db;
    db.networkAddress = "172.20.212.0";
    auto os = std::make_shared<dcs::COSNodeProp>();
    os->m_address = "172.20.212.31";
    db.listOSNodeProp.AddTail(os);
    PeerFilter stations;
    allowOperatorStations(stations, db);
    EXPECT_TRUE(stations.allowed(*parseDottedAddress("172.20.212.31")));
    // Network B is the third number of the base plus one, 213 for 212, with the same station
    // number 31.
    EXPECT_TRUE(stations.allowed(*parseDottedAddress("172.20.213.31")));
    EXPECT_FALSE(stations.allowed(*parseDottedAddress("172.20.212.32")));
}

// The address file counts as start-up read it, whatever the case of its name on the disk; the
// missing point database is said once, named once.
TEST(PeerFilter, AddressFileAsStartUpReadIt)
{
    fixture::TempFolder folder("peer_file");
    const std::string text = "IP Address:\r\n10.0.0.1\r\nbcAddr:\r\n10.0.0.255\r\nComAddr:\r\n10.0.0.9\r\n";
    folder.write("ZALTO.TXT", dcs::Bytes(text.begin(), text.end()));
    std::ostringstream logText;
    dcs::StreamLog log(&logText);
    ControllerSettings s;
    s.programFolder = folder.path;
    // Must run before commandPeerFilter, which takes the addresses from the settings filled here.
    readAddressFile(s, log);
    ASSERT_EQ(s.simulatorHostAddress, "10.0.0.9");
    const PeerFilter f = commandPeerFilter(s, log, "");
    EXPECT_TRUE(f.allowed(*parseDottedAddress("10.0.0.9")));
    EXPECT_TRUE(f.allowed(*parseDottedAddress("10.0.0.1")));
    EXPECT_FALSE(f.allowed(*parseDottedAddress("10.0.0.2")));
    const std::string said = logText.str();
    const std::string database = dcs::pointDatabasePath(folder.path).string();
    const auto named = said.find(database);
    ASSERT_NE(named, std::string::npos) << said;
    // The search resumes one character after the first hit, so a second mention of the path
    // anywhere in the log fails the test.
    EXPECT_EQ(said.find(database, named + 1), std::string::npos) << said;
}

TEST(ReplyLines, BatchesAsTheyGoOnTheWire)
{
    // The literal is UTF-8 in the source, while reply lines carry GBK bytes.
    const std::string success = dcs::utf8ToGbk("读取操作成功完成!");
    EXPECT_EQ(replyBatches({"BEGIN", "END"}), (std::vector<std::vector<std::string>>{{"BEGIN", success, "END"}}));
    // With READSNPERROR in the batch no success line is put before END.
    EXPECT_EQ(replyBatches({"BEGIN", "x", "READSNPERROR", "END"}),
              (std::vector<std::vector<std::string>>{{"BEGIN", "x", "READSNPERROR", "END"}}));
    // One line more than a batch holds; without an END no success line is added, so the sizes sum
    // to 501.
    std::vector<std::string> many(501, "l");
    const auto split = replyBatches(many);
    ASSERT_EQ(split.size(), 2u);
    EXPECT_EQ(split[0].size(), 500u);
    EXPECT_EQ(split[1].size(), 1u);
}

TEST(ReplyLines, LongLinesAreCutOnACharacterBoundary)
{
    EXPECT_EQ(cutGbk(std::string(400, 'a')).size(), 299u);
    // 298 single bytes then a two-byte character: the character does not fit.
    const std::string gbk = std::string(298, 'a').append("\xB6\xC1" "b");
    // 298 + 2 would be 300 bytes, one over the limit of 299, so the whole character goes rather
    // than half of it.
    EXPECT_EQ(cutGbk(gbk), std::string(298, 'a'));
    const std::string even = std::string(297, 'a').append("\xB6\xC1" "b");
    // 297 + 2 is exactly 299, so the character stays and only the b is cut.
    EXPECT_EQ(cutGbk(even), std::string(297, 'a').append("\xB6\xC1"));
    EXPECT_EQ(replyBatches({std::string(350, 'z')})[0][0].size(), 299u);
}

} // namespace
