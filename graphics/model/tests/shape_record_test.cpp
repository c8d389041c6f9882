// Stored records of the outline shapes, the filled shapes, the 3D shape and the text against
// hand-built bytes, and the refusal of records whose counts do not fit their tables.
#include "graphics/model/hol_ellipse.h"
#include "graphics/model/hol_polygon.h"
#include "graphics/model/hol_round_rect.h"
#include "graphics/model/hol_sector.h"
#include "graphics/model/hollow_rect.h"
#include "graphics/model/sol_ellipse.h"
#include "graphics/model/sol_polygon.h"
#include "graphics/model/sol_round_rect.h"
#include "graphics/model/sol_sector.h"
#include "graphics/model/solid_rect.h"
#include "graphics/model/tests/filled_record_fixture.h"
#include "graphics/model/tests/record_fixture.h"
#include "graphics/model/text_object.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace dcs::graphics {
namespace {

using test::Fixture;
using test::Form;
using test::Header;
using test::kEditor;
using test::kStation;
using test::ellipseRecord;
using test::expectCommon;
using test::polygonRecord;
using test::rectRecord;
using test::roundRectRecord;

// Loads the framed record, checks the header, stores it again byte for byte; returns the object.
template <class T>
std::shared_ptr<T> roundTrip(const char* className, const Fixture& record)
{
    // The header is the default one throughout, so a mismatch in `expect` points at the reading or
    // writing code and not at the case under test.
    Header h;
    const Bytes bytes = test::framed(className, h, record);
    auto obj = test::loadObject<T>(bytes);
    // `loadObject` gives null when the object read is not a T. An ASSERT would not compile in a
    // function that returns a value, so the null is passed on and each caller stops at its own
    // ASSERT_TRUE.
    EXPECT_TRUE(obj) << className;
    if (!obj)
        return obj;
    h.expect(*obj);
    // `storeObject` starts a fresh archive, so the class goes out as a new one (0xFFFF, schema 1,
    // name), just as `framed` wrote it. That is why the comparison can cover the framing and the
    // header as well as the record.
    EXPECT_EQ(test::storeObject(*obj), bytes) << className;
    return obj;
}

TEST(PictureOutlineRecords, RectangleAndEllipseHoldRectWidthAndColoursIn32Bytes)
{
    Fixture r;
    // Eight ints: the rectangle, the width, then three colours. The values all differ, so a
    // swapped pair of fields fails the expectations below.
    r.i({5, 6, 75, 86, 241, 0x0A0A0A, 0x0B0B0B, 0x0C0C0C});
    EXPECT_EQ(r.b.size(), 32u);
    // Both classes are fed the same bytes and read through their common base. Only the class name
    // in the framing decides which one is created.
    for (auto* name : {"CHollowRect", "CHolEllipse"}) {
        auto s = roundTrip<OutlineShape>(name, r);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->shapeRect, (CRect{5, 6, 75, 86}));
        EXPECT_EQ(s->lineWidth, 241);
        EXPECT_EQ(s->lineColours, (std::array<Color, 3>{0x0A0A0A, 0x0B0B0B, 0x0C0C0C}));
    }
}

