// Station status (with its pieces) and controller status datagrams against bytes written out
// field by field.
#include "protocol/controller_status_datagram.h"
#include "protocol/station_status_datagram.h"
#include "protocol/tests/refusals.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace dcs::protocol;
using protocol_test::changed;

namespace {

// Checks the station status and controller status codecs in both directions against bytes laid out
// by hand, then damages those bytes one field at a time and expects a particular error kind. A
// station datagram is a 16-byte header, its data and a 4-byte trailer; the same frame carries
// either six status words or one piece of a longer report. The report tests split 1000 bytes with
// the encoder, compare the pieces with pieceFixture and feed them to an assembler, whose state
// carries over from one add() to the next, so the order of those calls matters.
dcs::Bytes stationStatusFixture()
{
    dcs::ByteWriter w;
    w.i32(7657);  // magic
    w.i32(7);     // station
    w.i32(1);     // pieces
    w.i32(0);     // piece index
    w.i32(1);     // word 1
    w.i32(2);     // word 2
    w.i32(1);     // word 3
    w.i32(1);     // word 4
    w.i32(0);     // word 5
    w.i32(1);     // word 6
    w.i32(1215);  // trailer
    return w.take();
}

// A report of 1000 bytes in two pieces: 980 bytes, then 20.
dcs::Bytes report1000()
{
    dcs::Bytes r(1000);
    // The pattern repeats every 251 bytes, which does not divide 980, so the second piece starts
    // with 980 % 251 = 227 and not with 0. A piece cut at the wrong offset therefore compares
    // unequal.
    for (std::size_t i = 0; i < r.size(); ++i)
        r[i] = static_cast<std::uint8_t>(i % 251);
    return r;
}

// Index 0 gives a full piece of 16 + 980 + 4 = 1000 bytes; any other index gives the remaining 20
// bytes in a datagram of 40.
dcs::Bytes pieceFixture(std::int32_t index)
{
    const dcs::Bytes report = report1000();
    dcs::ByteWriter w;
    w.i32(7657);   // magic
    w.i32(3);      // station
    w.i32(2);      // pieces
    w.i32(index);  // piece index
    if (index == 0)
        w.bytes(dcs::ByteView(report).first(980));
    else
        w.bytes(dcs::ByteView(report).subspan(980));
    w.i32(1215);   // trailer
    return w.take();
}

// Station 7, running, no state file busy; and frozen while a snapshot is saved and an initial
// condition loaded.
const dcs::Bytes kRunning = {0x53, 0x08, 20, 0, 7, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x61, 0x08};
const dcs::Bytes kFrozenBusy = {
    0x53, 0x08, // magic 2131
    20, 0,      // length
    7, 0, 0, 0, // station
    0, 0,       // run
    1, 0,       // snapshot saving
    0, 0,       // snapshot loading
    0, 0,       // initial condition saving
    1, 0,       // initial condition loading
    0x61, 0x08, // trailer 2145
};

} // namespace

TEST(protocol_StationStatusPacket, DecodesAndEncodesTheSixWords)
{
    const StationStatusPacket expected{7, {1, 2, 1, 1, 0, 1}};
    const auto decoded = decodeStationStatusPacket(stationStatusFixture());
    ASSERT_TRUE(decoded.ok()) << decoded.error().message();
    EXPECT_EQ(*decoded, expected);
    dcs::Bytes out;
    encodeStationStatusPacket(out, expected);
    EXPECT_EQ(out, stationStatusFixture());
}

TEST(protocol_StationStatusPacket, RefusesBrokenDatagrams)
{
    const dcs::Bytes good = stationStatusFixture();
    protocol_test::expectPrefixesTruncated(good, decodeStationStatusPacket);
    using K = DecodeErrorKind;
    // The offsets follow the fixture: piece count at byte 8, piece index at 12 with its sign in
    // byte 15, trailer at 40. In the last row the count becomes 2 while the index stays 0; a first
    // piece of two must carry 980 bytes, so the 24 bytes of words count as truncated.
    protocol_test::expectRefused(
        {
            {"one byte more", changed(good, [](auto& b) { b.push_back(0); }), K::Oversized},
            {"magic", changed(good, [](auto& b) { b[0] ^= 1; }), K::WrongMagic},
            {"trailer", changed(good, [](auto& b) { b[40] ^= 1; }), K::WrongTrailer},
            {"piece 1 of 1", changed(good, [](auto& b) { b[12] = 1; }), K::BadField},
            {"no pieces", changed(good, [](auto& b) { b[8] = 0; }), K::BadField},
            {"negative piece index", changed(good, [](auto& b) { b[15] = 0x80; }), K::BadField},
            {"the words as a piece of two", changed(good, [](auto& b) { b[8] = 2; }), K::Truncated},
        },
        decodeStationStatusPacket);
}

