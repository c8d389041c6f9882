// The station reads the records of its lines, texts, clocks and value displays as hand-built bytes
// in the editor's form and in the station's own (the straight line's rotation block and the
// pointer's travel axis after the marker 20050202), into its own classes with every field in
// place, and stores the station's form byte for byte.
#include "graphics/model/tests/record_fixture.h"
#include "station/objects/bar.h"
#include "station/objects/clock.h"
#include "station/objects/data.h"
#include "station/objects/fold_line.h"
#include "station/objects/line.h"
#include "station/objects/pointer.h"
#include "station/objects/severn_num_pipe.h"
#include "station/objects/station_classes.h"
#include "station/objects/switch.h"
#include "station/objects/text.h"

#include <gtest/gtest.h>

namespace dcs::station::records_test {
namespace {

using graphics::test::Fixture;
using graphics::test::Header;
using graphics::test::kGbkText;

// Reads one record the way the station does: the bytes are framed under the class name with a
// default header, and the station's registry picks the class to create. The checks are EXPECT,
// since gtest's ASSERT macros only work in functions returning void. A failed cast therefore comes
// back as null, and each caller has to ASSERT_TRUE the result before using it.
template <class T>
std::shared_ptr<T> load(const std::string& className, const Fixture& record)
{
    const Bytes bytes = graphics::test::framed(className, Header{}, record);
    CArchive ar(bytes, &StationClassRegistry(), "fixture");
    auto object = std::dynamic_pointer_cast<T>(ar.ReadObject());
    // A reader that stops short of the record's end leaves bytes here, even when every field
    // checked later is right.
    EXPECT_EQ(ar.remaining(), 0u) << className;
    EXPECT_NE(object, nullptr) << className << " is not the station's class";
    if (object)
        Header{}.expect(*object);
    return object;
}

// The station's store of an object read from `record`: the same bytes.
void expectStoredAs(const graphics::CDraw& object, const std::string& className, const Fixture& record)
{
    // The expected bytes are framed with a default header again, so the header fields have to
    // survive the round trip as well as the record.
    EXPECT_EQ(graphics::test::storeObject(object), graphics::test::framed(className, Header{}, record)) << className;
}

TEST(ValueRecords, DataWithBothBandSets)
{
    Fixture f;
    // The first four numbers differ on purpose from the box expected at the end: 5, 6, 105, 26 is
    // stored, but the loaded box is built from the origin 7, 9.
    f.i({5, 6, 105, 26, 7, 9});
    graphics::test::writeDistinctFont(f);
    f.i({98, 20, 1}).bits(0x010203).bits(0x040506);
    for (Color c : {0x11u, 0x12u, 0x13u, 0x14u, 0x15u, 0x16u})
        f.bits(c);
    f.s("%6.2f").i({1}).s("MPa").i({1, 0});
    // Both band sets are written in one run. Entries 0 to 4 are the text bands and 5 to 9 the
    // background bands, each with limits 10 to 50. Colours and indices keep counting, so i = 5
    // gives background colour 0xA5 at position 0 and i = 9 gives index 9 at position 4; a swapped
    // set would show.
    for (int i = 0; i < 10; ++i)
        f.d(10.0 * (i % 5 + 1)).bits(0xA0u + static_cast<Color>(i)).i({i});
    f.i({1});
    auto d = load<CData>("CData", f);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->textOrigin, (CPoint{7, 9}));
    graphics::test::expectDistinctFont(d->font);
    EXPECT_EQ(d->textExtent, (CPoint{98, 20}));
    EXPECT_EQ(d->fontChosen, 1);
    EXPECT_EQ(d->textColour, 0x010203u);
    EXPECT_EQ(d->backgroundColour, 0x040506u);
    EXPECT_EQ(d->valueFormat, "%6.2f");
    EXPECT_EQ(d->showUnit, 1);
    EXPECT_EQ(d->unit, "MPa");
    EXPECT_EQ(d->textBands.on, 1);
    EXPECT_EQ(d->backgroundBands.on, 0);
    EXPECT_EQ(d->textBands.limits[4], 50.0);
    EXPECT_EQ(d->textBands.colours[4], 0xA4u);
    EXPECT_EQ(d->backgroundBands.colours[0], 0xA5u);
    EXPECT_EQ(d->backgroundBands.indices[4], 9);
    EXPECT_EQ(d->transparent, 1);
    // The box is a 10 by 10 square at the text origin until the first redraw sizes it.
    EXPECT_EQ(d->shapeRect, (CRect{7, 9, 17, 19}));
}

TEST(ValueRecords, SevenSegmentDigit)
{
    Fixture f;
    // The record ends with the digit position and has no point name.
    f.i({40, 50, 70, 100}).bits(0x101010).bits(0x0000FF).bits(0xC0C0C0).i({6});
    auto s = load<CSevernNumPipe>("CSevernNumPipe", f);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->shapeRect, (CRect{40, 50, 70, 100}));
    EXPECT_EQ(s->backgroundColour, 0x101010u);
    EXPECT_EQ(s->litColour, 0x0000FFu);
    EXPECT_EQ(s->unlitColour, 0xC0C0C0u);
    EXPECT_EQ(s->digitPosition, 6);
    expectStoredAs(*s, "CSevernNumPipe", f);
    // Checked on a newly constructed digit, because this is a default of the class and not a value
    // from the record above.
    EXPECT_EQ(CSevernNumPipe().pointName, "AI-001");
}