TEST(PictureOutlineRecords, RoundedRectangleSectorAndPolygon)
{
    Fixture round;
    // Eleven ints and one float: 11 * 4 + 4 = 48 bytes. 0.375 is exact in binary, so it can be
    // compared without a tolerance.
    round.i({5, 6, 75, 86, 7, 8, 242, 1, 2, 3, 243}).f(0.375f);
    EXPECT_EQ(round.b.size(), 48u);
    auto rr = roundTrip<CHolRoundRect>("CHolRoundRect", round);
    ASSERT_TRUE(rr);
    EXPECT_EQ(rr->cornerSize, (CPoint{7, 8}));
    EXPECT_EQ(rr->lineWidth, 242);
    EXPECT_EQ(rr->lineColours, (std::array<Color, 3>{1, 2, 3}));
    EXPECT_EQ(rr->reserved, 243);
    EXPECT_EQ(rr->roundness, 0.375f);

    Fixture sector;
    // Fourteen ints, 56 bytes: rectangle, arc start, arc end, width, three colours, the reserved
    // int and last the quadrant.
    sector.i({5, 6, 75, 86, 9, 10, 11, 12, 244, 4, 5, 6, 245, 3});
    EXPECT_EQ(sector.b.size(), 56u);
    auto sec = roundTrip<CHolSector>("CHolSector", sector);
    ASSERT_TRUE(sec);
    EXPECT_EQ(sec->arcStart, (CPoint{9, 10}));
    EXPECT_EQ(sec->arcEnd, (CPoint{11, 12}));
    EXPECT_EQ(sec->lineWidth, 244);
    EXPECT_EQ(sec->lineColours, (std::array<Color, 3>{4, 5, 6}));
    EXPECT_EQ(sec->reserved, 245);
    EXPECT_EQ(sec->quadrant, 3);

    Fixture polygon;
    // Ten ints, the last of them the vertex count 2, then two floats a vertex. Unlike in the two
    // records above, the reserved int comes before the line width and not after the colours.
    polygon.i({5, 6, 75, 86, 246, 247, 7, 8, 9, 2}).f(0.5f).f(0.25f).f(0.75f).f(1.0f);
    EXPECT_EQ(polygon.b.size(), 40u + 8 * 2);
    auto poly = roundTrip<CHolPolygon>("CHolPolygon", polygon);
    ASSERT_TRUE(poly);
    EXPECT_EQ(poly->reserved, 246);
    EXPECT_EQ(poly->lineWidth, 247);
    EXPECT_EQ(poly->lineColours, (std::array<Color, 3>{7, 8, 9}));
    EXPECT_EQ(poly->vertexCount, 2);
    EXPECT_EQ(poly->vertices[1], (VertexFraction{0.75f, 1.0f}));
}

// --- filled shapes -------------------------------------------------------------------------

// The graphics editor writes its own form: the records it reads in that form go back byte for byte,
// without date markers and state table.
template <class T>
std::shared_ptr<T> editorRoundTrip(const char* className, const Fixture& record)
{
    // The byte comparison already happens in `roundTrip`. What is added here is that the loaded
    // object still has the default table and markers, which is how a shape remembers that it came
    // in the unmarked form.
    auto obj = roundTrip<T>(className, record);
    const StateTable noTable;
    const RecordMarkers noMarkers;
    if (obj) {
        EXPECT_TRUE(obj->stateTable == noTable) << className;
        EXPECT_TRUE(obj->markers == noMarkers) << className;
    }
    return obj;
}

TEST(PictureFilledRecords, EllipseStoresColourBeforeValueAndItsShading)
{
    auto e = editorRoundTrip<CSolEllipse>("CSolEllipse", ellipseRecord());
    ASSERT_TRUE(e);
    expectCommon(*e);
    EXPECT_EQ(e->gradientSteps, 274);
    EXPECT_EQ(e->gradientDirection, 275);
}

TEST(PictureFilledRecords, RectangleStoresValueBeforeColourAndItsShading)
{
    // The editor's rectangle with both range counts 5: 204 + 160 bytes and its five texts.
    const Fixture editor = rectRecord();
    // The 160 bytes are two tables of five ranges at 16 bytes each (a colour, a double and an
    // int), and the five texts take 3 bytes each with their length byte: 379 bytes in all.
    EXPECT_EQ(editor.b.size(), 204u + 160u + 5 * 3);
    auto r = editorRoundTrip<CSolidRect>("CSolidRect", editor);
    ASSERT_TRUE(r);
    expectCommon(*r);
    EXPECT_EQ(r->gradientSteps, 274);
    EXPECT_EQ(r->gradientDirection, 275);
}

