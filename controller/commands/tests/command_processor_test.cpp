#include "controller/commands/tests/command_fixture.h"
#include "controller/commands/operator_command_handlers.h"
#include "controller/testing/run_file_builder.h"

#include <gtest/gtest.h>

using dcs::runfile::TypeCode;

using fixture::CommandStation;
using fixture::Frame;
using fixture::RunFileBuilder;
using namespace dcs::controller;

namespace {

dcs::Bytes oneConstant()
{
    RunFileBuilder b;
    b.add({TypeCode::CONST, 1, {}, {0, 5}}); // CONST
    return b.bytes();
}

TEST(CommandProcessor, RunFlagFollowsDrv)
{
    CommandStation s(oneConstant());
    // As the simulator sends it: 19 bytes, mode, and a second int32 that is not read.
    const dcs::Bytes drvFreeze = {19, 0, 0, 0, 'D', 'R', 'V', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    s.run({drvFreeze});
    EXPECT_EQ(s.flags.run.load(), 0);
    s.run({Frame("DRV", 1).i32(1).i32(0)});
    EXPECT_EQ(s.flags.run.load(), 1);
    s.run({Frame("DRV", 1).i32(2).i32(0)});
    EXPECT_EQ(s.flags.run.load(), 0) << "only 1 runs";
}

TEST(CommandProcessor, FrameForAnotherStationEndsItsConnectionsBatch)
{
    CommandStation s(oneConstant());
    s.queue.append({Frame("STR", 1).i32(3), 2}); // another connection: not affected
    s.run({Frame("STR", 1).i32(1), Frame("STR", 2).i32(1), Frame("STR", 1).i32(2)});
    EXPECT_EQ(s.tables->pages.count(1), 1);
    EXPECT_EQ(s.tables->pages.count(2), 0) << "behind the foreign frame";
    EXPECT_EQ(s.tables->pages.count(3), 1);
    EXPECT_NE(s.log.text().find("for station 2 dropped"), std::string::npos);
}

// The code letters of a frame for another station reach the log line escaped: a peer cannot
// break the line or put control bytes into the log.
TEST(CommandProcessor, CodeBytesOfAForeignFrameAreEscapedInTheLog)
{
    CommandStation s(oneConstant());
    s.run({Frame(std::string("\nA\x7F", 3), 2).i32(1), Frame(std::string("\x1B\xE4\\", 3), 1).i32(1)},
          1);
    s.run({Frame(std::string("\r\n\0", 3), 9).i32(1)}, 2);
    EXPECT_EQ(s.log.text(), "command \\x0AA\\x7F for station 2 dropped with the rest of its batch\n"
                               "command \\x0D\\x0A\\x00 for station 9 dropped with the rest of its batch\n");
}

TEST(CommandProcessor, PageWatchCounts)
{
    CommandStation s(oneConstant());
    s.run({Frame("STR", 1).i32(7), Frame("STR", 1).i32(7), Frame("STP", 1).i32(7)});
    EXPECT_TRUE(s.tables->pages.watched(7));
    s.run({Frame("STP", 1).i32(7), Frame("STP", 1).i32(7), Frame("STP", 1).i32(9)});
    EXPECT_EQ(s.tables->pages.count(7), 0);
    EXPECT_EQ(s.tables->pages.count(9), 0);
    EXPECT_EQ(s.log.text(), "");
    s.run({Frame("STR", 1).i32(0), Frame("STR", 1).i32(501), Frame("STP", 1).i32(-5)}); // no counters: ignored
    EXPECT_EQ(s.tables->pages.count(500), 0);
    EXPECT_EQ(s.log.text(), "STR of page 0 ignored: pages are 1..500\n"
                            "STR of page 501 ignored: pages are 1..500\n"
                            "STP of page -5 ignored: pages are 1..500\n");
}

TEST(CommandProcessor, ShortFramesAndUnknownCodes)
{
    CommandStation s(oneConstant());
    // DRV without its mode field, an unknown code and ALA: dropped or ignored; the next runs.
    s.run({Frame("DRV", 1), Frame("XYZ", 1).i32(0), Frame("ALA", 1).i32(1), Frame("DRV", 1).i32(0)});
    EXPECT_EQ(s.flags.run.load(), 0);
    EXPECT_NE(s.log.text().find("command DRV of 11 bytes dropped"), std::string::npos);
}

TEST(CommandProcessor, StreamStopsAtABadLength)
{
    CommandStation s(oneConstant());
    dcs::Bytes stream = fixture::join({Frame("STR", 1).i32(4), Frame("STR", 1).i32(5)});
    dcs::storeLE<std::int32_t>(stream.data() + 15, 0); // second frame's length 0
    dcs::controller::CommandContext c{*s.tables, s.flags, s.log, s.commandTrace};
    s.processor.executeStream(c, stream);
    EXPECT_EQ(s.tables->pages.count(4), 1);
    EXPECT_EQ(s.tables->pages.count(5), 0);
}

// The operator command of a whole frame as the processor gets it: decoded, then converted.
std::optional<OperatorCommand> operatorCommandOfFrame(dcs::ByteView frame)
{
    const auto decoded = dcs::protocol::decodeCommandFrame(frame);
    return decoded ? operatorCommandOf(decoded->command) : std::nullopt;
}

TEST(OperatorFrames, FieldsAtTheirOffsets)
{
    // MAO, station 5, selector 0, block 77, step 1.5, rate -2: written byte by byte.
    const dcs::Bytes frame = {35, 0, 0, 0, 'M', 'A', 'O', 5, 0, 0, 0, 0, 0, 0, 0, 77, 0, 0, 0,
                              0, 0, 0, 0, 0, 0, 0xF8, 0x3F,  // 1.5
                              0, 0, 0, 0, 0, 0, 0, 0xC0};    // -2.0
    const auto c = operatorCommandOfFrame(frame);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->code, OperatorCode::MAO);
    EXPECT_EQ(c->selector, 0);
    EXPECT_EQ(c->blockId, 77);
    EXPECT_EQ(c->value, 1.5);
    EXPECT_EQ(c->rate, -2.0);

    // MDS, selector 3, block 9, value 1.
    const dcs::Bytes mds = {23, 0, 0, 0, 'M', 'D', 'S', 1, 0, 0, 0, 3, 0, 0, 0, 9, 0, 0, 0, 1, 0, 0, 0};
    const auto m = operatorCommandOfFrame(mds);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->code, OperatorCode::MDS);
    EXPECT_EQ(m->selector, 3);
    EXPECT_EQ(m->intValue, 1);

    // FAO, selector 1, block 2, value 2.5.
    const dcs::Bytes fao = {27, 0, 0, 0, 'F', 'A', 'O', 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0,
                            0, 0, 0, 0, 0, 0, 0x04, 0x40}; // 2.5
    const auto v = operatorCommandOfFrame(fao);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->code, OperatorCode::FAO);
    EXPECT_EQ(v->blockId, 2);
    EXPECT_EQ(v->value, 2.5);
    EXPECT_EQ(v->intValue, 0);

    // Too short for its fields, and other codes: not an operator command.
    dcs::Bytes cut(frame.begin(), frame.begin() + 34);
    cut[0] = 34; // a length field that says so
    EXPECT_FALSE(operatorCommandOfFrame(cut));
    EXPECT_FALSE(operatorCommandOfFrame(dcs::ByteView(frame).first(34)));
    EXPECT_FALSE(operatorCommandOfFrame(dcs::ByteView(mds).first(22)));
    dcs::Bytes drv = mds;
    drv[4] = 'D', drv[5] = 'R', drv[6] = 'V';
    EXPECT_FALSE(operatorCommandOfFrame(drv));
    EXPECT_FALSE(operatorCommandOfFrame(dcs::ByteView(mds).first(5)));
}

} // namespace
