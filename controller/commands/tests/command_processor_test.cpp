#include "controller/commands/tests/command_fixture.h"
#include "controller/testing/run_file_builder.h"

#include <gtest/gtest.h>

using dcs::runfile::TypeCode;

using fixture::CommandStation;
using fixture::Frame;
using fixture::RunFileBuilder;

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
    EXPECT_NE(s.logText.str().find("for station 2 dropped"), std::string::npos);
}

TEST(CommandProcessor, PageWatchCounts)
{
    CommandStation s(oneConstant());
    s.run({Frame("STR", 1).i32(7), Frame("STR", 1).i32(7), Frame("STP", 1).i32(7)});
    EXPECT_TRUE(s.tables->pages.watched(7));
    s.run({Frame("STP", 1).i32(7), Frame("STP", 1).i32(7), Frame("STP", 1).i32(9)});
    EXPECT_EQ(s.tables->pages.count(7), 0);
    EXPECT_EQ(s.tables->pages.count(9), 0);
    s.run({Frame("STR", 1).i32(0), Frame("STR", 1).i32(501), Frame("STR", 1).i32(-5)}); // no counters: ignored
    EXPECT_EQ(s.tables->pages.count(500), 0);
}

TEST(CommandProcessor, ShortFramesAndUnknownCodes)
{
    CommandStation s(oneConstant());
    // DRV without its mode field, an unknown code and ALA: dropped or ignored; the next runs.
    s.run({Frame("DRV", 1), Frame("XYZ", 1).i32(0), Frame("ALA", 1).i32(1), Frame("DRV", 1).i32(0)});
    EXPECT_EQ(s.flags.run.load(), 0);
    EXPECT_NE(s.logText.str().find("command DRV of 11 bytes dropped"), std::string::npos);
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

} // namespace
