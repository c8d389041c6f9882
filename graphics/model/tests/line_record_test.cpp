// Stored records of the common header, the line and the polyline against hand-built bytes.
#include "graphics/model/fold_line.h"
#include "graphics/model/line.h"
#include "graphics/model/tests/record_fixture.h"

#include <gtest/gtest.h>

namespace dcs::graphics {
namespace {

using test::Fixture;
using test::Header;

// Checks stored records of CDraw, CLine and CFoldLine byte by byte. lineRecord and foldLineRecord
// write the part that follows the common header, and test::framed joins class name, header and
// record into one archive. The tests load it, compare each part with the numbers written and
// require storing to give the same bytes. The refusal tests damage such an archive with a bad
// count, a huge coordinate or a cut and expect an error from loading.
TEST(PictureHeaderRecord, BaseObjectRoundTripsEveryFieldByteExact)
{
    Header h;
    const Bytes bytes = test::framed("CDraw", h, Fixture{});
    auto obj = test::loadObject(bytes);
    ASSERT_TRUE(obj);
    h.expect(*obj);
    EXPECT_EQ(test::storeObject(*obj), bytes);
    // 20 fixed bytes, the long caption (0xFF + 16-bit length), the short one, the limits, the
    // rectangle, the value and five ints (48 bytes), the name, the colour.
    EXPECT_EQ(h.size(), 20u + 3 + 300 + 1 + 4 + 48 + 1 + 6 + 4);
}

TEST(PictureHeaderRecord, NewObjectDefaults)
{
    // A new object starts with selection and index at 0 and limits of 0 to 100; both captions hold
    // the same text.
    CDraw d;
    EXPECT_EQ(d.caption, "矩形");
    EXPECT_EQ(d.caption2, "矩形");
    EXPECT_EQ(d.highLimit, 100.0f);
    EXPECT_EQ(d.lowLimit, 0.0f);
    EXPECT_EQ(d.typeCode, 1);
    EXPECT_EQ(d.selected, 0);
    EXPECT_EQ(d.index, 0);
}

Fixture lineRecord()
{
    Fixture r;
    // Nearly every field gets a number of its own, so that a field read from its neighbour's place
    // fails a comparison. The order of the writes is the stored order and must not be changed.
    r.i({201, 202, 203, 204, 205, 0x010101, 0x020202, 0x030303, 2, 206, 207, 208}).d(2.5);
    // The five ranges are stored interleaved, as colour, value and index for each k, and not as
    // three separate arrays.
    for (int k = 0; k < 5; ++k)
        r.i({0x100000 + k}).d(10.5 + k).i({300 + k});
    r.i({209, 0x040404, 0x050505, 210, 211, 212, 213, 214, 215}).d(3.5).i({216, 217});
    return r;
}

TEST(PictureLineRecord, HandBuiltRecordLoadsIntoItsFieldsAndStoresByteExact)
{
    Header h;
    const Fixture r = lineRecord();
    // Twelve ints and a double make 56 bytes, five ranges of 16 make 80, and nine ints, a double
    // and two ints make 52, together 188.
    EXPECT_EQ(r.b.size(), 188u);
    const Bytes bytes = test::framed("CLine", h, r);
    auto l = test::loadObject<CLine>(bytes);
    ASSERT_TRUE(l);
    h.expect(*l);
    EXPECT_EQ(l->start, (CPoint{201, 202}));
    EXPECT_EQ(l->end, (CPoint{203, 204}));
    EXPECT_EQ(l->lineWidth, 205);
    EXPECT_EQ(l->lineColours, (std::array<Color, 3>{0x010101, 0x020202, 0x030303}));
    EXPECT_EQ(l->direction, 2);
    EXPECT_EQ(l->colourLinkOn, 206);
    EXPECT_EQ(l->hideOn, 207);
    EXPECT_EQ(l->hideCondition, 208);
    EXPECT_EQ(l->hideThreshold, 2.5);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(l->rangeColours[k], 0x100000u + k);
        EXPECT_EQ(l->rangeValues[k], 10.5 + static_cast<double>(k));
        EXPECT_EQ(l->colourIndices[k], 300 + static_cast<int>(k));
    }
    EXPECT_EQ(l->linkKind, 209);
    EXPECT_EQ(l->stateColour0, 0x040404u);
    EXPECT_EQ(l->stateColour1, 0x050505u);
    EXPECT_EQ(l->packedCondition, 210);
    EXPECT_EQ(l->stateColourOn, 211);
    EXPECT_EQ(l->blinkCondition, 212);
    EXPECT_EQ(l->blinkState, 213);
    EXPECT_EQ(l->stateColourIndices, (std::array<int, 2>{214, 215}));
    EXPECT_EQ(l->blinkThreshold, 3.5);
    EXPECT_EQ(l->dashed, 216);
    EXPECT_EQ(l->dashKind, 217);
    EXPECT_EQ(test::storeObject(*l), bytes);
}

Fixture foldLineRecord(int count, const std::string& first = "", const std::string& second = "")
{
    Fixture r;
    // The vertex count is the eighth int, 28 bytes into the record, ahead of the strings. The test
    // of bad counts patches it at that offset.
    r.i({30, 40, 130, 140, 221, 222, 0x060606, count, 223, 224}).s(first).s(second).d(4.5);
    r.i({225, 0x070707, 0x080808, 226, 227}).d(5.5).d(6.5).i({228, 229, 1, 2, 3, 4});
    // Steps of 1/8 and 1/16 are exact in a float, so vertices can be compared with ==. The
    // remainders keep both fractions within 0 to 1 for any count; vertex 1 is (0.125, 0.9375).
    for (int k = 0; k < count; ++k)
        r.f(0.125f * static_cast<float>(k % 9)).f(1.0f - 0.0625f * static_cast<float>(k % 17));
    for (int k = 0; k < 5; ++k)
        r.i({0x200000 + k}).d(20.5 + k).i({310 + k});
    r.i({230, 231, 232, 233, 234}).d(7.5);
    return r;
}

TEST(PictureFoldLineRecord, HandBuiltRecordLoadsIntoItsFieldsAndStoresByteExact)
{
    Header h;
    const Fixture r = foldLineRecord(3);
    // The 216 bytes are everything but strings and vertices: 108 before the vertices, 80 for the
    // five ranges and 28 at the end. Each vertex adds two floats.
    EXPECT_EQ(r.b.size(), 216u + 8 * 3 + 2); // two empty strings of one byte each
    const Bytes bytes = test::framed("CFoldLine", h, r);
    auto l = test::loadObject<CFoldLine>(bytes);
    ASSERT_TRUE(l);
    h.expect(*l);
    EXPECT_EQ(l->shapeRect, (CRect{30, 40, 130, 140}));
    EXPECT_EQ(l->lineWidth, 221);
    EXPECT_EQ(l->hideCondition, 222);
    EXPECT_EQ(l->lineColour, 0x060606u);
    EXPECT_EQ(l->vertexCount, 3);
    EXPECT_EQ(l->colourLinkOn, 223);
    EXPECT_EQ(l->hideOn, 224);
    EXPECT_EQ(l->hideThreshold, 4.5);
    EXPECT_EQ(l->linkKind, 225);
    EXPECT_EQ(l->stateColour0, 0x070707u);
    EXPECT_EQ(l->stateColour1, 0x080808u);
    EXPECT_EQ(l->hideState, 226);
    EXPECT_EQ(l->moveOn, 227);
    EXPECT_EQ(l->moveHigh, 5.5);
    EXPECT_EQ(l->moveLow, 6.5);
    EXPECT_EQ(l->moveDistance, 228);
    EXPECT_EQ(l->moveDirection, 229);
    EXPECT_EQ(l->moveOrigin, (CRect{1, 2, 3, 4}));
    EXPECT_EQ(l->vertices[1], (VertexFraction{0.125f, 0.9375f}));
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(l->rangeColours[k], 0x200000u + k);
        EXPECT_EQ(l->rangeValues[k], 20.5 + static_cast<double>(k));
        EXPECT_EQ(l->colourIndices[k], 310 + static_cast<int>(k));
    }
    EXPECT_EQ(l->stateColourOn, 230);
    EXPECT_EQ(l->blinkCondition, 231);
    EXPECT_EQ(l->blinkState, 232);
    EXPECT_EQ(l->stateColourIndices, (std::array<int, 2>{233, 234}));
    EXPECT_EQ(l->blinkThreshold, 7.5);
    EXPECT_EQ(test::storeObject(*l), bytes);
}

