// The records of the display objects (data, bar, alarm window, clock, conditional pop-up, pointer,
// tank) against hand-built bytes with a distinct value in every field: loaded field by field,
// stored again byte-exact, and refused with an archive error when cut anywhere or when a string's
// length runs past the end.
#include "graphics/model/alarm_window.h"
#include "graphics/model/bar_object.h"
#include "graphics/model/clock_object.h"
#include "graphics/model/cond_pop.h"
#include "graphics/model/data_object.h"
#include "graphics/model/pointer_object.h"
#include "graphics/model/tank_object.h"
#include "graphics/model/tests/record_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace dcs::graphics {
namespace {

using test::Fixture;
using test::Header;

const std::string kGbkArial = "Arial";
// Texts are GBK in the record and UTF-8 in the loaded object, so these two bytes go in and the
// tests compare with 米, which is three bytes long.
const std::string kGbkUnit = "\xc3\xd7"; // 米

// Font bytes in the stored order: charset, clip, escapement, face, height, italic, orientation,
// out precision, pitch and family, quality, strike-out, underline, weight, width.
void WriteFont(Fixture& f, const std::string& face)
{
    // The calls must keep the stored order, since the record holds no field names and a swapped
    // pair would load into the wrong fields. A negative height is used so that losing the sign
    // would show.
    f.u8({0x86, 2}).i({900}).s(face).i({-17}).u8({1}).i({450}).u8({3, 0x31, 4, 1, 1}).i({700, 9});
}

void ExpectFont(const LogFont& font, const std::string& face)
{
    // These are the numbers written by WriteFont; the two functions have to be changed together.
    // Just the face varies, and it is expected in UTF-8 while WriteFont takes it in GBK.
    EXPECT_EQ(font.charSet, 0x86);
    EXPECT_EQ(font.clipPrecision, 2);
    EXPECT_EQ(font.escapement, 900);
    EXPECT_EQ(font.faceName, face);
    EXPECT_EQ(font.height, -17);
    EXPECT_EQ(font.italic, 1);
    EXPECT_EQ(font.orientation, 450);
    EXPECT_EQ(font.outPrecision, 3);
    EXPECT_EQ(font.pitchAndFamily, 0x31);
    EXPECT_EQ(font.quality, 4);
    EXPECT_EQ(font.strikeOut, 1);
    EXPECT_EQ(font.underline, 1);
    EXPECT_EQ(font.weight, 700);
    EXPECT_EQ(font.width, 9);
}

// A record with the name of the class it must load as. The name is compared with the loaded
// object's runtime class and labels the failures.
struct Sample {
    std::string className;
    Bytes bytes;
    // Offsets (from the record's start) of string length bytes.
    std::vector<std::size_t> stringAt;
};

Sample DataSample()
{
    Fixture f;
    f.i({1, 2, 301, 402}).i({1, 2}); // text rectangle, origin
    WriteFont(f, "\xcb\xce\xcc\xe5");  // 宋体
    f.i({300, 400}).i({1, 0x0000F1, 0x0000F2});
    f.i({0xA1, 0xA2, 0xC1, 0xC2, 0xB1, 0xB2});
    f.s("%6.2f").i({1}).s(kGbkUnit).i({1, 1});
    // Each band is stored as limit, colour and index together, while the object keeps three
    // separate arrays. For k = 4 that is 14.5, 0x104 and 4. The second set starts at 20.5, 0x200
    // and 5, so a mix-up between the text and background bands would be seen.
    for (int k = 0; k < 5; ++k)
        f.d(10.5 + k).i({0x100 + k, k});
    for (int k = 0; k < 5; ++k)
        f.d(20.5 + k).i({0x200 + k, 5 + k});
    f.i({0});
    return {"CData", test::framed("CData", Header{}, f), {}};
}

TEST(DisplayRecords, DataFieldsInTheirOrder)
{
    const auto o = test::loadObject<CData>(DataSample().bytes);
    ASSERT_TRUE(o);
    Header{}.expect(*o);
    EXPECT_EQ(o->shapeRect, (CRect{1, 2, 301, 402}));
    EXPECT_EQ(o->textOrigin, (CPoint{1, 2}));
    ExpectFont(o->font, "宋体");
    EXPECT_EQ(o->faceName, "宋体");
    EXPECT_EQ(o->textExtent, (CPoint{300, 400}));
    EXPECT_EQ(o->fontChosen, 1);
    EXPECT_EQ(o->textColour, 0xF1u);
    EXPECT_EQ(o->backgroundColour, 0xF2u);
    // stored A1 A2 C1 C2 B1 B2, kept A1 A2 B1 B2 C1 C2
    EXPECT_EQ(o->spareColours, (std::array<Color, 6>{0xA1, 0xA2, 0xB1, 0xB2, 0xC1, 0xC2}));
    EXPECT_EQ(o->valueFormat, "%6.2f");
    EXPECT_EQ(o->showUnit, 1);
    EXPECT_EQ(o->unit, "米");
    EXPECT_EQ(o->textBands.limits[4], 14.5);
    EXPECT_EQ(o->textBands.colours[4], 0x104u);
    EXPECT_EQ(o->backgroundBands.indices[0], 5);
    EXPECT_EQ(o->backgroundBands.limits[0], 20.5);
    EXPECT_EQ(o->transparent, 0);
}

Sample BarSample()
{
    Fixture f;
    // 1.75 and -0.5 are exact in a float, so the loaded values can be compared for equality.
    f.i({5, 6, 25, 106}).i({1, 3}).i({0x11, 0x12, 0x13, 0x14}).f(1.75f).f(-0.5f).s("one").s("two").i({1});
    // In the bar's record the colour comes before the limit, unlike in the data object's. The
    // entry for k = 2 is 0x302, 32.25 and 3.
    for (int k = 0; k < 5; ++k)
        f.i({0x300 + k}).d(30.25 + k).i({k + 1});
    f.i({90, 10}).d(250.0).d(-50.0).i({7, 8});
    return {"CBar", test::framed("CBar", Header{}, f), {}};
}

TEST(DisplayRecords, BarFieldsInTheirOrder)
{
    const auto o = test::loadObject<CBar>(BarSample().bytes);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->shapeRect, (CRect{5, 6, 25, 106}));
    EXPECT_EQ(o->frame, 1);
    EXPECT_EQ(o->direction, 3);
    EXPECT_EQ(o->barColour, 0x11u);
    EXPECT_EQ(o->backgroundColour, 0x12u);
    EXPECT_EQ(o->creationFore, 0x13u);
    EXPECT_EQ(o->creationFill, 0x14u);
    EXPECT_EQ(o->previewMax, 1.75f);
    EXPECT_EQ(o->previewMin, -0.5f);
    EXPECT_EQ(o->textOne, "one");
    EXPECT_EQ(o->textTwo, "two");
    EXPECT_EQ(o->bands.on, 1);
    EXPECT_EQ(o->bands.colours[2], 0x302u);
    EXPECT_EQ(o->bands.limits[2], 32.25);
    EXPECT_EQ(o->bands.indices[2], 3);
    EXPECT_EQ(o->maxFill, 90);
    EXPECT_EQ(o->minFill, 10);
    EXPECT_EQ(o->maxValue, 250.0);
    EXPECT_EQ(o->minValue, -50.0);
    EXPECT_EQ(o->barColourIndex, 7);
    EXPECT_EQ(o->backgroundColourIndex, 8);
}

