// The records of the switch, the trend, the older real-time curve and the XY curve against
// hand-built bytes with a distinct value in every field, the defaults of new objects, and the
// refusal of shortened records.
#include "graphics/model/rt_curve.h"
#include "graphics/model/switch_object.h"
#include "graphics/model/tests/record_fixture.h"
#include "graphics/model/trend_curve.h"
#include "graphics/model/xy_curve.h"

#include <gtest/gtest.h>

namespace dcs::graphics {
namespace {

using test::Fixture;
using test::Header;

// Builds each record by hand in the order the class stores it, frames it with the class name and a
// header, loads it, and compares the object field by field. Storing the object must then give back
// the same bytes, so a field read but not written, or written elsewhere, shows up even if no line
// compares it. The refusal test reuses the same builders with bytes cut from the end. The last
// test needs no bytes and looks at what the constructors set.
const std::string kGbkSwitch = "\xbf\xaa\xb9\xd8\xc1\xbf"; // 开关量

// The append calls chain and write in call order, and their names choose the stored type. A field
// added to the class's record has to be added here at the same place, or everything behind it is
// read shifted.
Fixture SwitchRecord()
{
    Fixture f;
    f.i({11, 12, 111, 62}).i({13, 14});
    // font: charset, clip, escapement, face, height, italic, orientation, out precision,
    // pitch and family, quality, strike-out, underline, weight, width
    f.u8({134, 2}).i({900}).s(test::kGbkSongTi).i({-21}).u8({1}).i({450}).u8({3, 0x31, 4, 1, 1}).i({700, 9});
    f.i({98, 21}).i({1}).bits(0x00112233).bits(0x00445566);
    f.s("spare").s("\xcd\xa3").s(kGbkSwitch); // 停, 开关量
    // The transparent flag comes first, then the text colours for 0 and 1, then the backgrounds
    // for 0 and 1.
    f.i({0}).bits(0x000000A1).bits(0x000000A2).bits(0x000000A3).bits(0x000000A4);
    // Connection kind, then station, block, type and bit of the packed point. Five different
    // numbers, so two exchanged fields cannot pass.
    f.i({1, 7, 12, 3, 5});
    return f;
}

TEST(SwitchCurveRecords, SwitchFieldsInTheirOrder)
{
    const Bytes bytes = test::framed("CSwitch", Header{}, SwitchRecord());
    const auto o = test::loadObject<CSwitch>(bytes);
    // Stops the test on a failed load, since the lines below dereference the pointer.
    ASSERT_TRUE(o);
    Header{}.expect(*o);
    EXPECT_EQ(o->shapeRect, (CRect{11, 12, 111, 62}));
    EXPECT_EQ(o->textOrigin, (CPoint{13, 14}));
    EXPECT_EQ(o->font.charSet, 134);
    EXPECT_EQ(o->font.clipPrecision, 2);
    EXPECT_EQ(o->font.escapement, 900);
    // The record holds a single face string, and it lands in the object's own faceName.
    EXPECT_EQ(o->faceName, "宋体");
    EXPECT_EQ(o->font.faceName, "Arial") << "the description keeps its own face";
    EXPECT_EQ(o->font.height, -21);
    EXPECT_EQ(o->font.italic, 1);
    EXPECT_EQ(o->font.orientation, 450);
    EXPECT_EQ(o->font.outPrecision, 3);
    EXPECT_EQ(o->font.pitchAndFamily, 0x31);
    EXPECT_EQ(o->font.quality, 4);
    EXPECT_EQ(o->font.strikeOut, 1);
    EXPECT_EQ(o->font.underline, 1);
    EXPECT_EQ(o->font.weight, 700);
    EXPECT_EQ(o->font.width, 9);
    EXPECT_EQ(o->textExtent, (CPoint{98, 21}));
    EXPECT_EQ(o->fontChosen, 1);
    EXPECT_EQ(o->textColour, 0x00112233u);
    EXPECT_EQ(o->backgroundColour, 0x00445566u);
    EXPECT_EQ(o->spareText, "spare");
    EXPECT_EQ(o->text0, "停");
    // The GBK bytes of the record appear as the same characters here, and the store at the end has
    // to produce those bytes again.
    EXPECT_EQ(o->text1, "开关量");
    EXPECT_EQ(o->transparent, 0);
    EXPECT_EQ(o->text0Colour, 0xA1u);
    EXPECT_EQ(o->text1Colour, 0xA2u);
    EXPECT_EQ(o->background0, 0xA3u);
    EXPECT_EQ(o->background1, 0xA4u);
    EXPECT_EQ(o->connectionKind, 1);
    EXPECT_EQ(o->packedStation, 7);
    EXPECT_EQ(o->packedBlock, 12);
    EXPECT_EQ(o->packedType, 3);
    EXPECT_EQ(o->packedBit, 5);
    EXPECT_EQ(test::storeObject(*o), bytes);
}

// The trend keeps its scale and pen ranges as doubles, where the older real-time curve uses
// floats. The two records are therefore not interchangeable, although they open with the same two
// rectangles.
Fixture TrendRecord()
{
    Fixture f;
    f.i({10, 20, 410, 320}).i({40, 25, 405, 250});
    f.bits(0x000001).bits(0x000002).bits(0x000003).bits(0x000004);          // label, picture, chart, axis
    f.bits(0x0000F1).bits(0x0000F2).bits(0x0000F3).bits(0x0000F4);          // pens 1 to 4
    // Divisions across and down, then the highest pen. Scale values are stored high before low,
    // and so is the reserved pair behind the four pen switches.
    f.i({7, 8, 3}).d(55.5).d(-4.25).i({1, 0, 1, 0}).d(2.5).d(-1.5);
    // Pens are stored by column, not pen by pen: pen 2 collects 2, 22 and 1 from the second places
    // here and "TC-102" from the names that follow.
    f.i({1, 2, 3, 4}).i({21, 22, 23, 24}).i({0, 1, 2, 6});
    f.s("AI-101").s("TC-102").s("RT-103").s("\xc1\xbf\xb3\xcc"); // 量程
    f.i({48, 6});
    // All four lows come first, then all four highs. The numbers are exact in binary, so plain
    // equality works after loading.
    f.d(-1.0).d(-2.0).d(-3.0).d(-4.0).d(10.0).d(20.0).d(30.0).d(40.0);
    return f;
}

TEST(SwitchCurveRecords, TrendFieldsInTheirOrder)
{
    const Bytes bytes = test::framed("CNewRtCurve", Header{}, TrendRecord());
    const auto o = test::loadObject<CNewRtCurve>(bytes);
    ASSERT_TRUE(o);
    Header{}.expect(*o);
    EXPECT_EQ(o->shapeRect, (CRect{10, 20, 410, 320}));
    EXPECT_EQ(o->plotRect, (CRect{40, 25, 405, 250}));
    EXPECT_EQ(o->labelColour, 1u);
    EXPECT_EQ(o->pictureBackground, 2u);
    EXPECT_EQ(o->chartBackground, 3u);
    EXPECT_EQ(o->axisColour, 4u);
    EXPECT_EQ(o->penColours, (std::array<Color, 4>{0xF1, 0xF2, 0xF3, 0xF4}));
    EXPECT_EQ(o->xDivisions, 7);
    EXPECT_EQ(o->yDivisions, 8);
    EXPECT_EQ(o->highestPen, 3);
    EXPECT_EQ(o->scaleHigh, 55.5);
    EXPECT_EQ(o->scaleLow, -4.25);
    EXPECT_EQ(o->penEnabled, (std::array<int, 4>{1, 0, 1, 0}));
    EXPECT_EQ(o->reservedHigh, 2.5);
    EXPECT_EQ(o->reservedLow, -1.5);
    EXPECT_EQ(o->pens[0], (CurvePoint{1, 21, 0, "AI-101"}));
    EXPECT_EQ(o->pens[1], (CurvePoint{2, 22, 1, "TC-102"}));
    EXPECT_EQ(o->pens[2], (CurvePoint{3, 23, 2, "RT-103"}));
    EXPECT_EQ(o->pens[3], (CurvePoint{4, 24, 6, "量程"}));
    EXPECT_EQ(o->sampleDivider, 48);
    EXPECT_EQ(o->spanIndex, 6);
    // Loading takes index 6 from the record but leaves the span at 300; the dialog's OK logic
    // gives 14400 for that index.
    EXPECT_EQ(o->span, 300) << "the span is not stored";
    EXPECT_EQ(o->penLows, (std::array<double, 4>{-1.0, -2.0, -3.0, -4.0}));
    EXPECT_EQ(o->penHighs, (std::array<double, 4>{10.0, 20.0, 30.0, 40.0}));
    EXPECT_EQ(test::storeObject(*o), bytes);
}

// Longest of the four records. Its groups do not share one order: colours run axis, background,
// border, while their palette indices further down run border, axis, background.
Fixture RtCurveRecord()
{
    Fixture f;
    f.i({10, 20, 410, 320}).i({40, 25, 405, 250});
    f.bits(0xF1).bits(0xF2).bits(0xF3).bits(0xF4).bits(0xA1).bits(0xB1).bits(0xC1); // pens, axis, back, border
    // The times agree with each other: 3600 / 2 = 1800, 3600 / 6 labels = 600, and 1800 / 60 = 30
    // samples. In the second group the divisions go time then value, but the label counts go value
    // then time.
    f.i({3600, 1800, 600, 60}).i({4, 6, 8, 6, 30});
    // Behind the spare texts come scale high and low as floats, the four pen switches with the
    // highest pen, the time format and the changed mark.
    f.s("s1").s("s2").s("s3").s("s4").f(150.5f).f(-12.25f).i({1, 1, 0, 0, 2}).s("%H:%M").i({1});
    f.i({1, 2, 3, 4}).i({31, 32, 33, 34}).i({0, 3, 6, 1}).s("AI-1").s("AO-2").s("AM-3").s("TC-4");
    f.bits(0x00654321).i({1});
    f.i({1, 2, 3, 4, 5, 6, 7}); // indices of pens 1 to 4, border, axis, background
    // Which of hour, minute and second are shown, then period value, length value, period unit and
    // length unit: 60 minutes of length and 1 minute of period match the 3600 and 60 above.
    f.i({1, 1, 0}).i({1, 60, 1, 1});
    f.f(-1.5f).f(-2.5f).f(-3.5f).f(-4.5f).f(11.5f).f(22.5f).f(33.5f).f(44.5f);
    return f;
}

TEST(SwitchCurveRecords, RtCurveFieldsInTheirOrderAndItsStoredTypeCode)
{
    Header h;
    // The header passed to framed and to expect must be this same changed one.
    h.typeCode = 18; // whatever code it was stored with stays
    const Bytes bytes = test::framed("CRtCurve", h, RtCurveRecord());
    const auto o = test::loadObject<CRtCurve>(bytes);
    ASSERT_TRUE(o);
    h.expect(*o);
    EXPECT_EQ(o->typeCode, 18);
    EXPECT_EQ(o->shapeRect, (CRect{10, 20, 410, 320}));
    EXPECT_EQ(o->plotRect, (CRect{40, 25, 405, 250}));
    EXPECT_EQ(o->penColours, (std::array<Color, 4>{0xF1, 0xF2, 0xF3, 0xF4}));
    EXPECT_EQ(o->axisColour, 0xA1u);
    EXPECT_EQ(o->backgroundColour, 0xB1u);
    EXPECT_EQ(o->borderColour, 0xC1u);
    EXPECT_EQ(o->timeLength, 3600);
    EXPECT_EQ(o->halfLength, 1800);
    EXPECT_EQ(o->labelInterval, 600);
    EXPECT_EQ(o->updatePeriod, 60);
    EXPECT_EQ(o->timeDivisions, 4);
    EXPECT_EQ(o->valueDivisions, 6);
    EXPECT_EQ(o->valueLabelCount, 8);
    // Equal to valueDivisions in this record, so exchanging those two would go unseen here.
    EXPECT_EQ(o->timeLabelCount, 6);
    EXPECT_EQ(o->sampleCount, 30);
    EXPECT_EQ(o->spareTexts, (std::array<std::string, 4>{"s1", "s2", "s3", "s4"}));
    EXPECT_EQ(o->scaleHigh, 150.5f);
    EXPECT_EQ(o->scaleLow, -12.25f);
    EXPECT_EQ(o->penEnabled, (std::array<int, 4>{1, 1, 0, 0}));
    EXPECT_EQ(o->highestPen, 2);
    EXPECT_EQ(o->timeFormat, "%H:%M");
    EXPECT_EQ(o->changed, 1);
    EXPECT_EQ(o->pens[0], (CurvePoint{1, 31, 0, "AI-1"}));
    EXPECT_EQ(o->pens[3], (CurvePoint{4, 34, 1, "TC-4"}));
    EXPECT_EQ(o->labelColour, 0x00654321u);
    EXPECT_EQ(o->scaleMode, 1);
    EXPECT_EQ(o->penColourIndices, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(o->borderIndex, 5);
    EXPECT_EQ(o->axisIndex, 6);
    EXPECT_EQ(o->backgroundIndex, 7);
    EXPECT_EQ(o->hourShown, 1);
    EXPECT_EQ(o->minuteShown, 1);
    EXPECT_EQ(o->secondShown, 0);
    EXPECT_EQ(o->periodValue, 1);
    EXPECT_EQ(o->lengthValue, 60);
    EXPECT_EQ(o->periodUnit, 1);
    EXPECT_EQ(o->lengthUnit, 1);
    EXPECT_EQ(o->penLows, (std::array<float, 4>{-1.5f, -2.5f, -3.5f, -4.5f}));
    EXPECT_EQ(o->penHighs, (std::array<float, 4>{11.5f, 22.5f, 33.5f, 44.5f}));
    // The last points have no bytes in the record; loading derives them from the plot rectangle,
    // left 40 and bottom 250.
    for (const CPoint& p : o->lastPoints)
        EXPECT_EQ(p, (CPoint{40, 250})) << "each pen starts at the plot's left and bottom";
    EXPECT_EQ(test::storeObject(*o), bytes);
}

// The read-out strip begins where the plot ends, at 277. Colours are stored curve, axis,
// background, border, and the indices after them in the reverse order.
Fixture XYCurveRecord()
{
    Fixture f;
    f.i({10, 20, 410, 320}).i({40, 25, 405, 277}).i({10, 277, 410, 320});
    f.bits(0xC1).bits(0xA1).bits(0xB1).bits(0xD1); // curve, axis, background, border
    f.f(100.5f).f(-1.5f).f(2.5f).f(-3.5f).i({8, 9}).i({61, 62}).i({63});
    f.i({1, 2, 3, 4}).i({71, 72, 73}).i({74});
    // Both points are interleaved: the first number of each pair and the first name belong to X,
    // the second ones to Y.
    f.i({5, 6}).i({81, 82}).i({0, 3}).s("AI-X").s("AI-Y");
    return f;
}

TEST(SwitchCurveRecords, XYCurveFieldsInTheirOrder)
{
    const Bytes bytes = test::framed("CXYCurve", Header{}, XYCurveRecord());
    const auto o = test::loadObject<CXYCurve>(bytes);
    ASSERT_TRUE(o);
    Header{}.expect(*o);
    EXPECT_EQ(o->shapeRect, (CRect{10, 20, 410, 320}));
    EXPECT_EQ(o->plotRect, (CRect{40, 25, 405, 277}));
    EXPECT_EQ(o->readoutStrip, (CRect{10, 277, 410, 320}));
    EXPECT_EQ(o->curveColour, 0xC1u);
    EXPECT_EQ(o->axisColour, 0xA1u);
    EXPECT_EQ(o->backgroundColour, 0xB1u);
    EXPECT_EQ(o->borderColour, 0xD1u);
    EXPECT_EQ(o->xHigh, 100.5f);
    EXPECT_EQ(o->xLow, -1.5f);
    EXPECT_EQ(o->yHigh, 2.5f);
    EXPECT_EQ(o->yLow, -3.5f);
    EXPECT_EQ(o->xDivisions, 8);
    EXPECT_EQ(o->yDivisions, 9);
    EXPECT_EQ(o->reserved, (std::array<int, 2>{61, 62}));
    EXPECT_EQ(o->reserved50, 63);
    EXPECT_EQ(o->borderIndex, 1);
    EXPECT_EQ(o->backgroundIndex, 2);
    EXPECT_EQ(o->axisIndex, 3);
    EXPECT_EQ(o->curveIndex, 4);
    EXPECT_EQ(o->reservedMarks, (std::array<int, 3>{71, 72, 73}));
    EXPECT_EQ(o->reservedFlag, 74);
    EXPECT_EQ(o->xPoint, (CurvePoint{5, 81, 0, "AI-X"}));
    EXPECT_EQ(o->yPoint, (CurvePoint{6, 82, 3, "AI-Y"}));
    // Neither the origin nor the label colour is in the record: the origin is the plot's left and
    // bottom, and the colour stays 0.
    EXPECT_EQ(o->plotOrigin, (CPoint{40, 277}));
    EXPECT_EQ(o->labelColour, 0u);
    EXPECT_EQ(test::storeObject(*o), bytes);
}

TEST(SwitchCurveRecords, ShortenedRecordsAreRefused)
{
    // Each name must go with its own builder, because the class name in the frame decides which
    // reader runs.
    const std::pair<const char*, Fixture> records[] = {{"CSwitch", SwitchRecord()},
                                                       {"CNewRtCurve", TrendRecord()},
                                                       {"CRtCurve", RtCurveRecord()},
                                                       {"CXYCurve", XYCurveRecord()}};
    for (const auto& [name, record] : records) {
        const Bytes bytes = test::framed(name, Header{}, record);
        // Cuts one byte, one 32-bit value, and all but one of the record's own byte count. The
        // bytes are longer than the record, so the shortened end stays within them.
        for (std::size_t cut : {std::size_t{1}, std::size_t{4}, record.b.size() - 1}) {
            // Iterator arithmetic takes a signed distance, hence the cast from size_t.
            const Bytes shorter(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(cut));
            EXPECT_TRUE(test::loadError(shorter)) << name << " cut by " << cut;
        }
    }
}

TEST(SwitchCurveRecords, DefaultsOfNewObjects)
{
    const CSwitch s(40, 50, 1, LogFont{}, "", 0x0000FF, 0x00FF00);
    EXPECT_EQ(s.pointName, "DI-001");
    EXPECT_EQ(s.station, 1);
    EXPECT_EQ(s.pointKind, 4);
    EXPECT_EQ(s.text0, "0");
    EXPECT_EQ(s.text1, "1");
    EXPECT_EQ(s.transparent, 1);
    EXPECT_EQ(s.faceName, "Arial");
    EXPECT_EQ(s.font.height, 16);
    EXPECT_EQ(s.font.weight, 200);
    EXPECT_EQ(s.textOrigin, (CPoint{40, 50}));
    // The constructor without arguments starts from other texts than the one that takes a
    // position, which gives "0" and "1".
    EXPECT_EQ(CSwitch().text0, "开关量");

    const CXYCurve xy(CRect{0, 0, 300, 200});
    // Listed as border, background, axis, curve, the order in which the record stores the indices.
    EXPECT_EQ((std::array<int, 4>{xy.borderIndex, xy.backgroundIndex, xy.axisIndex, xy.curveIndex}),
              (std::array<int, 4>{0, 15, 7, 12}));
    EXPECT_EQ(xy.xPoint.station, 1);
    // The rectangle constructor presets station 1, the one without arguments leaves 0.
    EXPECT_EQ(CXYCurve().xPoint.station, 0);
    // The block comes first, then a dash and the bit.
    EXPECT_EQ(PackedPointName(12, 3), "12-3");
}

} // namespace
} // namespace dcs::graphics