TEST(PictureFoldLineRecord, StoredStringsAreKept)
{
    // The second string must load as the text compared below and store back to the bytes it came
    // from, so the two directions have to be exact inverses for it.
    const Bytes bytes = test::framed("CFoldLine", Header{}, foldLineRecord(2, "a", test::kGbkText));
    auto l = test::loadObject<CFoldLine>(bytes);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->firstString, "a");
    EXPECT_EQ(l->secondString, "文字");
    EXPECT_EQ(test::storeObject(*l), bytes);
}

TEST(PictureFoldLineRecord, VertexCountsOutsideTheTableAreRefused)
{
    // The values lie just above the table, below zero and far above it.
    for (int count : {41, -1, 1000000}) {
        Fixture r = foldLineRecord(0);
        // Patch the stored count (after the rectangle and three ints) to the bad value.
        const std::size_t at = 28;
        // Writes the count with its low byte first. The cast to unsigned makes the shifts well
        // defined for -1, which becomes FF FF FF FF; 41 becomes 29 00 00 00.
        for (int k = 0; k < 4; ++k)
            r.b[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>((static_cast<std::uint32_t>(count) >> (8 * k)) & 0xFF);
        const Bytes bytes = test::framed("CFoldLine", Header{}, r);
        auto error = test::loadError(bytes);
        ASSERT_TRUE(error) << count;
        EXPECT_EQ(error->kind(), ArchiveError::Kind::BadValue);
        // The record is the last part of the archive, so the difference of the sizes is where it
        // starts. The error has to point at the first byte of the count, not at the place reached
        // after reading it.
        EXPECT_EQ(error->offset(), bytes.size() - r.b.size() + at);
    }
}

TEST(PictureHeaderRecord, CoordinatesBeyondAnyPictureAreRefused)
{
    Header h;
    // 1 << 29 is 536870912, which still fits an int, so the refusal comes from a limit on
    // coordinates and not from overflow.
    h.position = {0, 0, 1 << 29, 10};
    auto error = test::loadError(test::framed("CDraw", h, Fixture{}));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), ArchiveError::Kind::BadValue);
}

TEST(PictureHeaderRecord, EveryTruncationOfARecordIsRefused)
{
    const Bytes bytes = test::framed("CLine", Header{}, lineRecord());
    // Every length from 0 up to one byte short of the whole is tried, so a cut inside the class
    // tag, the header or the last int must give an error and never a half-filled object. The
    // assertion stops at the first length that loads.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        ASSERT_TRUE(test::loadError(cut)) << n;
    }
}

} // namespace
} // namespace dcs::graphics
