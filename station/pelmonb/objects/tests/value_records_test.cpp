// PelmonB reads the records of its value displays (data, bar, pointer, clock, switch) as the
// graphics editor writes them: hand-built bytes in the field order PelmonB reads, each field
// distinct, loaded through PelmonB's class set into PelmonB's classes with every field in place.
#include "station/pelmonb/objects/bar.h"
#include "station/pelmonb/objects/clock.h"
#include "station/pelmonb/objects/data.h"
#include "station/pelmonb/objects/pointer.h"
#include "station/pelmonb/objects/switch.h"
#include "station/pelmonb/objects/tests/pelmon_fixture.h"

#include <gtest/gtest.h>

namespace dcs::station::pelmonb::value_records {
namespace {

using graphics::test::Fixture;

// The stored rectangle (5, 6, 105, 26) comes first, but no field checked here keeps it: the loaded
// shapeRect is built from the text origin that follows, (7, 9) giving (7, 9, 17, 19). That is why
// origin and rectangle corner are written with different numbers.
TEST(PelmonValueRecords, DataWithBothBandSets)
{
    Fixture f;
    f.i({5, 6, 105, 26, 7, 9});
    graphics::test::writeDistinctFont(f);
    // The extent comes before the colours, and text colour before background colour. Of the six
    // colours after them only the first is checked, as spareColours[0].
    f.i({98, 20, 1}).bits(0x010203).bits(0x040506);
    for (Color c : {0x11u, 0x12u, 0x13u, 0x14u, 0x15u, 0x16u})
        f.bits(c);
    // The closing pair holds the two band switches, text first and background second. They differ,
    // so exchanging them fails the test; the background limits and colours are still loaded
    // although their switch is 0.
    f.s("%6.2f").i({1}).s("MPa").i({1, 0});
    // Five text bands, then five background bands: limit, colour, spare.
    for (int i = 0; i < 10; ++i)
        f.d(10.0 * (i % 5 + 1) + i / 5).bits(0xA0u + static_cast<Color>(i)).i({i});
    f.i({0});
    auto d = test::LoadPelmon<CData>("CData", f);
    // A failed load ends the test here, before the pointer is used below.
    ASSERT_TRUE(d);
    EXPECT_EQ(d->textOrigin, (CPoint{7, 9}));
    graphics::test::expectDistinctFont(d->font);
    EXPECT_EQ(d->textExtent, (CPoint{98, 20}));
    EXPECT_EQ(d->textColour, 0x010203u);
    EXPECT_EQ(d->backgroundColour, 0x040506u);
    EXPECT_EQ(d->spareColours[0], 0x11u);
    EXPECT_EQ(d->valueFormat, "%6.2f");
    EXPECT_EQ(d->showUnit, 1);
    EXPECT_EQ(d->unit, "MPa");
    EXPECT_EQ(d->textBands.on, 1);
    EXPECT_EQ(d->backgroundBands.on, 0);
    // The limits follow from the loop's integer division: i = 4 gives 10 * 5 + 0 = 50 with colour
    // 0xA4, the last text band; i = 5 gives 10 * 1 + 1 = 11 with 0xA5, the first background band.
    // The added 1 keeps the two sets apart.
    EXPECT_EQ(d->textBands.limits[4], 50.0);
    EXPECT_EQ(d->textBands.colours[4], 0xA4u);
    EXPECT_EQ(d->backgroundBands.limits[0], 11.0);
    EXPECT_EQ(d->backgroundBands.colours[0], 0xA5u);
    EXPECT_EQ(d->transparent, 0);
    // The own rectangle is the 10 by 10 square at the text origin until the first drawing.
    EXPECT_EQ(d->shapeRect, (CRect{7, 9, 17, 19}));
}

TEST(PelmonValueRecords, BarWithItsRangesAndFill)
{
    Fixture f;
    // After the rectangle come two integers, and the second of them, 3, is the direction. The
    // bar's own colour precedes its background colour.
    f.i({10, 20, 40, 220, 1, 3}).bits(0x8000).bits(0xFFFFFF).i({1, 2}).f(1.6f).f(0.0f).s("A").s("B").i({1});
    for (int i = 0; i < 5; ++i)
        f.bits(0xB0u + static_cast<Color>(i)).d(10.0 * (i + 1)).i({15});
    // Both pairs are stored with the maximum first: fill 80 then 5, value 200 then -50. Reading
    // them as minimum and maximum would turn the scale round. The bands before them hold colour,
    // limit, integer, whereas CData's hold the limit first.
    f.i({80, 5}).d(200.0).d(-50.0).i({15, 16});
    auto b = test::LoadPelmon<CBar>("CBar", f);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->shapeRect, (CRect{10, 20, 40, 220}));
    EXPECT_EQ(b->direction, 3);
    EXPECT_EQ(b->barColour, 0x8000u);
    EXPECT_EQ(b->backgroundColour, 0xFFFFFFu);
    EXPECT_EQ(b->bands.on, 1);
    EXPECT_EQ(b->bands.colours[2], 0xB2u);
    EXPECT_EQ(b->bands.limits[4], 50.0);
    EXPECT_EQ(b->maxFill, 80);
    EXPECT_EQ(b->minFill, 5);
    EXPECT_EQ(b->maxValue, 200.0);
    EXPECT_EQ(b->minValue, -50.0);
}

TEST(PelmonValueRecords, PointerAsTheEditorWritesIt)
{
    Fixture f;
    // Here too the larger value, 250, is stored before the smaller, -5. Direction and travel sit
    // directly behind the rectangle, ahead of the colour.
    f.i({100, 50, 110, 60, 2, 150}).bits(0x8000).d(250.0).d(-5.0).s("P");
    auto p = test::LoadPelmon<CPointer>("CPointer", f);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->shapeRect, (CRect{100, 50, 110, 60}));
    EXPECT_EQ(p->direction, 2);
    EXPECT_EQ(p->travel, 150);
    EXPECT_EQ(p->colour, 0x8000u);
    EXPECT_EQ(p->maxValue, 250.0);
    EXPECT_EQ(p->minValue, -5.0);
    EXPECT_EQ(p->reserved, "P");
}

