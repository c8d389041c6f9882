// PelmonB reads the five filled shapes' records as the graphics editor writes them: hand-built
// bytes in the field order PelmonB reads, each field distinct, loaded through PelmonB's class set
// into PelmonB's classes with every field in place; a picture of all five loads in Turvel and in
// PelmonB alike; counts that overflow the records' tables fail the load with the file name.
#include "graphics/model/picture_file.h"
#include "graphics/model/sol_polygon.h"
#include "graphics/model/tests/record_fixture.h"
#include "graphics/model/type_codes.h"
#include "station/objects/station_classes.h"
#include "station/pelmonb/objects/pelmon_classes.h"
#include "station/pelmonb/objects/sol_ellipse.h"
#include "station/pelmonb/objects/sol_polygon.h"
#include "station/pelmonb/objects/sol_round_rect.h"
#include "station/pelmonb/objects/sol_sector.h"
#include "station/pelmonb/objects/solid_rect.h"
#include "station/pelmonb/objects/tests/pelmon_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace dcs::station::pelmonb {
namespace {

using graphics::test::Fixture;

// Band entries i = 0..4 of a table: colour base + i, limit 10 (i + 1) + base / 1000, index 15.
void writeBands(Fixture& f, Color base, bool limitFirst)
{
    // The two tables of a shape are told apart by their base. For base 0x100 (256) entry 0 is
    // colour 0x100 with limit 10.256 and entry 4 colour 0x104 with limit 50.256; for base 0x200
    // (512) the limits run from 10.512. A reader that swapped the line and fill tables would fail
    // on both colour and limit.
    for (int i = 0; i < 5; ++i) {
        const double limit = 10.0 * (i + 1) + base / 1000.0;
        // Colour and limit differ in size, so the order within an entry matters: a reader taking
        // them the wrong way round gets neither right.
        if (limitFirst)
            f.d(limit).bits(base + static_cast<Color>(i));
        else
            f.bits(base + static_cast<Color>(i)).d(limit);
        f.i({15});
    }
}
// Repeats the arithmetic of writeBands term for term, so the doubles are bit-equal and EXPECT_EQ
// needs no tolerance. Both functions must change together.
void expectBands(const graphics::RangeTable& t, Color base)
{
    for (int i = 0; i < 5; ++i) {
        const auto& e = t[static_cast<std::size_t>(i)];
        EXPECT_EQ(e.colour, base + static_cast<Color>(i));
        EXPECT_EQ(e.value, 10.0 * (i + 1) + base / 1000.0);
        EXPECT_EQ(e.reserved, 15);
    }
}

// From the link kind to the fill kind, as the four shapes store it.
void writeLinks(Fixture& f)
{
    // Link kind, the two state-colour switches, two names, then the four state colours: line
    // colour for 0 and 1, fill colour for 0 and 1.
    f.i({1, 1, 1}).s("DL").s("DF").bits(0x301).bits(0x302).bits(0x303).bits(0x304);
    // In order: hide state 1, blink condition 3, blink threshold 7.5, blink state 2, move switch
    // 1, move maximum 100 and minimum 4, distance 50, direction 2, the origin rectangle 5 to 8,
    // the four reserved ints 21 to 24, and fill style 7.
    f.i({1, 3}).d(7.5).i({2, 1}).d(100.0).d(4.0).i({50, 2, 5, 6, 7, 8, 21, 22, 23, 24, 7});
}
// Station, block, type and bit, in that order. The shapes that use it store it last, after the
// gradient pair where there is one.
void writePacked(Fixture& f) { f.i({2, 7, 3, 5}); }

// Holds for the four shapes derived from FilledShape, whatever order their records use: each test
// writes the same values in its own order and must end with the same fields. The sector keeps its
// fields under other names and is checked in its own test.
void expectShape(const graphics::FilledShape& s)
{
    EXPECT_EQ(s.shapeRect, (CRect{1, 2, 301, 202}));
    EXPECT_EQ(s.lineWidth, 3);
    EXPECT_EQ(s.borderRangeCount, 5);
    EXPECT_EQ(s.fillRangeCount, 5);
    EXPECT_EQ(s.hideCondition, 2);
    EXPECT_EQ(s.hatchStyle, 4);
    EXPECT_EQ(s.borderColour, 0x0A0B0Cu);
    EXPECT_EQ(s.fillColour, 0x0D0E0Fu);
    EXPECT_EQ(s.borderRangeOn, 1);
    EXPECT_EQ(s.fillRangeOn, 1);
    EXPECT_EQ(s.hideOn, 1);
    EXPECT_EQ(s.fillMode, 1);
    EXPECT_EQ(s.hideThreshold, 12.5);
    expectBands(s.borderRanges, 0x100);
    expectBands(s.fillRanges, 0x200);
    EXPECT_EQ(s.linkKind, 1);
    EXPECT_EQ(s.stateLineColourOn, 1);
    EXPECT_EQ(s.stateColourOn, 1);
    EXPECT_EQ(s.stateLineColour0, 0x301u);
    EXPECT_EQ(s.stateLineColour1, 0x302u);
    EXPECT_EQ(s.stateColour0, 0x303u);
    EXPECT_EQ(s.stateColour1, 0x304u);
    EXPECT_EQ(s.hideState, 1);
    EXPECT_EQ(s.blinkCondition, 3);
    EXPECT_EQ(s.blinkThreshold, 7.5);
    EXPECT_EQ(s.blinkState, 2);
    EXPECT_EQ(s.moveOn, 1);
    EXPECT_EQ(s.moveHigh, 100.0); // the move maximum, stored first
    EXPECT_EQ(s.moveLow, 4.0);    // the move minimum
    EXPECT_EQ(s.moveDistance, 50);
    EXPECT_EQ(s.moveDirection, 2);
    EXPECT_EQ(s.moveOrigin, (CRect{5, 6, 7, 8}));
    EXPECT_EQ(s.reservedFifteens, (std::array<int, 4>{21, 22, 23, 24}));
    EXPECT_EQ(s.fillStyle, 7);
    EXPECT_EQ(s.packedStation, 2);
    EXPECT_EQ(s.packedBlock, 7);
    EXPECT_EQ(s.packedType, 3);
    EXPECT_EQ(s.packedBit, 5);
    // The records written here hold no value for this table, so it must still be off after the
    // load.
    EXPECT_EQ(s.stateTable.on, 0);
}

TEST(PelmonRecords, EllipseInItsFieldOrder)
{
    Fixture f;
    // The ellipse stores its colours ahead of the four switches, and the hide threshold after the
    // three names.
    f.i({1, 2, 301, 202, 3, 5, 5, 2, 4}).bits(0x0A0B0C).bits(0x0D0E0F).i({1, 1, 1, 1}).s("L").s("F").s("H").d(12.5);
    writeBands(f, 0x100, false);
    writeBands(f, 0x200, false);
    writeLinks(f);
    f.i({10, 1});
    writePacked(f);
    auto e = test::LoadPelmon<CSolEllipse>("CSolEllipse", f);
    ASSERT_TRUE(e);
    expectShape(*e);
    EXPECT_EQ(e->gradientSteps, 10);
    EXPECT_EQ(e->gradientDirection, 1);
    // These three are not in the record: they are the values an object must have after a load,
    // before its first tick.
    EXPECT_EQ(e->countdown, 3);
    EXPECT_EQ(e->previousFirstState, -1);
    EXPECT_EQ(e->alarmAcknowledged, 1);
}

TEST(PelmonRecords, RectangleWithLimitsBeforeColours)
{
    Fixture f;
    // Unlike the ellipse, the rectangle has the switches directly after the hatch style and the
    // colours after the names; its bands put the limit first.
    f.i({1, 2, 301, 202, 3, 5, 5, 2, 4, 1, 1, 1, 1}).s("L").s("F").s("H").bits(0x0A0B0C).bits(0x0D0E0F).d(12.5);
    writeBands(f, 0x100, true);
    writeBands(f, 0x200, true);
    writeLinks(f);
    f.i({10, 1});
    writePacked(f);
    auto r = test::LoadPelmon<CSolidRect>("CSolidRect", f);
    ASSERT_TRUE(r);
    expectShape(*r);
    EXPECT_EQ(r->gradientSteps, 10);
    EXPECT_EQ(r->gradientDirection, 1);
}

TEST(PelmonRecords, PolygonWithItsVertexFractions)
{
    Fixture f;
    // The two 3s after the rectangle are the pen width and the vertex count, followed by the two
    // band counts.
    f.i({1, 2, 301, 202, 3, 3, 5, 5, 2, 4}).bits(0x0A0B0C).bits(0x0D0E0F).s("L").s("F").s("H").d(12.5);
    // The vertices stand between the switches and the bands as x, y pairs, three pairs for a count
    // of 3: (0.5, 0), (1, 1), (0, 0.75). The last float is therefore vertices[2].y. No gradient
    // pair follows the links.
    f.i({1, 1, 1, 1}).f(0.5f).f(0.0f).f(1.0f).f(1.0f).f(0.0f).f(0.75f);
    writeBands(f, 0x100, true);
    writeBands(f, 0x200, true);
    writeLinks(f);
    writePacked(f);
    auto p = test::LoadPelmon<CSolPolygon>("CSolPolygon", f);
    ASSERT_TRUE(p);
    expectShape(*p);
    ASSERT_EQ(p->vertexCount, 3);
    EXPECT_EQ(p->vertices[0].x, 0.5f);
    EXPECT_EQ(p->vertices[2].y, 0.75f);
}

TEST(PelmonRecords, RoundedRectangleWithCornerAndRatio)
{
    Fixture f;
    // The corner size 9, 9 comes before the pen width, and the ratio is a single float between the
    // hatch style and the switches. Here the hide threshold precedes the names.
    f.i({1, 2, 301, 202, 9, 9, 3, 5, 5, 2, 4}).f(0.25f).i({1, 1, 1, 1}).d(12.5).s("L").s("F").s("H");
    f.bits(0x0A0B0C).bits(0x0D0E0F);
    writeBands(f, 0x100, false);
    writeBands(f, 0x200, false);
    writeLinks(f);
    writePacked(f);
    auto r = test::LoadPelmon<CSolRoundRect>("CSolRoundRect", f);
    ASSERT_TRUE(r);
    expectShape(*r);
    EXPECT_EQ(r->cornerSize, (CPoint{9, 9}));
    EXPECT_EQ(r->roundness, 0.25f);
}

TEST(PelmonRecords, SectorWithItsDualFields)
{
    Fixture f;
    // Start point 11, 12 and end point 13, 14 follow the rectangle, then pen width 3 and sector
    // kind 3.
    f.i({1, 2, 301, 202, 11, 12, 13, 14, 3, 3, 5, 5, 2, 4}).s("L").s("F").s("H").i({1, 1, 1, 1}).d(12.5);
    f.bits(0x0A0B0C).bits(0x0D0E0F);
    writeBands(f, 0x100, false);
    writeBands(f, 0x200, false);
    // The sector has its own tail instead of writeLinks: no link kind, no names and no packed
    // point, and the state colours come after the move fields.
    f.i({70, 6, 1}).d(7.5).i({1, 1}).d(100.0).d(4.0).i({50, 2, 5, 6, 7, 8, 21, 22, 23, 24});
    // The first four ints land in stateInts: two switches, then 0x301 and 0x302 kept as plain
    // ints. Only the last two colours are stored as colours.
    f.i({1, 1, 0x301, 0x302}).bits(0x303).bits(0x304).i({7});
    auto s = test::LoadPelmon<CSolSector>("CSolSector", f);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->shapeRect, (CRect{1, 2, 301, 202}));
    EXPECT_EQ(s->StartPoint(), (CPoint{11, 12}));
    EXPECT_EQ(s->EndPoint(), (CPoint{13, 14}));
    EXPECT_EQ(s->lineWidth, 3);
    EXPECT_EQ(s->SectorKind(), 3);
    EXPECT_EQ(s->HideCondition(), 2);
    EXPECT_EQ(s->hatchStyle, 4);
    EXPECT_EQ(s->LineColourChange(), 1);
    EXPECT_EQ(s->FillColourChange(), 1);
    EXPECT_EQ(s->Hide(), 1);
    EXPECT_EQ(s->fillMode, 1);
    EXPECT_EQ(s->HideValue(), 12.5);
    EXPECT_EQ(s->borderColour, 0x0A0B0Cu);
    EXPECT_EQ(s->fillColour, 0x0D0E0Fu);
    expectBands(s->firstRanges, 0x100);
    expectBands(s->secondRanges, 0x200);
    // One stored int, 70, is read under two names, so both accessors must return it.
    EXPECT_EQ(s->LightPosition(), 70);
    EXPECT_EQ(s->DigitalHideState(), 70);
    EXPECT_EQ(s->FigureKind(), 6);
    EXPECT_EQ(s->BlinkCondition(), 1);
    EXPECT_EQ(s->BlinkValue(), 7.5);
    EXPECT_EQ(s->DigitalBlinkState(), 1);
    EXPECT_EQ(s->MoveOn(), 1);
    EXPECT_EQ(s->MoveUpper(), 100.0);
    EXPECT_EQ(s->MoveLower(), 4.0);
    EXPECT_EQ(s->MoveDistance(), 50);
    EXPECT_EQ(s->MoveDirection(), 2);
    EXPECT_EQ(s->LastDrawn(), (CRect{5, 6, 7, 8}));
    EXPECT_EQ(s->DigitalLineColourOn(), 1);
    EXPECT_EQ(s->DigitalFillColourOn(), 1);
    EXPECT_EQ(s->stateInts[2], 0x301);
    EXPECT_EQ(s->stateInts[3], 0x302);
    EXPECT_EQ(s->stateColour0, 0x303u);
    EXPECT_EQ(s->FigureColour(), 0x304u);
    EXPECT_EQ(s->fillStyle, 7);
}