TEST(protocol_StationStatusPacket, ReportsTravelInPiecesOf980Bytes)
{
    const dcs::Bytes report = report1000();
    const std::vector<dcs::Bytes> pieces = encodeStationReport(3, report);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], pieceFixture(0));
    EXPECT_EQ(pieces[1], pieceFixture(1));

    // Kept in a named variable because a temporary would be gone before the view into it is
    // compared below.
    const dcs::Bytes lastBytes = pieceFixture(1);
    const auto last = decodeStationStatusPiece(lastBytes); // its data is a view into lastBytes
    ASSERT_TRUE(last.ok()) << last.error().message();
    EXPECT_EQ(last->station, 3);
    EXPECT_EQ(last->pieceCount, 2);
    EXPECT_EQ(last->pieceIndex, 1);
    EXPECT_TRUE(std::ranges::equal(last->data, dcs::ByteView(report).subspan(980)));

    StationReportAssembler a;
    EXPECT_EQ(a.add(pieces[0]), StationReportAssembler::Result::Open);
    ASSERT_EQ(a.add(pieces[1]), StationReportAssembler::Result::Complete);
    EXPECT_EQ(a.station(), 3);
    EXPECT_TRUE(std::ranges::equal(a.report(), report));

    // A piece out of order drops the report being joined; the next first piece starts again.
    EXPECT_EQ(a.add(pieces[1]), StationReportAssembler::Result::Refused);
    EXPECT_EQ(a.add(pieces[0]), StationReportAssembler::Result::Open);
    // This datagram is from station 7 and is piece 0 of 1. It arrives while station 3's report is
    // still open, replaces it and completes at once, leaving six words of 4 bytes, 24 in all.
    EXPECT_EQ(a.add(stationStatusFixture()), StationReportAssembler::Result::Complete);
    EXPECT_EQ(a.report().size(), 24u);
    // The report before it is complete, so no report is open that piece 1 could continue.
    EXPECT_EQ(a.add(pieces[1]), StationReportAssembler::Result::Refused);
    EXPECT_EQ(a.error().kind, DecodeErrorKind::BadField);

    // 2000 bytes travel as 980 + 980 + 40. One byte more would still fit into three pieces, so the
    // limit is on the report's length, not on the piece count.
    EXPECT_EQ(encodeStationReport(3, dcs::Bytes(2000)).size(), 3u);
    EXPECT_THROW(encodeStationReport(3, dcs::Bytes(2001)), std::invalid_argument);
}

TEST(protocol_StationStatusPacket, RefusesBrokenPieces)
{
    const dcs::Bytes first = pieceFixture(0);
    protocol_test::expectPrefixesTruncated(first, decodeStationStatusPiece);
    // A cut last piece has lost its trailer.
    protocol_test::expectPrefixesRefused(pieceFixture(1), decodeStationStatusPiece);
    using K = DecodeErrorKind;
    // A piece that is not the last must hold exactly 980 data bytes, so one byte removed or added
    // at offset 20 is refused although the trailer is intact. With count 3 and index 2 the data
    // would start at 1960, where only 40 of the 2000 bytes are left for the 980 present.
    protocol_test::expectRefused(
        {
            {"first piece one byte short", changed(first, [](auto& b) { b.erase(b.begin() + 20); }), K::Truncated},
            {"first piece one byte long", changed(first, [](auto& b) { b.insert(b.begin() + 20, 0); }), K::Oversized},
            {"four pieces: more than 2000 bytes", changed(first, [](auto& b) { b[8] = 4; }), K::Oversized},
            {"index outside the count", changed(first, [](auto& b) { b[12] = 2; }), K::BadField},
            {"last piece beyond 2000 bytes", changed(first, [](auto& b) { b[8] = 3; b[12] = 2; }), K::Oversized},
            {"trailer", changed(first, [](auto& b) { b.back() ^= 1; }), K::WrongTrailer},
        },
        decodeStationStatusPiece);
}

TEST(protocol_ControllerStatusPacket, DecodesAndEncodesTheFlags)
{
    // The five flags follow the order of the words on the wire. The second pattern, 0 1 0 0 1,
    // reads differently when shifted or reversed, so a swapped order would show.
    const ControllerStatusPacket running{7, true, false, false, false, false};
    const ControllerStatusPacket frozenBusy{7, false, true, false, false, true};
    for (const auto& [bytes, packet] : {std::pair{kRunning, running}, std::pair{kFrozenBusy, frozenBusy}}) {
        const auto decoded = decodeControllerStatusPacket(bytes);
        ASSERT_TRUE(decoded.ok()) << decoded.error().message();
        EXPECT_EQ(*decoded, packet);
        dcs::Bytes out;
        encodeControllerStatusPacket(out, packet);
        EXPECT_EQ(out, bytes);
    }
}

TEST(protocol_ControllerStatusPacket, RefusesBrokenDatagrams)
{
    protocol_test::expectPrefixesTruncated(kFrozenBusy, decodeControllerStatusPacket);
    using K = DecodeErrorKind;
    // A length field of 21 over 20 bytes is a bad field, not a truncation. Flag words are strict:
    // a 2 is refused, not read as true.
    protocol_test::expectRefused(
        {
            {"one byte more", changed(kFrozenBusy, [](auto& b) { b.push_back(0); }), K::Oversized},
            {"magic", changed(kFrozenBusy, [](auto& b) { b[0] ^= 1; }), K::WrongMagic},
            {"length field 21", changed(kFrozenBusy, [](auto& b) { b[2] = 21; }), K::BadField},
            {"flag 2", changed(kFrozenBusy, [](auto& b) { b[10] = 2; }), K::BadField},
            {"trailer", changed(kFrozenBusy, [](auto& b) { b[18] ^= 1; }), K::WrongTrailer},
        },
        decodeControllerStatusPacket);
}