TEST(PictureFilledRecords, RoundedRectangleStoresCornerAndRoundness)
{
    // One layout for the editor and the stations.
    auto r = roundTrip<CSolRoundRect>("CSolRoundRect", roundRectRecord());
    ASSERT_TRUE(r);
    expectCommon(*r);
    EXPECT_EQ(r->cornerSize, (CPoint{17, 18}));
    EXPECT_EQ(r->roundness, 0.625f);
}

TEST(PictureFilledRecords, PolygonStoresItsVertexFractions)
{
    auto p = editorRoundTrip<CSolPolygon>("CSolPolygon", polygonRecord());
    ASSERT_TRUE(p);
    expectCommon(*p);
    EXPECT_EQ(p->vertexCount, 3);
    EXPECT_EQ(p->vertices[2], (VertexFraction{0.5f / 3.0f, 0.5f}));
}

// Shapes drawn in the editor store no marker: the int after the rectangle is the line width.
TEST(PictureFilledRecords, ShapesMadeInTheEditorStoreTheEditorsForm)
{
    // Only the vertices 1 and 2 are set. Vertex 0 keeps its initial value, and the count 3 passed
    // to the constructor says how many entries of the array are in use.
    VertexArray triangle{};
    triangle[1] = {1.0f, 0.0f};
    triangle[2] = {0.0f, 1.0f};
    const std::shared_ptr<FilledShape> made[] = {std::make_shared<CSolidRect>(CRect{5, 6, 75, 86}, 1, 2, 251),
                                                 std::make_shared<CSolEllipse>(CRect{5, 6, 75, 86}, 1, 2, 251),
                                                 std::make_shared<CSolPolygon>(CRect{5, 6, 75, 86}, triangle, 3, 1, 2, 251)};
    for (const auto& shape : made) {
        const Bytes stored = test::storeObject(*shape);
        // The stored header holds strings of varying length, so the rectangle is looked for by its
        // content instead of at a fixed offset. These 20 bytes match only if nothing stands
        // between the rectangle and the width 251.
        Fixture rectAndWidth;
        rectAndWidth.i({5, 6, 75, 86, 251});
        EXPECT_NE(std::search(stored.begin(), stored.end(), rectAndWidth.b.begin(), rectAndWidth.b.end()), stored.end())
            << shape->GetRuntimeClass()->m_lpszClassName;
        // The search above cannot notice a marker that follows the width, which is where the
        // layout marker stands in the next test. Loading the bytes again and comparing the markers
        // covers that case.
        auto again = test::loadObject<FilledShape>(stored);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->markers, RecordMarkers{});
    }
}

// A record with date markers keeps every value and its state table, and is written back in the
// form it was read: the newest layout, the earlier one (20050731 alone: the flash colours right
// after the line colours) and 20050824 alone, which announces no table.
TEST(PictureFilledRecords, MarkedRecordsKeepTheirValuesAndTheirForm)
{
    // The base must not be 0, because `stateTableOf(0)` is the default table and a table that was
    // never read would pass. From 0x700, entry 2 has the fill colour 0x702, the line colour 0x70C
    // and the flash colour 0x75C.
    const Form newest{true, true, 0x700};
    const Form earlier{true, false, 0x700};
    Fixture layoutMarkerOnly;
    layoutMarkerOnly.i({5, 6, 75, 86, 251, kNewestLayoutMarker});
    const Fixture plain = rectRecord();
    // The first 20 bytes of the plain record, its rectangle and line width, are skipped because
    // they were just written by hand. The result is the plain record with the marker's 4 bytes
    // inserted after the width.
    layoutMarkerOnly.b.insert(layoutMarkerOnly.b.end(), plain.b.begin() + 20, plain.b.end());
    const struct {
        const char* name;
        Fixture record;
        // The first flag alone means the earlier layout with its table; the second alone means the
        // layout marker without a table. The ellipse is expected to hold only the first flag, even
        // when its record is built from the newest form.
        RecordMarkers markers;
        StateTable table;
    } cases[] = {
        {"CSolidRect", rectRecord(5, 5, newest), {true, true}, test::stateTableOf(0x700)},
        {"CSolidRect", rectRecord(5, 5, earlier), {true, false}, test::stateTableOf(0x700)},
        {"CSolidRect", layoutMarkerOnly, {false, true}, {}},
        {"CSolEllipse", ellipseRecord(5, 5, newest), {true, false}, test::stateTableOf(0x700)},
        {"CSolPolygon", polygonRecord(3, 5, 5, newest), {true, true}, test::stateTableOf(0x700)},
        {"CSolPolygon", polygonRecord(3, 5, 5, earlier), {true, false}, test::stateTableOf(0x700)},
    };
    for (const auto& c : cases) {
        // Several rows share a class and `expectCommon` reports from inside a helper, so the trace
        // is what ties a failure to its class.
        SCOPED_TRACE(c.name);
        auto s = roundTrip<FilledShape>(c.name, c.record);
        ASSERT_TRUE(s);
        expectCommon(*s);
        EXPECT_EQ(s->markers, c.markers);
        EXPECT_EQ(s->stateTable, c.table);
    }
}

