// The simulator links' record walk over Nexlo datagrams, against datagrams written out by hand:
// what it takes, what it drops, where it stops and what it says of the end word.
#include "protocol/nexlo_datagram.h"

#include <gtest/gtest.h>

using namespace dcs::protocol;

namespace {

// Builds Nexlo datagrams by hand and checks what readNexloPacket reports for them: the values
// taken, the records dropped and whether the end word was found. A Rec states its size apart from
// its payload, and datagram() writes both as given, so a test can claim a count or size that its
// bytes contradict. ao() and dout() supply payloads of the sizes the walk takes, 12 and 10 bytes.
// The last test uses the real encoder instead, which ties the walk to the encoder's layout.
struct Rec {
    std::uint16_t kind;
    std::uint16_t size;
    dcs::Bytes payload;
};

// Header with the given count, the records as given, then `endWord` (none when negative).
dcs::Bytes datagram(std::int16_t count, const std::vector<Rec>& recs, int endWord = 1424)
{
    dcs::ByteWriter w;
    w.u16(7678);
    w.u16(3);
    w.u16(0); // length: not read
    w.i16(count);
    for (const Rec& r : recs) {
        w.u16(r.kind);
        w.u16(r.size);
        w.bytes(r.payload);
    }
    // With -1 the datagram stops right after its last record, so a walk has no end word to find.
    if (endWord >= 0)
        w.u16(static_cast<std::uint16_t>(endWord));
    return w.take();
}

dcs::Bytes ao(std::int32_t point, float value)
{
    dcs::ByteWriter w;
    w.i32(point);
    w.i32(0);
    w.f32(value);
    return w.take();
}

dcs::Bytes dout(std::int32_t point, std::int16_t value)
{
    dcs::ByteWriter w;
    w.i32(point);
    w.i32(0);
    w.i16(value);
    return w.take();
}

const dcs::Bytes kFaceplate(12, 0);

} // namespace

TEST(NexloReading, TakesAoAndDoRecordsAndSkipsOthersBySize)
{
    // The unknown kind 9 stands between two known ones: the DO is found only if the walk steps
    // over exactly 12 payload bytes. A skipped kind does not count as dropped.
    const auto d = datagram(3, {{3, 12, ao(41, 12.5f)}, {9, 12, kFaceplate}, {5, 10, dout(61, 1)}});
    const NexloReading r = readNexloPacket(d);
    EXPECT_TRUE(r.framed);
    EXPECT_EQ(r.station, 3);
    ASSERT_EQ(r.values.size(), 2u);
    EXPECT_EQ(std::get<AnalogIoRecord>(r.values[0]), (AnalogIoRecord{IoRecordKind::AO, 41, 0, 12.5f, 0}));
    EXPECT_EQ(std::get<DigitalIoRecord>(r.values[1]), (DigitalIoRecord{IoRecordKind::DO, 61, 0, 1, 0}));
    EXPECT_EQ(r.dropped, 0u);
    EXPECT_TRUE(r.endWordOk);
}

TEST(NexloReading, MalformedAndLyingDatagramsAreReadWithinTheirBytes)
{
    struct Case {
        const char* name;
        dcs::Bytes bytes;
        std::size_t values;
        std::size_t dropped;
        bool endWordOk;
    };
    const dcs::Bytes good = datagram(1, {{3, 12, ao(41, 1.0f)}});
    // A wrong size that still fits is stepped over, so the AO behind the 8-byte one is taken; size
    // 400 leaves no place to go on from, and the end word is lost too. With count 0 the end word
    // is looked for at byte 8, where the unread record's kind 3 stands instead of 1424.
    const std::vector<Case> cases = {
        {"empty", {}, 0, 0, false},
        {"one byte", {0xFE}, 0, 0, false},
        {"header cut", dcs::Bytes(good.begin(), good.begin() + 6), 0, 0, false},
        {"count above the records: the walk stops at the end", datagram(40, {{3, 12, ao(41, 1.0f)}}, -1), 1, 0, false},
        {"count above the records, an end word read as a record head", datagram(2, {{3, 12, ao(41, 1.0f)}}), 1, 0, false},
        {"negative count: no records, the end word follows the header", datagram(-1, {}), 0, 0, true},
        {"payload size past the end", datagram(1, {{3, 400, ao(41, 1.0f)}}), 0, 1, false},
        {"AO of a wrong size is dropped, the next is taken",
         datagram(2, {{3, 8, dcs::Bytes(8, 0)}, {3, 12, ao(42, 2.0f)}}), 1, 1, true},
        {"DO of a wrong size", datagram(1, {{5, 12, ao(61, 1.0f)}}), 0, 1, true},
        {"wrong end word: the values stay", datagram(1, {{3, 12, ao(41, 1.0f)}}, 1425), 1, 0, false},
        {"records behind the count are not read", datagram(0, {{3, 12, ao(41, 1.0f)}}), 0, 0, false},
    };
    for (const Case& c : cases) {
        const NexloReading r = readNexloPacket(c.bytes);
        EXPECT_EQ(r.values.size(), c.values) << c.name;
        EXPECT_EQ(r.dropped, c.dropped) << c.name;
        EXPECT_EQ(r.endWordOk, c.endWordOk) << c.name;
    }
}

// Another first word: no record is read; the end word looked for is the second word.
TEST(NexloReading, OtherMagicLooksForTheEndWordInTheSecondWord)
{
    // Little-endian, 0x90 0x05 is 0x0590 = 1424, the end word; 0x91 in the datagram below makes it
    // 1425.
    const dcs::Bytes other = {0x11, 0x11, 0x90, 0x05, 0, 0};
    EXPECT_FALSE(readNexloPacket(other).framed);
    EXPECT_TRUE(readNexloPacket(other).endWordOk);
    const dcs::Bytes wrong = {0x11, 0x11, 0x91, 0x05};
    EXPECT_FALSE(readNexloPacket(wrong).endWordOk);
}

// What the strict decoder takes, the walk reads alike.
TEST(NexloReading, AgreesWithTheDecoderOnWellFormedDatagrams)
{
    NexloPacket p;
    p.station = 2;
    p.records = {AnalogIoRecord{IoRecordKind::AO, 42, 0, 7.25f, 0}, DigitalIoRecord{IoRecordKind::DO, 63, 0, 1, 0}};
    dcs::Bytes bytes;
    encodeNexloPacket(bytes, p);
    const NexloReading r = readNexloPacket(bytes);
    EXPECT_TRUE(r.endWordOk);
    EXPECT_EQ(r.station, 2);
    EXPECT_EQ(r.values, p.records);
}