Sample AlarmSample()
{
    Fixture f;
    // Six colours in a row differ by one each, so a shift by one field would show. The colours and
    // the three indices after the filters are separate fields and do not have to match.
    f.i({0, 0, 400, 150}).i({0x21, 0x22, 0x23, 0x24, 0x25, 0x26}).i({9}).i({3, 2, 1}).i({4, 5, 6});
    f.i({1, 0, 1, 0, 1, 0});
    return {"CAlarm", test::framed("CAlarm", Header{}, f), {}};
}

TEST(DisplayRecords, AlarmFieldsInTheirOrder)
{
    const auto o = test::loadObject<CAlarm>(AlarmSample().bytes);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->shapeRect, (CRect{0, 0, 400, 150}));
    EXPECT_EQ(o->colourA, 0x21u);
    EXPECT_EQ(o->colourB, 0x22u);
    EXPECT_EQ(o->backgroundColour, 0x23u);
    EXPECT_EQ(o->alarmColour, 0x24u);
    EXPECT_EQ(o->colourC, 0x25u);
    EXPECT_EQ(o->recoveryColour, 0x26u);
    // The stored 9 must come back as it is. A count worked out anew from the height of 150 would
    // be 10, and storing the object again would then change the record.
    EXPECT_EQ(o->lineCount, 9);
    EXPECT_EQ(o->stationFilter, 3);
    EXPECT_EQ(o->groupFilter, 2);
    EXPECT_EQ(o->priority, 1);
    EXPECT_EQ(o->alarmIndex, 4);
    EXPECT_EQ(o->backgroundIndex, 5);
    EXPECT_EQ(o->recoveryIndex, 6);
    EXPECT_EQ(o->columns, (std::array<int, 6>{1, 0, 1, 0, 1, 0}));
}

