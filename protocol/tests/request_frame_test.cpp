// The simulator links' request frame against bytes written out by hand, and what a controller's
// decoder reads of it.
#include "protocol/command_frame.h"
#include "protocol/request_frame.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace dcs::protocol;

TEST(RequestFrame, NineteenBytesOfCodeStationAndTwoIntegers)
{
    // DSN from the simulator interface link: "DLF" to the manager, 1, snapshot 5.
    const dcs::Bytes dlf = {19, 0, 0, 0, 'D', 'L', 'F', 51, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0};
    dcs::Bytes out;
    encodeRequestFrame(out, {"DLF", kManagerStation, 1, 5});
    EXPECT_EQ(out, dlf);

    // DIN: first integer -1.
    const dcs::Bytes din = {19, 0, 0, 0, 'D', 'L', 'F', 51, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0};
    out.clear();
    encodeRequestFrame(out, {"DLF", kManagerStation, -1, 3});
    EXPECT_EQ(out, din);

    EXPECT_THROW(encodeRequestFrame(out, {"DL", 51, 0, 0}), std::invalid_argument);
}

// A controller reads DRV's mode and IRW's and SNP's two fields from the frame; the integer behind
// DRV's mode is left unread.
TEST(RequestFrame, ControllersReadTheirCommandsFromIt)
{
    dcs::Bytes drv;
    encodeRequestFrame(drv, {"DRV", 2, 1, 0});
    const auto d = decodeCommandFrame(drv);
    ASSERT_TRUE(d.ok()) << d.error().message();
    EXPECT_EQ(d->station, 2);
    ASSERT_TRUE(std::holds_alternative<DRV>(d->command));
    EXPECT_EQ(std::get<DRV>(d->command).mode, 1);

    dcs::Bytes irw;
    encodeRequestFrame(irw, {"IRW", 1, 1, 7});
    const auto i = decodeCommandFrame(irw);
    ASSERT_TRUE(i.ok()) << i.error().message();
    ASSERT_TRUE(std::holds_alternative<IRW>(i->command));
    EXPECT_EQ(std::get<IRW>(i->command), (IRW{1, 7}));
}