TEST(PelmonValueRecords, ClockWithItsFormatAndTime)
{
    Fixture f;
    f.i({5, 6, 80, 26, 5, 6});
    graphics::test::writeDistinctFont(f);
    // The three colours load in the order textColour, backgroundColour, secondColour. The time is
    // stored as an integer count behind the format text; 1700000000 still fits a signed 32-bit
    // integer.
    f.i({0, 0}).s(" ").i({1}).bits(0x31).bits(0x32).bits(0x33).s("%H:%M").i({1700000000, 5, 1});
    auto c = test::LoadPelmon<CClock>("CClock", f);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->shapeRect, (CRect{5, 6, 80, 26}));
    EXPECT_EQ(c->textOrigin, (CPoint{5, 6}));
    graphics::test::expectDistinctFont(c->font);
    EXPECT_EQ(c->textColour, 0x31u);       // the last text colour
    EXPECT_EQ(c->backgroundColour, 0x32u);
    EXPECT_EQ(c->secondColour, 0x33u);     // the text colour
    EXPECT_EQ(c->format, "%H:%M");
    EXPECT_EQ(c->time.seconds, 1700000000);
    EXPECT_EQ(c->transparent, 1);
}

TEST(PelmonValueRecords, SwitchWithAPackedBit)
{
    Fixture f;
    f.i({11, 12, 111, 62}).i({13, 14});
    graphics::test::writeDistinctFont(f);
    f.i({98, 21}).i({1}).bits(0x00112233).bits(0x00445566);
    // The two state texts are stored as double-byte Chinese, so six bytes make the three
    // characters of text1. They are compared with ordinary source literals below, which means
    // loading has to convert them. The text before them must be read as well, or both states would
    // shift by one.
    f.s("spare").s("\xcd\xa3").s("\xbf\xaa\xb9\xd8\xc1\xbf"); // 停, 开关量
    // The transparency flag, then both text colours, then both background colours: grouped by use
    // and not by state.
    f.i({0}).bits(0xA1).bits(0xA2).bits(0xA3).bits(0xA4);
    // Connection kind, station, block, type and bit, in this order; five different numbers show
    // any exchange.
    f.i({1, 7, 12, 3, 5});
    auto s = test::LoadPelmon<CSwitch>("CSwitch", f);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->shapeRect, (CRect{11, 12, 111, 62}));
    EXPECT_EQ(s->textOrigin, (CPoint{13, 14}));
    EXPECT_EQ(s->textExtent, (CPoint{98, 21}));
    EXPECT_EQ(s->textColour, 0x00112233u);
    EXPECT_EQ(s->backgroundColour, 0x00445566u);
    EXPECT_EQ(s->text0, "停");
    EXPECT_EQ(s->text1, "开关量");
    EXPECT_EQ(s->transparent, 0);
    EXPECT_EQ(s->text0Colour, 0xA1u);
    EXPECT_EQ(s->text1Colour, 0xA2u);
    EXPECT_EQ(s->background0, 0xA3u);
    EXPECT_EQ(s->background1, 0xA4u);
    EXPECT_EQ(s->connectionKind, 1);
    EXPECT_EQ(s->packedStation, 7);
    EXPECT_EQ(s->packedBlock, 12);
    EXPECT_EQ(s->packedType, 3);
    EXPECT_EQ(s->packedBit, 5);
    EXPECT_EQ(s->digitalState, -1); // no state read yet
}

} // namespace
} // namespace dcs::station::pelmonb::value_records