TEST(PictureFilledRecords, FewerRangesFillTheFirstSlotsAndKeepTheRest)
{
    // The arguments are the border count and then the fill count. Three and none here, none and
    // two for the ellipse below, so an empty table is tried on either side.
    auto r = roundTrip<CSolidRect>("CSolidRect", rectRecord(3, 0, kStation));
    ASSERT_TRUE(r);
    expectCommon(*r, 3, 0);
    EXPECT_EQ(r->borderRangeCount, 3);
    EXPECT_EQ(r->fillRangeCount, 0);
    // Slot 3 is the first one the record does not fill. Loading must leave it as the constructor
    // set it, hence the comparison with a newly made rectangle.
    EXPECT_EQ(r->borderRanges[3], CSolidRect().borderRanges[3]);
    auto e = roundTrip<CSolEllipse>("CSolEllipse", ellipseRecord(0, 2, kStation));
    ASSERT_TRUE(e);
    expectCommon(*e, 0, 2);
    auto rr = roundTrip<CSolRoundRect>("CSolRoundRect", roundRectRecord(1, 4));
    ASSERT_TRUE(rr);
    expectCommon(*rr, 1, 4);
    // The polygon keeps its counts and always holds five ranges: even with no vertex, 160 bytes.
    const Fixture none = polygonRecord(0, 2, 1, kStation);
    auto p = roundTrip<CSolPolygon>("CSolPolygon", none);
    ASSERT_TRUE(p);
    // No counts are passed although the record says 2 and 1: all five ranges of both tables are in
    // the bytes and must be loaded.
    expectCommon(*p);
    EXPECT_EQ(p->vertexCount, 0);
    EXPECT_EQ(p->borderRangeCount, 2);
    // Both records have the same range counts, so the 8 bytes between them are the two floats of
    // the one vertex.
    EXPECT_EQ(none.b.size(), polygonRecord(1, 2, 1, kStation).b.size() - 8);
}

TEST(PictureFilledRecords, RangeCountsOutside0To5AreRefused)
{
    // In each row exactly one of the two counts is out of range, so the refusal can be traced to
    // that count. The range tables have five slots, and a larger count taken at its word would run
    // past them.
    const std::pair<const char*, Fixture> damaged[] = {
        {"CSolEllipse", ellipseRecord(6, 5)},      {"CSolEllipse", ellipseRecord(5, 6, kStation)},
        {"CSolidRect", rectRecord(100000, 5)},     {"CSolidRect", rectRecord(6, 5, kStation)},
        {"CSolidRect", rectRecord(5, -1)},         {"CSolRoundRect", roundRectRecord(6, 5)},
        {"CSolRoundRect", roundRectRecord(5, -1)}, {"CSolPolygon", polygonRecord(3, 6, 5, kStation)},
        {"CSolPolygon", polygonRecord(3, 5, 7)},
    };
    for (const auto& [name, record] : damaged) {
        // `loadError` returns nothing when the load succeeds and catches only ArchiveError; an
        // exception of another type would fail the test by itself. The file name expected below is
        // the one it gives the archive.
        auto error = test::loadError(test::framed(name, Header{}, record));
        ASSERT_TRUE(error) << name;
        EXPECT_EQ(error->kind(), ArchiveError::Kind::BadValue) << name;
        EXPECT_EQ(error->file(), "fixture") << name;
    }
}