Sample ClockSample()
{
    Fixture f;
    f.i({7, 8, 97, 28}).i({7, 8});
    WriteFont(f, kGbkArial);
    // The text "12:00:00" and the stored second, which is 22:13:20 in UTC, differ on purpose in
    // this record: loading must keep both and not format the time again.
    f.i({90, 20}).s("12:00:00").i({1, 0x31, 0x32, 0x33}).s("%Y-%m-%d, %a").i({1700000000}).i({1, 0});
    return {"CClock", test::framed("CClock", Header{}, f), {}};
}

TEST(DisplayRecords, ClockFieldsInTheirOrder)
{
    const auto o = test::loadObject<CClock>(ClockSample().bytes);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->shapeRect, (CRect{7, 8, 97, 28}));
    ExpectFont(o->font, "Arial");
    EXPECT_EQ(o->textExtent, (CPoint{90, 20}));
    EXPECT_EQ(o->text, "12:00:00");
    EXPECT_EQ(o->fontChosen, 1);
    EXPECT_EQ(o->textColour, 0x31u);
    EXPECT_EQ(o->backgroundColour, 0x32u);
    EXPECT_EQ(o->secondColour, 0x33u);
    EXPECT_EQ(o->format, "%Y-%m-%d, %a");
    EXPECT_EQ(o->time.seconds, 1700000000);
    EXPECT_EQ(o->formatIndex, 1);
    EXPECT_EQ(o->transparent, 0);
}

Sample CondPopSample()
{
    Fixture f;
    // The object's frame comes first and the pop-up's window second; they share no coordinate, so
    // a swap would be noticed.
    f.i({10, 20, 40, 50}).i({60, 70, 460, 370}).s("pump.wnd").i({0x41}).i({1});
    return {"CCondPopDlg", test::framed("CCondPopDlg", Header{}, f), {}};
}

TEST(DisplayRecords, CondPopFieldsInTheirOrder)
{
    const auto o = test::loadObject<CCondPopDlg>(CondPopSample().bytes);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->shapeRect, (CRect{10, 20, 40, 50}));
    EXPECT_EQ(o->windowRect, (CRect{60, 70, 460, 370}));
    EXPECT_EQ(o->windowName, "pump.wnd");
    EXPECT_EQ(o->frameColour, 0x41u);
    EXPECT_EQ(o->condition, 1);
}

Sample PointerSample()
{
    Fixture f;
    // The maximum is stored before the minimum, and their signs differ so that an exchange would
    // show.
    f.i({0, 0, 40, 20}).i({2, 350, 0x51}).d(8.5).d(-1.5).s("r");
    return {"CPointer", test::framed("CPointer", Header{}, f), {}};
}

TEST(DisplayRecords, PointerFieldsInTheirOrder)
{
    const auto o = test::loadObject<CPointer>(PointerSample().bytes);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->shapeRect, (CRect{0, 0, 40, 20}));
    EXPECT_EQ(o->direction, 2);
    EXPECT_EQ(o->travel, 350);
    EXPECT_EQ(o->colour, 0x51u);
    EXPECT_EQ(o->maxValue, 8.5);
    EXPECT_EQ(o->minValue, -1.5);
    EXPECT_EQ(o->reserved, "r");
}