TEST(ValueRecords, VerticalText)
{
    Fixture f;
    f.i({5, 6, 30, 206, 5, 6});
    // The same 2700 goes to the font writer and to the font check below, so the value has to come
    // through the reading unchanged.
    graphics::test::writeDistinctFont(f, 2700);
    // Five consecutive colours tell neighbouring fields apart: the last drawn colour comes first,
    // then the background, then the text colour and the two reserved ones.
    f.i({24, 200}).s(kGbkText).i({1}).bits(0x21).bits(0x22).bits(0x23).bits(0x24).bits(0x25).i({0});
    auto t = load<CText>("CText", f);
    ASSERT_TRUE(t);
    graphics::test::expectDistinctFont(t->font, 2700);
    // The record holds the text in GBK, while the object holds it converted; the store check at
    // the end proves the way back to the same bytes.
    EXPECT_EQ(t->text, "文字");
    EXPECT_EQ(t->lastTextColour, 0x21u);
    EXPECT_EQ(t->backgroundColour, 0x22u);
    EXPECT_EQ(t->textColour, 0x23u);
    EXPECT_EQ(t->reservedColours, (std::array<Color, 2>{0x24, 0x25}));
    EXPECT_EQ(t->transparent, 0);
    expectStoredAs(*t, "CText", f);
}

TEST(ValueRecords, ClockWithItsOwnPattern)
{
    Fixture f;
    f.i({5, 6, 80, 26, 5, 6});
    graphics::test::writeDistinctFont(f);
    // Of the last three numbers, the first is the time in seconds and the last the transparent
    // flag. The 5 between them is covered only by the byte comparison.
    f.i({0, 0}).s(" ").i({1}).bits(0x31).bits(0x32).bits(0x33).s("%I:%M:%S").i({1700000000, 5, 1});
    auto c = load<CClock>("CClock", f);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->format, "%I:%M:%S");
    EXPECT_EQ(c->time.seconds, 1700000000);
    EXPECT_EQ(c->secondColour, 0x33u);
    EXPECT_EQ(c->transparent, 1);
    expectStoredAs(*c, "CClock", f);
}

TEST(ValueRecords, Bar)
{
    Fixture f;
    f.i({10, 20, 40, 220, 1, 3}).bits(0x8000).bits(0xFFFFFF).i({1, 2}).f(1.6f).f(0.0f).s("A").s("B").i({1});
    // A bar's band is stored as colour, limit, number, whereas a CData band starts with its limit.
    // Band 2 thus has colour 0xB2 and band 4 the limit 50.
    for (int i = 0; i < 5; ++i)
        f.bits(0xB0u + static_cast<Color>(i)).d(10.0 * (i + 1)).i({15});
    // The maximum is stored before the minimum, and the negative minimum shows that the sign is
    // kept.
    f.i({80, 0}).d(200.0).d(-50.0).i({15, 16});
    auto b = load<CBar>("CBar", f);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->direction, 3);
    EXPECT_EQ(b->barColour, 0x8000u);
    EXPECT_EQ(b->bands.on, 1);
    EXPECT_EQ(b->bands.colours[2], 0xB2u);
    EXPECT_EQ(b->bands.limits[4], 50.0);
    EXPECT_EQ(b->maxFill, 80);
    EXPECT_EQ(b->maxValue, 200.0);
    EXPECT_EQ(b->minValue, -50.0);
    expectStoredAs(*b, "CBar", f);
}