TEST(PictureFilledRecords, PolygonVertexCountAbove40IsRefused)
{
    // 41 vertices are written out in full: the count alone refuses the record, in either form.
    for (const Form& form : {kEditor, kStation}) {
        auto error = test::loadError(test::framed("CSolPolygon", Header{}, polygonRecord(41, 5, 5, form)));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), ArchiveError::Kind::BadValue);
    }
    Fixture outline;
    // The tenth int is the vertex count, as in the outline polygon above. The 41 * 8 zero bytes
    // supply every vertex it announces, so the record is not refused for being too short.
    outline.i({5, 6, 75, 86, 0, 1, 0, 0, 0, 41}).zeros(41 * 8);
    EXPECT_TRUE(test::loadError(test::framed("CHolPolygon", Header{}, outline)));
}

// --- 3D shape ------------------------------------------------------------------------------

// `beyondFive`: the entries of the second range table after the fifth carry data too.
Fixture sectorRecord(int percent, int firstCount = 5, bool beyondFive = false)
{
    Fixture r;
    // Fourteen ints, with the first table's count at byte 40 and the percentage at byte 44. With
    // the three 2-byte strings and the next line the part before the first table is 56 + 6 + 16 +
    // 8 + 8 = 94 bytes. Tests below patch and cut the record at these offsets, so a change here
    // must be carried over to them.
    r.i({5, 6, 75, 86, 17, 18, 19, 20, 281, 282, firstCount, percent, 283, 284}).s("a").s("b").s("c");
    r.i({285, 286, 287, 288}).d(12.5).i({0x191919, 0x1A1A1A});
    // Five entries are written whatever `firstCount` says; a caller that wants fewer has to cut
    // the rest out.
    for (int k = 0; k < 5; ++k)
        r.i({0x500000 + k}).d(80.5 + k).i({500 + k});
    // The percentage is also the number of entries. Those after the fifth are zeros by default
    // because that is what storing writes for them, and only then can the record come back byte
    // for byte.
    for (int k = 0; k < percent; ++k) {
        if (k < 5 || beyondFive)
            r.i({0x600000 + k}).d(96.5 + k).i({600 + k});
        else
            r.zeros(16);
    }
    r.i({289, 290, 291}).d(13.5).i({292, 293}).d(14.5).d(15.5).i({294, 295, 21, 22, 23, 24, 296, 297, 298});
    // The last 32 bytes. 0x121212 stands in the first and the seventh of these eight ints, which
    // are the two copies of the second state colour.
    r.i({0x121212, 299, 300, 301, 302, 0x131313, 0x121212, 303});
    return r;
}