Sample TankSample()
{
    Fixture f;
    f.i({11, 12, 111, 112}).i({77});
    return {"CTank", test::framed("CTank", Header{}, f), {}};
}

// The tank's integer without a known use must survive loading and storing, or saving a picture
// would alter its record.
TEST(DisplayRecords, TankLoadsAndStoresUnchanged)
{
    const auto o = test::loadObject<CTank>(TankSample().bytes);
    ASSERT_TRUE(o);
    Header{}.expect(*o);
    EXPECT_EQ(o->shapeRect, (CRect{11, 12, 111, 112}));
    EXPECT_EQ(o->reservedInt, 77);
    EXPECT_EQ(test::storeObject(*o), TankSample().bytes);
}

// The round-trip and the damage tests both run over this list, so a sample for another class has
// to be added here to be covered by them.
std::vector<Sample> AllSamples()
{
    return {DataSample(), BarSample(), AlarmSample(), ClockSample(), CondPopSample(), PointerSample(), TankSample()};
}

TEST(DisplayRecords, StoredAgainByteExact)
{
    for (const Sample& s : AllSamples()) {
        // No class is given here, so the loader has to choose it from the record; the runtime
        // class name below proves that it chose the right one.
        const auto o = test::loadObject(s.bytes);
        ASSERT_TRUE(o) << s.className;
        EXPECT_EQ(o->GetRuntimeClass()->m_lpszClassName, s.className);
        EXPECT_EQ(test::storeObject(*o), s.bytes) << s.className;
    }
}

TEST(DisplayRecords, CutOrLyingRecordsAreRefused)
{
    for (const Sample& s : AllSamples()) {
        // n stops before the full size, so the complete record is not tried, while n = 0 tests an
        // empty one. Each cut must end in an archive error, not in an object with some fields left
        // unset.
        for (std::size_t n = 0; n < s.bytes.size(); ++n) {
            const Bytes cut(s.bytes.begin(), s.bytes.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_TRUE(test::loadError(cut).has_value()) << s.className << " cut at " << n;
        }
    }
    // A string whose length byte claims more than the record holds, and the long-form prefix
    // (0xFF, then 16 bits) with a length past the end.
    const std::pair<Sample, std::string> lies[] = {{DataSample(), "%6.2f"},
                                                   {ClockSample(), "%Y-%m-%d, %a"},
                                                   {CondPopSample(), "pump.wnd"},
                                                   {BarSample(), "two"}};
    for (const auto& [sample, text] : lies) {
        const auto it = std::search(sample.bytes.begin(), sample.bytes.end(), text.begin(), text.end());
        ASSERT_NE(it, sample.bytes.end()) << sample.className;
        // The text is found by its bytes, and the byte before it is its length. The check that
        // follows makes sure of that: for "%6.2f" it must be 5, otherwise the test would be
        // damaging some other field.
        const auto at = static_cast<std::size_t>(it - sample.bytes.begin()) - 1;
        ASSERT_EQ(sample.bytes[at], text.size()) << sample.className;
        Bytes lying = sample.bytes;
        // 0xFE claims 254 bytes, the largest length a single byte can give, as 0xFF announces the
        // long form.
        lying[at] = 0xFE;
        EXPECT_TRUE(test::loadError(lying).has_value()) << sample.className;
        Bytes longForm(sample.bytes.begin(), sample.bytes.begin() + static_cast<std::ptrdiff_t>(at));
        // The bytes 0xF0 and 0xFF, low byte first, make 0xFFF0, a claimed length of 65520. The
        // copy stops just before the old length byte, which these three replace.
        longForm.insert(longForm.end(), {0xFF, 0xF0, 0xFF});
        // The rest continues one past the old length byte, so the text itself and the fields after
        // it are unchanged and the false length is the sole damage.
        longForm.insert(longForm.end(), sample.bytes.begin() + static_cast<std::ptrdiff_t>(at) + 1, sample.bytes.end());
        EXPECT_TRUE(test::loadError(longForm).has_value()) << sample.className;
    }
}

} // namespace
} // namespace dcs::graphics