// A picture of the five shapes as the editor makes them.
graphics::DrawObjectList fiveShapes()
{
    namespace code = graphics::type_code;
    graphics::DrawObjectList list;
    list.push_back(std::make_shared<graphics::CSolidRect>(CRect{0, 0, 50, 50}, 1, 2, 1));
    list.push_back(std::make_shared<graphics::CSolEllipse>(CRect{60, 0, 110, 50}, 1, 2, 1));
    list.push_back(std::make_shared<graphics::CSolRoundRect>(CRect{0, 60, 50, 110}, 0.25f, 1, 2, 1));
    list.push_back(std::make_shared<graphics::CSolSector>(CRect{60, 60, 110, 110}, 1, 2, 1));
    graphics::VertexArray v{};
    v[0] = {0.5f, 0.0f};
    v[1] = {1.0f, 1.0f};
    v[2] = {0.0f, 1.0f};
    list.push_back(std::make_shared<graphics::CSolPolygon>(CRect{120, 0, 170, 50}, v, 3, 1, 2, 1));
    // Must stay in the order of the push_back calls above, since the loop pairs codes and objects
    // by index.
    const int codes[] = {code::CSolidRect, code::CSolEllipse, code::CSolRoundRect, code::CSolSector, code::CSolPolygon};
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->typeCode = codes[i];
    return list;
}