TEST(PictureSectorRecord, HandBuiltRecordLoadsIntoItsFieldsAndStoresByteExact)
{
    // Seven per cent gives five entries with data and two of zeros: 94 + 80 + 7 * 16 + 112 = 398
    // bytes.
    auto s = roundTrip<CSolSector>("CSolSector", sectorRecord(7));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->shapeRect, (CRect{5, 6, 75, 86}));
    EXPECT_EQ(s->drawRect, (CRect{17, 18, 19, 20}));
    EXPECT_EQ(s->lineWidth, 281);
    EXPECT_EQ(s->quadrant, 282);
    EXPECT_EQ(s->shapePercent, 7);
    EXPECT_EQ(s->spareInt, 283);
    EXPECT_EQ(s->hatchStyle, 284);
    EXPECT_EQ(s->spareStrings, (std::array<std::string, 3>{"a", "b", "c"}));
    EXPECT_EQ(s->spareInts, (std::array<int, 3>{285, 286, 287}));
    EXPECT_EQ(s->fillMode, 288);
    EXPECT_EQ(s->spareDouble, 12.5);
    EXPECT_EQ(s->borderColour, 0x191919u);
    EXPECT_EQ(s->fillColour, 0x1A1A1Au);
    // The last slot is checked, where a wrong entry size would have added up: 0x500000 + 4, 80.5 +
    // 4 and 500 + 4.
    EXPECT_EQ(s->firstRanges[4], (ColourRange{0x500004, 84.5, 504}));
    EXPECT_EQ(s->secondRanges[4], (ColourRange{0x600004, 100.5, 604}));
    EXPECT_EQ(s->linkInts, (std::array<int, 3>{289, 290, 291}));
    EXPECT_EQ(s->linkThreshold, 13.5);
    EXPECT_EQ(s->linkStates, (std::array<int, 2>{292, 293}));
    EXPECT_EQ(s->moveValues, (std::array<double, 2>{14.5, 15.5}));
    EXPECT_EQ(s->moveInts, (std::array<int, 2>{294, 295}));
    EXPECT_EQ(s->moveRect, (CRect{21, 22, 23, 24}));
    EXPECT_EQ(s->fifteens, (std::array<int, 3>{296, 297, 298}));
    EXPECT_EQ(s->stateInts, (std::array<int, 4>{299, 300, 301, 302}));
    EXPECT_EQ(s->stateColour0, 0x131313u);
    EXPECT_EQ(s->stateColour1, 0x121212u);
    EXPECT_EQ(s->fillStyle, 303);
    // The header fields that hold the figure: shape kind, shade colour, light position.
    EXPECT_EQ(s->ShapeKind(), 109);
    // 102 is the header's `reserved2`, and the 109 above is its `pointKind`. Neither number occurs
    // among the sector record's own ints, so both answers must come from the header.
    EXPECT_EQ(s->LightPosition(), 102);
}

TEST(PictureSectorRecord, TheShapePercentageCountsTheSecondTable)
{
    const std::size_t none = sectorRecord(0).b.size();
    // Without entries the record has 286 bytes; a hundred entries add 1600.
    EXPECT_EQ(sectorRecord(100).b.size(), none + 100 * 16);
    auto zero = roundTrip<CSolSector>("CSolSector", sectorRecord(0));
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->secondRanges[0].colour, 0u); // not read: the default fill colour 0
    auto full = roundTrip<CSolSector>("CSolSector", sectorRecord(100));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->secondRanges[0].colour, 0x600000u);
}

// The bytes a sector record is stored again as, once loaded.
Bytes rewrittenSector(const Fixture& record)
{
    // `roundTrip` does not fit here, since the bytes written are expected to differ from those
    // read. A failed load returns empty bytes, so the caller's comparison fails too instead of a
    // null being dereferenced.
    auto s = test::loadObject<CSolSector>(test::framed("CSolSector", Header{}, record));
    EXPECT_TRUE(s);
    return s ? test::storeObject(*s) : Bytes{};
}

TEST(PictureSectorRecord, SecondTableEntriesAfterTheFifthAreDroppedAndWrittenAsZeros)
{
    // Data in the entries 6 to 8 is read and dropped: the record is stored with zeros there.
    EXPECT_EQ(rewrittenSector(sectorRecord(8, 5, true)), test::framed("CSolSector", Header{}, sectorRecord(8)));
    // A percentage changed in the sheet stores as many entries.
    auto s = test::loadObject<CSolSector>(test::framed("CSolSector", Header{}, sectorRecord(8, 5, true)));
    ASSERT_TRUE(s);
    // The object was read with 8 entries. Storing must follow the present percentage and not the
    // count read, so 6 and 9 differ by three entries, 48 bytes, although the object holds data for
    // only five.
    s->shapePercent = 6;
    const std::size_t six = test::storeObject(*s).size();
    s->shapePercent = 9;
    EXPECT_EQ(test::storeObject(*s).size(), six + 3 * 16);
}