// The pointer: the editor's form (no axis: the direction gives it) and the station's.
TEST(ValueRecords, PointerInBothForms)
{
    // The part both forms share. The station's form adds the marker before the direction and the
    // axis after this body.
    auto body = [](Fixture& f) { f.i({100}).bits(0x8000).d(100.0).d(0.0).s("P"); };
    Fixture editor;
    editor.i({100, 50, 110, 60, 1});
    body(editor);
    auto old = load<CPointer>("CPointer", editor);
    ASSERT_TRUE(old);
    EXPECT_FALSE(old->axisStored);
    EXPECT_EQ(old->direction, 1);
    // Direction 1 alone gives Down here, while the station's record below has the same direction
    // and loads as Left, so a stored axis takes precedence over the direction.
    EXPECT_EQ(old->travelAxis, graphics::pointer_axis::Down);
    EXPECT_EQ(old->travel, 100);
    EXPECT_EQ(old->reserved, "P");

    Fixture station;
    station.i({100, 50, 110, 60, 20050202, 1});
    body(station);
    station.i({1});
    auto now = load<CPointer>("CPointer", station);
    ASSERT_TRUE(now);
    EXPECT_TRUE(now->axisStored);
    EXPECT_EQ(now->direction, 1);
    EXPECT_EQ(now->travelAxis, graphics::pointer_axis::Left);
    expectStoredAs(*now, "CPointer", station);
    // A new station pointer stores the newer form too.
    EXPECT_TRUE(CPointer().axisStored);
}

// In a line the marker is the very first number, unlike in the pointer, where it follows the
// rectangle. The rotation block is not written here: a caller that passes true has to append its
// five numbers itself.
void writeLineBody(Fixture& f, bool marker)
{
    if (marker)
        f.i({20050202});
    f.i({10, 50, 110, 50, 3}).bits(0x41).bits(0x42).bits(0x43).i({0, 1, 1, 2}).d(7.5);
    for (int i = 0; i < 5; ++i)
        f.bits(0xC0u + static_cast<Color>(i)).d(10.0 * (i + 1)).i({15});
    f.i({0}).bits(0x51).bits(0x52).i({1, 1, 0, 1, 15, 15}).d(2.5).i({1, 2});
}

TEST(ValueRecords, StraightLineInBothForms)
{
    Fixture editor;
    writeLineBody(editor, false);
    auto old = load<CLine>("CLine", editor);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->start, (CPoint{10, 50}));
    EXPECT_EQ(old->end, (CPoint{110, 50}));
    EXPECT_EQ(old->lineWidth, 3);
    EXPECT_EQ(old->hideThreshold, 7.5);
    EXPECT_EQ(old->rangeColours[4], 0xC4u);
    EXPECT_EQ(old->stateColour1, 0x52u);
    EXPECT_EQ(old->blinkThreshold, 2.5);
    EXPECT_EQ(old->dashed, 1);
    EXPECT_EQ(old->dashKind, 2);
    EXPECT_EQ(old->rotate, 0);
    EXPECT_EQ(old->rotationHigh, 100);
    EXPECT_EQ(old->rotationLow, 1);
    EXPECT_EQ(old->startAngle, 0);
    EXPECT_EQ(old->endAngle, 180);
    // Stored by the station: the marker and the rotation block of the defaults.
    Fixture upgraded;
    // The five numbers are the rotation switch, the high and low values and the start and end
    // angles, equal to the defaults checked above.
    writeLineBody(upgraded, true);
    upgraded.i({0, 100, 1, 0, 180});
    expectStoredAs(*old, "CLine", upgraded);

    Fixture station;
    writeLineBody(station, true);
    station.i({1, 200, -20, 30, 150});
    auto now = load<CLine>("CLine", station);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->start, (CPoint{10, 50}));
    EXPECT_EQ(now->rotate, 1);
    EXPECT_EQ(now->rotationHigh, 200);
    EXPECT_EQ(now->rotationLow, -20);
    EXPECT_EQ(now->startAngle, 30);
    EXPECT_EQ(now->endAngle, 150);
    // The record has no separate fields for the base ends. They equal the stored ends, and loading
    // with rotation on leaves the start where it was stored.
    EXPECT_EQ(now->baseStart, (CPoint{10, 50}));
    EXPECT_EQ(now->baseEnd, (CPoint{110, 50}));
    expectStoredAs(*now, "CLine", station);
}