TEST(PelmonRecords, OnePictureLoadsInTurvelAndInPelmonB)
{
    const Bytes file = graphics::StorePicture({}, fiveShapes());
    // The same bytes are read twice; only the class registry differs, and it decides which C++
    // class each stored class name becomes.
    const graphics::Picture turvel = graphics::LoadPicture(file, StationClassRegistry(), "shapes.grap");
    const graphics::Picture pelmon = graphics::LoadPicture(file, PelmonClassRegistry(), "shapes.grap");
    ASSERT_EQ(pelmon.objects.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NE(AsPelmonObject(*pelmon.objects[i]), nullptr) << i;
        // The class names are equal in both programs, so the name cannot tell the objects apart;
        // this cast can.
        EXPECT_EQ(AsPelmonObject(*turvel.objects[i]), nullptr) << i;
        EXPECT_STREQ(pelmon.objects[i]->GetRuntimeClass()->m_lpszClassName,
                     turvel.objects[i]->GetRuntimeClass()->m_lpszClassName);
        // Storing both lists again and comparing the bytes covers every stored field without
        // naming any.
        EXPECT_EQ(graphics::StoreDrawList(pelmon.objects), graphics::StoreDrawList(turvel.objects));
    }
    // A class PelmonB does not make its own is read as the drawing model's.
    EXPECT_EQ(PelmonClassRegistry().find("CTank"), graphics::graphicClassRegistry().find("CTank"));
}