// The record with the colour of red, green and blue `c` written `fromEnd` bytes before its end.
Fixture withColourAt(Fixture r, std::size_t fromEnd, std::uint8_t c)
{
    // `r` is a copy, so the caller's record stays as it was. `fromEnd` must lie between 4 and the
    // record's size, or the four bytes written below fall outside it.
    const std::size_t at = r.b.size() - fromEnd;
    r.b[at] = r.b[at + 1] = r.b[at + 2] = c;
    r.b[at + 3] = 0;
    return r;
}

TEST(PictureSectorRecord, TheSecondCopyOfTheStateColourIsKeptAndWrittenTwice)
{
    // Rows 36 and 42 hold the second state colour, 32 and 8 bytes before the end of the record.
    const struct {
        // In the first case the earlier copy is 0x1B1B1B and is lost, so the rewritten record
        // equals the plain one. In the second the later copy, 0x1C1C1C, wins over 0x121212 and is
        // written to both places.
        const char* what;
        Fixture stored;
        Fixture rewritten;
        Color kept;
    } cases[] = {
        {"row 36 differs", withColourAt(sectorRecord(7), 32, 0x1B), sectorRecord(7), 0x121212},
        {"row 42 differs", withColourAt(sectorRecord(7), 8, 0x1C),
         withColourAt(withColourAt(sectorRecord(7), 8, 0x1C), 32, 0x1C), 0x1C1C1C},
    };
    for (const auto& c : cases) {
        auto s = test::loadObject<CSolSector>(test::framed("CSolSector", Header{}, c.stored));
        ASSERT_TRUE(s) << c.what;
        EXPECT_EQ(s->stateColour1, c.kept) << c.what;
        EXPECT_EQ(test::storeObject(*s), test::framed("CSolSector", Header{}, c.rewritten)) << c.what;
    }
}

TEST(PictureSectorRecord, FewerLineRangesAreRead)
{
    // Three line ranges (the entries 4 and 5 of the record cut out, 94 bytes into it).
    Fixture three = sectorRecord(7, 3);
    // Bytes 142 to 173 go, which are the entries 4 and 5 at 16 bytes each. The second table then
    // starts at byte 142, and the last expectation of this test shows that the reader finds it
    // there.
    three.b.erase(three.b.begin() + 94 + 3 * 16, three.b.begin() + 94 + 5 * 16);
    auto t = roundTrip<CSolSector>("CSolSector", three);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->firstRangeCount, 3);
    EXPECT_EQ(t->firstRanges[2], (ColourRange{0x500002, 82.5, 502}));
    EXPECT_EQ(t->firstRanges[3], CSolSector().firstRanges[3]);
    EXPECT_EQ(t->secondRanges[0], (ColourRange{0x600000, 96.5, 600}));
}

TEST(PictureSectorRecord, ShapePercentagesOutside0To100AndOtherRangeCountsAreRefused)
{
    for (int percent : {101, -1}) {
        // The percentage is patched into a record without entries, since `sectorRecord` would
        // write as many entries as it is given. Only 112 bytes follow the first table, far fewer
        // than the 1616 that 101 entries would take.
        Fixture r = sectorRecord(0);
        r.b[44] = static_cast<std::uint8_t>(percent & 0xFF);
        // The upper three bytes extend the sign: -1 becomes FF FF FF FF and 101 becomes 65 00 00
        // 00.
        r.b[45] = r.b[46] = r.b[47] = static_cast<std::uint8_t>(percent < 0 ? 0xFF : 0);
        auto error = test::loadError(test::framed("CSolSector", Header{}, r));
        ASSERT_TRUE(error) << percent;
        EXPECT_EQ(error->kind(), ArchiveError::Kind::BadValue);
    }
    // The first table's count is 6 while five entries are written. Any ArchiveError will do here;
    // its kind is not checked.
    EXPECT_TRUE(test::loadError(test::framed("CSolSector", Header{}, sectorRecord(5, 6))));
}

