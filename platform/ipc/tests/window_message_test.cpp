// Window-message datagrams against hand-built bytes, and every way a datagram can be malformed.
#include "platform/ipc/window_message.h"

#include <gtest/gtest.h>

using namespace dcs;
using namespace dcs::ipc;

namespace {

// "DCWM", 3, "Abc", wParam -2, lParam 0x0102030405060708, 2 data bytes.
const Bytes kFixture = {'D', 'C', 'W', 'M', 3, 'A', 'b', 'c',
                        0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                        0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,
                        2, 0, 0, 0, 0xAA, 0x55};

// Both directions are checked against the same 30 fixed bytes, so a mistake made alike in the
// encoder and the decoder still shows, which a round trip alone would miss.
TEST(WindowMessage, LayoutByteForByte)
{
    const WindowMessage m{"Abc", -2, 0x0102030405060708, {0xAA, 0x55}};
    EXPECT_EQ(encodeMessage(m), kFixture);
    EXPECT_EQ(decodeMessage(kFixture), m);
}

TEST(WindowMessage, CopyDataTagIsTheFourCharactersFirstLowest)
{
    // 'L' is 0x4C, 'R' 0x52 and '7' 0x37; with the first character in the lowest byte that reads
    // 0x3737524C. "MR77" differs in that lowest byte only.
    EXPECT_EQ(copyDataTag("LR77"), 0x3737524Cu);
    const auto m = copyDataMessage(copyDataTag("MR77"), {1, 2, 3});
    EXPECT_EQ(m.name, "WM_COPYDATA");
    EXPECT_EQ(m.lParam, 0x3737524D);
    EXPECT_TRUE(isCopyData(m, copyDataTag("MR77")));
    EXPECT_FALSE(isCopyData(m, copyDataTag("LR77")));
    EXPECT_EQ(decodeMessage(encodeMessage(m)), m);
}

TEST(WindowMessage, LargestMessageFitsTheDatagramLimit)
{
    const WindowMessage m{std::string(kMaxNameLength, 'n'), 1, 2, Bytes(kMaxDataLength, 7)};
    const Bytes d = encodeMessage(m);
    // Name and data both at their limits give 4 + 1 + 255 + 8 + 8 + 4 + 65536 = 65816 bytes, the
    // size from which receive() takes its buffer.
    EXPECT_EQ(d.size(), kMaxDatagram);
    EXPECT_EQ(decodeMessage(d), m);
}

TEST(WindowMessage, MessagesThatCannotBeSent)
{
    EXPECT_THROW(encodeMessage({"", 0, 0, {}}), MessageError);
    // The length field is one byte, so 256 would be written as 0 if the encoder did not refuse it
    // first.
    EXPECT_THROW(encodeMessage({std::string(256, 'n'), 0, 0, {}}), MessageError);
    EXPECT_THROW(encodeMessage({"a\nb", 0, 0, {}}), MessageError);
    EXPECT_THROW(encodeMessage({"x", 0, 0, Bytes(kMaxDataLength + 1)}), MessageError);
}

TEST(WindowMessage, MalformedDatagramsAreRefused)
{
    // Each case changes its own copy of the fixture. Offsets: 4 is the name length, 5 to 7 the
    // name, 8 and 16 the integers, 24 to 27 the data length, 28 and 29 the data.
    auto with = [](auto change) {
        Bytes b = kFixture;
        change(b);
        return b;
    };
    const struct {
        const char* what;
        Bytes datagram;
    } cases[] = {
        {"empty", {}},
        {"magic only", Bytes(kFixture.begin(), kFixture.begin() + 4)},
        {"wrong magic", with([](Bytes& b) { b[3] = 'X'; })},
        {"name length 0", with([](Bytes& b) { b[4] = 0; })},
        {"name past the end", with([](Bytes& b) { b[4] = 200; })},
        {"control character in the name", with([](Bytes& b) { b[6] = 0; })},
        {"cut in the integers", Bytes(kFixture.begin(), kFixture.begin() + 20)},
        {"cut in the data length", Bytes(kFixture.begin(), kFixture.begin() + 26)},
        {"data length beyond the datagram", with([](Bytes& b) { b[24] = 3; })},
        {"data length short of the datagram", with([](Bytes& b) { b[24] = 1; })},
        {"huge data length", with([](Bytes& b) { b[27] = 0xFF; })},
        {"bytes after the data", with([](Bytes& b) { b.push_back(0); })},
    };
    for (const auto& c : cases)
        EXPECT_THROW(decodeMessage(c.datagram), MessageError) << c.what;
}

} // namespace