// The picture file with the int `at` ints after the object's own rectangle `r` (the second time
// the rectangle stands in the file, after the header's position; it must hold `was`) replaced by
// `now`.
Bytes patched(const CRect& r, std::size_t at, std::int32_t was, std::int32_t now)
{
    Bytes file = graphics::StorePicture({}, fiveShapes());
    Fixture rect;
    rect.i({r.left, r.top, r.right, r.bottom});
    auto found = std::search(file.begin(), file.end(), rect.b.begin(), rect.b.end());
    EXPECT_NE(found, file.end());
    // Starting one byte past the first match skips the header's position, which holds the same
    // four ints.
    found = std::search(found + 1, file.end(), rect.b.begin(), rect.b.end());
    EXPECT_NE(found, file.end());
    // 16 bytes are the rectangle's four ints, and each further int takes 4. For at = 3 the patched
    // int starts 16 + 12 = 28 bytes after the rectangle's start.
    const auto offset = static_cast<std::size_t>(found - file.begin()) + 16 + 4 * at;
    Fixture expected, replacement;
    expected.i({was});
    replacement.i({now});
    // Guards the offset: if the record layout changes, this fails instead of the test silently
    // patching another field.
    EXPECT_TRUE(std::equal(expected.b.begin(), expected.b.end(), file.begin() + static_cast<std::ptrdiff_t>(offset)));
    // The replacement has the same length, so nothing after it shifts and the count is the only
    // difference from a loadable file.
    std::copy(replacement.b.begin(), replacement.b.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
    return file;
}

TEST(PelmonRecords, CountsBeyondTheTablesFailTheLoadWithTheFileName)
{
    // The rounded rectangle's line-band count (after its corner size and pen width) set to 6; the
    // polygon's vertex count (after the pen width: the editor writes no date markers) set to 41.
    const Bytes bands = patched({0, 60, 50, 110}, 3, 5, 6);
    const Bytes vertices = patched({120, 0, 170, 50}, 1, 3, 41);
    for (const Bytes* file : {&bands, &vertices})
        test::ExpectRefusedNamingTheFile(*file);
}

} // namespace
} // namespace dcs::station::pelmonb