// --- text ----------------------------------------------------------------------------------

Fixture textRecord(const std::string& face)
{
    Fixture r;
    // The font's members are packed without padding, single bytes among 4-byte ints, so a member
    // read at the wrong width shifts everything after it. Escapement 2700 and orientation 900
    // differ so that an exchange of the two shows.
    r.i({5, 6, 75, 86, 25, 26}).u8({0x86, 2}).i({2700}).s(face).i({24}).u8({1}).i({900});
    r.u8({3, 0x31, 4, 1, 1}).i({700, 11, 311, 312}).s(test::kGbkText);
    r.i({1, 0x141414, 0x151515, 0x161616, 0x171717, 0x181818, 0});
    return r;
}

TEST(PictureTextRecord, FontMembersInNameOrderAndEveryField)
{
    auto t = roundTrip<CText>("CText", textRecord(test::kGbkSongTi));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->shapeRect, (CRect{5, 6, 75, 86}));
    EXPECT_EQ(t->textOrigin, (CPoint{25, 26}));
    EXPECT_EQ(t->font.charSet, 0x86);
    EXPECT_EQ(t->font.clipPrecision, 2);
    EXPECT_EQ(t->font.escapement, 2700);
    // The face name is held twice, in the object and in its font. The record has GBK bytes, while
    // both members hold the converted text.
    EXPECT_EQ(t->faceName, "宋体");
    EXPECT_EQ(t->font.faceName, "宋体");
    EXPECT_EQ(t->font.height, 24);
    EXPECT_EQ(t->font.italic, 1);
    EXPECT_EQ(t->font.orientation, 900);
    EXPECT_EQ(t->font.outPrecision, 3);
    EXPECT_EQ(t->font.pitchAndFamily, 0x31);
    EXPECT_EQ(t->font.quality, 4);
    EXPECT_EQ(t->font.strikeOut, 1);
    EXPECT_EQ(t->font.underline, 1);
    EXPECT_EQ(t->font.weight, 700);
    EXPECT_EQ(t->font.width, 11);
    EXPECT_EQ(t->reservedInts, (std::array<int, 2>{311, 312}));
    EXPECT_EQ(t->text, "文字");
    EXPECT_EQ(t->fontChosen, 1);
    EXPECT_EQ(t->lastTextColour, 0x141414u);
    EXPECT_EQ(t->backgroundColour, 0x151515u);
    EXPECT_EQ(t->textColour, 0x161616u);
    EXPECT_EQ(t->reservedColours, (std::array<Color, 2>{0x171717, 0x181818}));
    EXPECT_EQ(t->transparent, 0);
}

TEST(PictureTextRecord, LongFaceNamesAreCutTo31BytesInTheFontOnly)
{
    // 40 bytes of ASCII: the font keeps 31; 17 two-byte characters (34 bytes): the font keeps 15
    // characters (30 bytes), never half a character.
    const std::string ascii(40, 'F');
    // The byte comparison in `roundTrip` also shows that storing writes the object's full face
    // name: taken from the font, only 31 of the 40 bytes would go out.
    auto a = roundTrip<CText>("CText", textRecord(ascii));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->faceName, ascii);
    EXPECT_EQ(a->font.faceName, std::string(31, 'F'));
    // Eight times two characters and one more make 17 characters. Byte 31 would be the first half
    // of the 16th, so the cut falls back to 30 bytes.
    auto g = roundTrip<CText>("CText", textRecord(test::repeat(test::kGbkSongTi, 8) + "\xcb\xce"));
    ASSERT_TRUE(g);
    // The limit counts GBK bytes and not the converted text: the 15 characters kept take 45 bytes
    // in UTF-8.
    EXPECT_EQ(g->font.faceName, test::repeat("宋体", 7) + "宋");
}

} // namespace
} // namespace dcs::graphics