TEST(ValueRecords, Polyline)
{
    Fixture f;
    f.i({10, 20, 110, 120, 2, 1}).bits(0x61).i({3, 1, 1}).s("").s("").d(5.0).i({0}).bits(0x62).bits(0x63);
    f.i({1, 1}).d(100.0).d(0.0).i({50, 2, 10, 20, 110, 120});
    // Two floats for each of the 3 vertices declared above; a different vertex count needs a
    // matching number of floats here, or all later fields shift.
    f.f(0.0f).f(0.0f).f(0.5f).f(1.0f).f(1.0f).f(0.0f);
    for (int i = 0; i < 5; ++i)
        f.bits(0xD0u + static_cast<Color>(i)).d(10.0 * (i + 1)).i({15});
    f.i({0, 1, 1, 15, 15}).d(3.0);
    // Loaded through the model's base class, so the cast inside load would also accept a plain
    // model polyline. The separate cast below is what proves that the station's class was created.
    auto p = load<graphics::CFoldLine>("CFoldLine", f);
    ASSERT_TRUE(p);
    EXPECT_NE(dynamic_cast<CFoldLine*>(p.get()), nullptr);
    EXPECT_EQ(p->vertexCount, 3);
    EXPECT_EQ(p->lineColour, 0x61u);
    EXPECT_EQ(p->moveOn, 1);
    EXPECT_EQ(p->moveHigh, 100.0);
    EXPECT_EQ(p->moveDistance, 50);
    EXPECT_EQ(p->moveDirection, 2);
    EXPECT_EQ(p->rangeColours[4], 0xD4u);
    EXPECT_EQ(p->blinkThreshold, 3.0);
    expectStoredAs(*p, "CFoldLine", f);
}

TEST(ValueRecords, Switch)
{
    Fixture f;
    f.i({5, 6, 50, 22, 5, 6});
    graphics::test::writeDistinctFont(f);
    // The two state texts are GBK bytes: CD A3 is the single character expected in text0, and D4
    // CB D0 D0 are the two in text1.
    f.i({45, 16, 1}).bits(0x71).bits(0x72).s("").s("\xcd\xa3").s("\xd4\xcb\xd0\xd0").i({1});
    f.bits(0x73).bits(0x74).bits(0x75).bits(0x76).i({1, 2, 12, 3, 5});
    auto s = load<CSwitch>("CSwitch", f);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->textOrigin, (CPoint{5, 6}));
    EXPECT_EQ(s->faceName, "宋体");
    EXPECT_EQ(s->text0, "停");
    EXPECT_EQ(s->text1, "运行");
    EXPECT_EQ(s->text1Colour, 0x74u);
    EXPECT_EQ(s->background1, 0x76u);
    EXPECT_EQ(s->connectionKind, 1);
    EXPECT_EQ(s->packedStation, 2);
    EXPECT_EQ(s->packedBlock, 12);
    EXPECT_EQ(s->packedType, 3);
    EXPECT_EQ(s->packedBit, 5);
    // No field of the record supplies this: a loaded switch holds -1 until an input reading
    // replaces it.
    EXPECT_EQ(s->digitalState, -1);
    expectStoredAs(*s, "CSwitch", f);
}

} // namespace
} // namespace dcs::station::records_test
