// The management datagram against bytes written out by hand: an analog and a digital datagram, the
// full sizes, and the refusals of the decoder.
#include "protocol/management_info_datagram.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace dcs::protocol;

namespace {

TEST(ManagementInfoDatagram, AnalogAndDigitalBytes)
{
    // An analog record is a 16-bit number and a float, six bytes in all. The 13 bytes before it
    // are magic, address, area, length and count, where the length (6) covers the records alone.
    const dcs::Bytes analog = {0x4D, 0x49, 0x53, 0x7F, 0x00, 0x00, 0x02, 0x00, 0x00, 0x06,
                               0x00, 0x01, 0x00, 0x70, 0x11, 0x00, 0x00, 0xC0, 0x3F};
    const ManagementInfoDatagram a{{127, 0, 0, 2}, 0, {{4464, 1.5f, 0}}};
    // Digital records take three bytes, a 16-bit number and one state byte, so two of them give
    // the same length of 6. Number -1 checks that the sign survives.
    const dcs::Bytes digital = {'M', 'I', 'S', 10, 1, 2, 3, 0x07, 0x00, 0x06, 0x00, 0x02, 0x00,
                                0x05, 0x00, 0x01, 0xFF, 0xFF, 0x00};
    const ManagementInfoDatagram d{{10, 1, 2, 3}, 7, {{5, 0, 1}, {-1, 0, 0}}};
    for (const auto& [bytes, datagram] : {std::pair{analog, a}, std::pair{digital, d}}) {
        dcs::Bytes out;
        encodeManagementInfo(out, datagram);
        EXPECT_EQ(out, bytes);
        const auto back = decodeManagementInfo(bytes);
        ASSERT_TRUE(back) << back.error().message();
        EXPECT_EQ(*back, datagram);
    }
}

TEST(ManagementInfoDatagram, FullAndEmptyDatagrams)
{
    // The record sizes of both forms divide 498 evenly: 83 * 6 for area 0 and 166 * 3 for area 4.
    // With the 13 header bytes a full datagram is therefore 511 bytes in either form.
    for (const int area : {0, 3, 4, 8}) {
        SCOPED_TRACE(area);
        ManagementInfoDatagram full{{}, static_cast<std::int16_t>(area), {}};
        full.records.resize(managementRecordsPerDatagram(area));
        dcs::Bytes out;
        encodeManagementInfo(out, full);
        EXPECT_EQ(out.size(), 511u);
        EXPECT_EQ(out[9] | out[10] << 8, 498);
        // One record above the limit must throw instead of giving a longer datagram.
        full.records.emplace_back();
        EXPECT_THROW(encodeManagementInfo(out, full), std::invalid_argument);
        dcs::Bytes empty;
        encodeManagementInfo(empty, {{}, static_cast<std::int16_t>(area), {}});
        EXPECT_EQ(empty.size(), 13u);
    }
    dcs::Bytes out;
    EXPECT_THROW(encodeManagementInfo(out, {{}, 9, {}}), std::invalid_argument);
}

TEST(ManagementInfoDatagram, DecoderRefusals)
{
    const dcs::Bytes good = {'M', 'I', 'S', 0, 0, 0, 0, 4, 0, 3, 0, 1, 0, 9, 0, 1};
    ASSERT_TRUE(decodeManagementInfo(good));
    struct Case {
        const char* name;
        std::size_t at;
        std::uint8_t byte;
        DecodeErrorKind kind;
    };
    // Each row changes one byte. Length 6 disagrees with one three-byte record, and byte 12 is the
    // high half of the count, making it 257, above the 166 that fit. Byte 8 is the high half of
    // the area, so 0x80 turns it negative.
    const Case cases[] = {
        {"magic", 2, 'X', DecodeErrorKind::WrongMagic},   {"area 9", 7, 9, DecodeErrorKind::BadField},
        {"length", 9, 6, DecodeErrorKind::BadField},      {"count beyond a datagram", 12, 1, DecodeErrorKind::BadField},
        {"negative area", 8, 0x80, DecodeErrorKind::BadField},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dcs::Bytes bad = good;
        bad[c.at] = c.byte;
        const auto r = decodeManagementInfo(bad);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().kind, c.kind);
    }
    // The header still promises one record of three bytes, but only two are left.
    EXPECT_EQ(decodeManagementInfo(dcs::ByteView(good).first(15)).error().kind, DecodeErrorKind::Truncated);
    dcs::Bytes longer = good;
    longer.push_back(0);
    EXPECT_EQ(decodeManagementInfo(longer).error().kind, DecodeErrorKind::Oversized);
}

} // namespace
