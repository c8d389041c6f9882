// Dorvane's datagrams from hand-filled areas: the bytes of one AI point, the cut into full and
// last datagrams, digital states, counts from outside that are negative or too large, and the
// strides of the 12-byte kinds.
#include "management/core/management_data.h"

#include "platform/bytes/bytes.h"
#include "protocol/management_info_datagram.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dcs;
using namespace dcs::management;

namespace {

// An area of 200000 bytes holding `count` and, from byte 2, records of `size` bytes written field
// by field: point number, status, then the value (float32 or int16 state) at record byte 8.
struct Area {
    // 200000 zero bytes, so a record the test does not fill reads as point 0 with value 0.
    Bytes bytes = Bytes(200000, 0);
    std::size_t size;
    // The count is a little-endian int16 in bytes 0 and 1, which is why records start at byte 2.
    // It is stored as given, so a test can claim more records than it fills, or a negative number.
    explicit Area(std::size_t recordSize, std::int16_t count) : size(recordSize) { storeLE<std::int16_t>(bytes.data(), count); }
    // Record i starts at 2 + i * size: with 16-byte records, record 1 starts at byte 18 and its
    // value lies at byte 26.
    void analog(std::size_t i, std::int32_t point, float value)
    {
        storeLE<std::int32_t>(&bytes[2 + i * size], point);
        storeLE<std::int32_t>(&bytes[2 + i * size + 4], 0x40);
        storeLE<float>(&bytes[2 + i * size + 8], value);
    }
    // Writes two bytes of state and leaves the status at 0. In a 10-byte record the state takes
    // bytes 8 and 9, the last two.
    void digital(std::size_t i, std::int32_t point, std::int16_t state)
    {
        storeLE<std::int32_t>(&bytes[2 + i * size], point);
        storeLE<std::int16_t>(&bytes[2 + i * size + 8], state);
    }
};

std::vector<std::size_t> sizes(const std::vector<Bytes>& datagrams)
{
    std::vector<std::size_t> out;
    for (const Bytes& d : datagrams)
        out.push_back(d.size());
    return out;
}

// In the order in which the bytes go out: 7F 00 00 02 at datagram bytes 3 to 6.
constexpr std::array<std::uint8_t, 4> kAddress = {127, 0, 0, 2};

TEST(ManagementData, OneAnalogPointByteForByte)
{
    Area ai(16, 1);
    ai.analog(0, 70000, 1.5f);
    const auto out = AreaDatagrams(0, ai.bytes, kAddress);
    ASSERT_EQ(out.size(), 1u);
    // The tag "MIS", the address and the area number come first; the record starts at byte 13. The
    // point number is cut to its low 16 bits: 70000 - 65536 = 4464 = 0x1170, sent as 70 11. Then
    // comes 1.5f as 00 00 C0 3F. The status 0x40 is not sent.
    const Bytes expected = {0x4D, 0x49, 0x53, 0x7F, 0x00, 0x00, 0x02, 0x00, 0x00, 0x06,
                            0x00, 0x01, 0x00, 0x70, 0x11, 0x00, 0x00, 0xC0, 0x3F};
    EXPECT_EQ(out[0], expected);
}

TEST(ManagementData, FullAndLastDatagrams)
{
    struct Case {
        std::size_t area, recordSize;
        std::int16_t count;
        std::vector<std::size_t> sizes;
    };
    // A header takes 13 bytes, an analog record 6 and a digital one 3, so a full datagram of 511
    // bytes holds 83 analog or 166 digital records. Exactly 83 records still bring a closing
    // datagram of 13 bytes without records. 200 digital records leave 34 for the last one: 13 + 34
    // * 3 = 115. A count of 0 or -5 gives the bare header.
    const Case cases[] = {
        {0, 16, 83, {511, 13}},  {0, 16, 84, {511, 19}}, {4, 14, 200, {511, 115}},
        {3, 12, 0, {13}},        {5, 10, 166, {511, 13}}, {8, 12, 1, {16}},
        {0, 16, -5, {13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "area " << c.area << " count " << c.count);
        Area a(c.recordSize, c.count);
        EXPECT_EQ(sizes(AreaDatagrams(c.area, a.bytes, kAddress)), c.sizes);
    }
}

TEST(ManagementData, RecordsInAreaOrderWithDigitalStatesAsZeroOrOne)
{
    // 170 is four more than the 166 digital records of a full datagram, so the order is also
    // checked across the cut.
    Area di(14, 170);
    for (std::size_t i = 0; i < 170; ++i)
        di.digital(i, static_cast<std::int32_t>(1000 + i), static_cast<std::int16_t>(i % 3)); // 0, 1, 2, ...
    const auto out = AreaDatagrams(4, di.bytes, kAddress);
    ASSERT_EQ(out.size(), 2u);
    std::vector<protocol::ManagementRecord> records;
    for (const Bytes& d : out) {
        const auto decoded = protocol::decodeManagementInfo(d);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->area, 4);
        // Joined in sending order, so an index into records is the record's index in the area.
        records.insert(records.end(), decoded->records.begin(), decoded->records.end());
    }
    ASSERT_EQ(records.size(), 170u);
    EXPECT_EQ(records[0], (protocol::ManagementRecord{1000, 0, 0}));
    EXPECT_EQ(records[1], (protocol::ManagementRecord{1001, 0, 1}));
    EXPECT_EQ(records[2], (protocol::ManagementRecord{1002, 0, 0})) << "a state of 2 goes as 0";
    // 169 % 3 is 1. This record travels in the second datagram, so a record lost or repeated at
    // the cut would shift it.
    EXPECT_EQ(records[169], (protocol::ManagementRecord{1169, 0, 1}));
}

TEST(ManagementData, TwelveByteKindsAreSteppedByTwelve)
{
    // Record 0 stays zero and record 1 starts at byte 14. Stepping by 16 bytes would look for it
    // at byte 18 and miss the point number.
    Area ao(12, 2);
    ao.analog(1, 7, -2.25f);
    const auto aoOut = protocol::decodeManagementInfo(AreaDatagrams(3, ao.bytes, kAddress).at(0));
    ASSERT_TRUE(aoOut);
    EXPECT_EQ(aoOut->records.at(1), (protocol::ManagementRecord{7, -2.25f, 0}));

    // TM: int32 time value at record byte 8; its low 16 bits equal to 1 make a set record.
    Area tm(12, 3);
    tm.digital(0, 21, 1);
    // 5 is not 0, yet the record goes as 0: the test is for equality with 1, not for non-zero.
    tm.digital(1, 22, 5);
    storeLE<std::int32_t>(&tm.bytes[2 + 2 * 12], 23);
    // 86400 is 0x15180, whose low 16 bits are 0x5180 and not 1, so the state is 0.
    storeLE<std::int32_t>(&tm.bytes[2 + 2 * 12 + 8], 86400);
    const auto tmOut = protocol::decodeManagementInfo(AreaDatagrams(8, tm.bytes, kAddress).at(0));
    ASSERT_TRUE(tmOut);
    EXPECT_EQ(tmOut->records,
              (std::vector<protocol::ManagementRecord>{{21, 0, 1}, {22, 0, 0}, {23, 0, 0}}));
}

TEST(ManagementData, CountsBeyondTheAreaStopAtItsEnd)
{
    struct Case {
        std::size_t area, recordSize, capacity;
    };
    // The capacity is the number of whole records after the two count bytes: 199998 / 16 gives
    // 12499, / 12 gives 16666, / 14 gives 14285 and / 10 gives 19999.
    for (const Case c : {Case{0, 16, 12499}, Case{3, 12, 16666}, Case{4, 14, 14285}, Case{5, 10, 19999}}) {
        SCOPED_TRACE(c.area);
        // 30000 is above all four capacities, so the end of the area sets the limit and not the
        // count.
        Area a(c.recordSize, 30000);
        std::size_t records = 0;
        for (const Bytes& d : AreaDatagrams(c.area, a.bytes, kAddress)) {
            const auto decoded = protocol::decodeManagementInfo(d);
            ASSERT_TRUE(decoded);
            records += decoded->records.size();
        }
        EXPECT_EQ(records, c.capacity);
    }
    EXPECT_EQ(RecordsToSend(-1, 100), 0u);
    // 32767 is the largest count an int16 can hold; the capacity still wins.
    EXPECT_EQ(RecordsToSend(32767, 12499), 12499u);
}

// Nine areas, empty or missing: nine 13-byte datagrams, areas 0 to 8 in order.
class Areas : public LiveAreaSource {
public:
    std::vector<Bytes> bytes = std::vector<Bytes>(9, Bytes(200000, 0));
    // Area 6 plays the missing one with an empty view and still gets its datagram. The other views
    // point into bytes, so they hold as long as this object and its vectors stay unchanged.
    ByteView area(std::size_t m) const override { return m == 6 ? ByteView() : ByteView(bytes[m]); }
};

TEST(ManagementData, EveryTickSendsEveryAreaInOrder)
{
    Areas areas;
    std::vector<Bytes> sent;
    // The return value is the number of datagrams handed to the callback. The empty braces give an
    // address of four zero bytes, checked below. The callback copies the bytes because a view does
    // not own them.
    EXPECT_EQ(SendManagementData(areas, {}, [&](ByteView d) { sent.emplace_back(d.begin(), d.end()); }), 9u);
    ASSERT_EQ(sent.size(), 9u);
    for (std::size_t m = 0; m < 9; ++m) {
        const auto decoded = protocol::decodeManagementInfo(sent[m]);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->area, static_cast<std::int16_t>(m));
        EXPECT_TRUE(decoded->records.empty());
        EXPECT_EQ(decoded->address, (std::array<std::uint8_t, 4>{}));
    }
}

} // namespace
