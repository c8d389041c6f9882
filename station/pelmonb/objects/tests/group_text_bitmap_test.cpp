// PelmonB's group, text and bitmap: their records as the graphics editor writes them, read field
// by field; the group animating only itself (hide and blink over its members, by value, state or
// packed bit, with or without members), member counts beyond 100 and members held twice refusing
// the picture; the text's default and stored fonts, vertical placement and first state colour; the
// bitmap's colour counts by bit count, the core header never drawn, its stretch through the
// painter, its move with the old place erased, hiding and blinking, and bad sizes refused.
#include "graphics/model/group.h"
#include "graphics/model/picture_file.h"
#include "graphics/model/tests/record_fixture.h"
#include "graphics/model/type_codes.h"
#include "station/objects/station_canvas.h"
#include "station/objects/station_classes.h"
#include "station/objects/tests/recorded_calls.h"
#include "station/pelmonb/objects/group.h"
#include "station/pelmonb/objects/line.h"
#include "station/pelmonb/objects/my_bitmap.h"
#include "station/pelmonb/objects/tests/pelmon_fixture.h"
#include "station/pelmonb/objects/text.h"

#include <gtest/gtest.h>

namespace dcs::station::pelmonb::group_text_bitmap_test {
namespace {

using graphics::test::Fixture;
using graphics::test::Header;
namespace code = graphics::type_code;
using station::test::drawn;

constexpr Color kBack = 0x404040;

// ---- group

TEST(PelmonGroup, EditorRecordWithNestedMembers)
{
    // An inner group of no members, then a plain object; placements right, bottom, left, top.
    Header inner;
    inner.typeCode = code::CGroup;
    Fixture innerRecord;
    innerRecord.i({5, 6, 7, 8, 0, 0, 0, 0, 0}).d(0.0).i({0, 0}).d(0.0).count(0);
    Fixture f;
    f.i({10, 20, 110, 220, 2}).f(0.5f).f(0.25f).f(0.0f).f(0.0f).f(1.0f).f(1.0f).f(0.5f).f(0.75f);
    f.i({3, 1, 1, 2}).d(7.5).i({1, 0}).d(8.5).count(2);
    f.classRef(1); // the outer group's class
    inner.write(f);
    f.append(innerRecord.b);
    f.cls("CDraw");
    Header{}.write(f);
    auto g = test::LoadPelmon<CGroup>("CGroup", f);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->groupRect, (CRect{10, 20, 110, 220}));
    EXPECT_EQ(g->memberCount, 2);
    EXPECT_EQ(g->memberRects[0], (graphics::MemberRect{0.0f, 0.0f, 0.5f, 0.25f}));
    EXPECT_EQ(g->memberRects[1], (graphics::MemberRect{0.5f, 0.75f, 1.0f, 1.0f}));
    EXPECT_EQ(g->linkKind, 3);
    EXPECT_EQ(g->hideState, 1);
    EXPECT_EQ(g->hideOn, 1);
    EXPECT_EQ(g->hideCondition, 2);
    EXPECT_EQ(g->hideThreshold, 7.5);
    EXPECT_EQ(g->blinkCondition, 1);
    EXPECT_EQ(g->blinkState, 0);
    EXPECT_EQ(g->blinkThreshold, 8.5);
    ASSERT_EQ(g->members.size(), 2u);
    auto nested = std::dynamic_pointer_cast<CGroup>(g->members[0]);
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->groupRect, (CRect{5, 6, 7, 8}));
    EXPECT_TRUE(nested->members.empty());
    EXPECT_NE(dynamic_cast<station::CDraw*>(g->members[1].get()), nullptr);
}

Bytes pictureOfGroup(int members, bool alsoOnItsOwn)
{
    auto g = std::make_shared<graphics::CGroup>();
    g->typeCode = code::CGroup;
    g->groupRect = g->position = {0, 0, 100, 100};
    for (int i = 0; i < members; ++i) {
        auto m = std::make_shared<graphics::CDraw>();
        g->members.push_back(m);
        g->memberRects.push_back({});
    }
    g->memberCount = members;
    graphics::DrawObjectList list{g};
    if (alsoOnItsOwn)
        list.push_back(g->members.front());
    return graphics::StorePicture({}, list);
}

TEST(PelmonGroup, MemberTableOfOneHundredAndMembersHeldOnce)
{
    EXPECT_EQ(graphics::LoadPicture(pictureOfGroup(100, false), PelmonClassRegistry(), "plant.grap").objects.size(), 1u);
    test::ExpectRefusedNamingTheFile(pictureOfGroup(101, false));
    // The stations' own reading has no such table.
    EXPECT_EQ(graphics::LoadPicture(pictureOfGroup(101, false), StationClassRegistry(), "plant.grap").objects.size(), 1u);
    // A member that the picture lists on its own too would have two owners: the picture is refused.
    test::ExpectRefusedNamingTheFile(pictureOfGroup(1, true));
}

std::shared_ptr<CGroup> group(int members)
{
    auto g = std::make_shared<CGroup>();
    g->typeCode = code::CGroup;
    g->groupRect = g->position = {0, 0, 100, 100};
    g->backColour = kBack;
    for (int i = 0; i < members; ++i) {
        // A member line whose own animation the view never runs: it keeps its static colour.
        auto l = std::make_shared<CLine>();
        l->typeCode = code::CLine;
        l->lineColours[0] = 0xAA;
        l->linkKind = 0;
        l->colourLinkOn = 1;
        l->rangeColours.fill(0xEE);
        l->rangeValues.fill(-1.0);
        g->members.push_back(l);
        g->memberRects.push_back({0.0f, 0.1f * static_cast<float>(i), 1.0f, 0.1f * static_cast<float>(i)});
    }
    g->memberCount = members;
    return g;
}

TEST(PelmonGroup, HidesAndBlinksItselfOverItsMembers)
{
    for (int members : {2, 0}) {
        test::Window w;
        auto hidden = group(members);
        hidden->linkKind = 1;
        hidden->pointKind = 4;
        hidden->pointNumber = 1;
        hidden->hideOn = 1;
        hidden->hideState = 1;
        w.objects = {hidden};
        w.station.SetState(4, 1, 1);
        const auto calls = drawn(w.Tick());
        ASSERT_EQ(calls.size(), static_cast<std::size_t>(members) + 1);
        for (int i = 0; i < members; ++i)
            EXPECT_EQ(calls[static_cast<std::size_t>(i)].line, 0xAAu) << "members keep their static drawing";
        EXPECT_EQ(calls.back(), (station::test::Drawn{"rect 0,0 100,100", kBack, kBack})) << members;
        w.station.SetState(4, 1, 0);
        EXPECT_EQ(drawn(w.Tick()).size(), static_cast<std::size_t>(members)) << "drawn, not covered";

        // Blinking by value: covered at every other tick while the value lies below 10.
        auto blinking = group(members);
        blinking->linkKind = 0;
        blinking->pointKind = 0;
        blinking->pointNumber = 2;
        blinking->blink = 1;
        blinking->blinkCondition = 1;
        blinking->blinkThreshold = 10.0;
        w.objects = {blinking};
        w.station.SetValue(0, 2, 5.0);
        std::vector<bool> covered;
        for (int tick = 0; tick < 4; ++tick)
            covered.push_back(w.Tick().hasFilled("rect 0,0 100,100", kBack));
        EXPECT_EQ(covered, (std::vector<bool>{false, true, false, true})) << members;
    }

    // Packed: the bit named by the point name of the block (kind index, number) of the binding.
    test::Window w;
    auto packed = group(0);
    packed->linkKind = 3;
    packed->station = station::test::kDeviceBlockStation;
    packed->pointKind = 0;
    packed->pointNumber = station::test::kDeviceBlock;
    packed->pointName = "3";
    packed->hideOn = 1;
    packed->hideState = 1;
    w.objects = {packed};
    for (const auto& [word, hidden] : {std::pair{0x08, true}, {0x07, false}}) {
        w.station.SetDeviceWord(word);
        EXPECT_EQ(w.Tick().has("rect 0,0 100,100"), hidden) << word;
    }
}

// ---- text

TEST(PelmonText, EditorRecordFontsAndColour)
{
    Fixture f;
    f.i({10, 20, 110, 60, 11, 21}).u8({134, 2}).i({900}).s("SimSun").i({24}).u8({1}).i({900}).u8({3, 49, 4, 1, 1}).i({700, 9});
    f.i({55, 24}).s("\xc9\xcf\xcb\xae").i({1}).bits(0xAA).bits(0xBB).bits(0xC1).bits(0xC2).bits(0xC3).i({0});
    auto t = test::LoadPelmon<CText>("CText", f);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->shapeRect, (CRect{10, 20, 110, 60}));
    EXPECT_EQ(t->textOrigin, (CPoint{11, 21}));
    EXPECT_EQ(t->font.charSet, 134);
    EXPECT_EQ(t->font.clipPrecision, 2);
    EXPECT_EQ(t->font.escapement, 900);
    EXPECT_EQ(t->faceName, "SimSun");
    EXPECT_EQ(t->font.height, 24);
    EXPECT_EQ(t->font.italic, 1);
    EXPECT_EQ(t->font.orientation, 900);
    EXPECT_EQ(t->font.outPrecision, 3);
    EXPECT_EQ(t->font.pitchAndFamily, 49);
    EXPECT_EQ(t->font.quality, 4);
    EXPECT_EQ(t->font.strikeOut, 1);
    EXPECT_EQ(t->font.underline, 1);
    EXPECT_EQ(t->font.weight, 700);
    EXPECT_EQ(t->font.width, 9);
    EXPECT_EQ(t->reservedInts, (std::array<int, 2>{55, 24}));
    EXPECT_EQ(t->text, "上水");
    EXPECT_EQ(t->fontChosen, 1);
    EXPECT_EQ(t->lastTextColour, 0xAAu);
    EXPECT_EQ(t->backgroundColour, 0xBBu);
    EXPECT_EQ(t->textColour, 0xC1u);
    EXPECT_EQ(t->reservedColours, (std::array<Color, 2>{0xC2, 0xC3}));
    EXPECT_EQ(t->transparent, 0);

    // The stored vertical font with the "@" face and its escapement, the stored width; drawn in
    // the first state colour (not the record's text colour) at (x + height, y), opaque.
    RecordingContext vertical;
    t->Draw(vertical);
    EXPECT_EQ(vertical.texts(), (std::vector<std::string>{"background opaque c" + std::to_string(0xBB), "font @SimSun h24 e900",
                                                          "text 上水 @34,20 h24 c" + std::to_string(0xC1)}));
    EXPECT_EQ(t->shapeRect, (CRect{10, 20, 110, 60})) << "nothing measured is stored back";

    // The default font: "@Arial" of height 20 turned by 2700 for vertical text, "Arial" otherwise.
    t->fontChosen = 0;
    t->transparent = 1;
    RecordingContext byDefault;
    t->Draw(byDefault);
    EXPECT_TRUE(byDefault.has("font @Arial h20 e2700"));
    EXPECT_TRUE(byDefault.has("text 上水 @30,20 h20 c" + std::to_string(0xC1)));
    t->font.escapement = 0;
    RecordingContext horizontal;
    t->Draw(horizontal);
    EXPECT_TRUE(horizontal.has("font Arial h20 e0"));
    EXPECT_TRUE(horizontal.has("text 上水 @10,20 h20 c" + std::to_string(0xC1)));

    // Blinking: drawn again on every tick, never covered.
    test::Window w;
    t->typeCode = code::CText;
    t->blink = 1;
    w.objects = {t};
    for (int tick = 0; tick < 3; ++tick) {
        const RecordingContext dc = w.Tick();
        EXPECT_TRUE(dc.has("text 上水 @10,20 h20 c" + std::to_string(0xC1))) << tick;
        EXPECT_FALSE(dc.has("rect 10,20 110,60")) << tick;
    }
}

// ---- bitmap

// A 4 x 4 bitmap file of `bits` bits per pixel (1, 4, 8, 16 or 24) with `used` colours in the
// used-colour field and as many table entries as the drawing reads; 8 bits: four colours, column
// c of the top two rows index c, of the bottom two rows index 3 - c.
Bytes bmp4x4(int bits, std::uint32_t used = 0, std::uint32_t headerSize = 40)
{
    const std::uint32_t colours = graphics::BmpColourCount(static_cast<std::uint16_t>(bits), used);
    Fixture info;
    info.i({headerSize, 4, 4}).w(1).w(bits).i({0, 0, 2835, 2835, used, 0});
    const Color table[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
    for (std::uint32_t i = 0; i < colours; ++i) {
        const Color c = table[i % 4];
        info.u8({int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF), 0});
    }
    const int rowBytes = ((4 * bits + 31) / 32) * 4;
    for (int row = 0; row < 4; ++row) { // bottom-up: rows 0 and 1 are the bottom two
        for (int b = 0; b < rowBytes; ++b) {
            const int c = b; // the byte of column c for 8 bits
            info.u8({bits == 8 && c < 4 ? (row < 2 ? 3 - c : c) : 0});
        }
    }
    Fixture f;
    f.u8({'B', 'M'}).bits(static_cast<std::uint32_t>(14 + info.b.size())).i({0}).bits(14 + headerSize + 4 * colours);
    f.append(info.b);
    return f.b;
}

Fixture bitmapRecord(const Bytes& image)
{
    Fixture f;
    f.i({10, 20, 50, 60}).s("pump.bmp").i({1, 1, 1, 2, 1, 0, 0, 40, 3}).d(7.5).d(8.5).d(100.0).d(-50.0).i({11, 22, 33, 44});
    // The picture switch and four state picture names, which the editor writes and PelmonB keeps.
    f.i({1}).s("a.bmp").s("b.bmp").s("d.bmp").s("c.bmp");
    f.append(image);
    return f;
}

TEST(PelmonBitmap, EditorRecordAndRefusedSizes)
{
    const Bytes image = bmp4x4(8);
    auto b = test::LoadPelmon<CMyBitmap>("CMyBitmap", bitmapRecord(image));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->shapeRect, (CRect{10, 20, 50, 60}));
    EXPECT_EQ(b->fileName, "pump.bmp");
    EXPECT_EQ(b->linkKind, 1);
    EXPECT_EQ(b->hideFlag, 1);
    EXPECT_EQ(b->moveFlag, 1);
    EXPECT_EQ(b->analogHideCondition, 2);
    EXPECT_EQ(b->digitalHideCondition, 1);
    EXPECT_EQ(b->analogBlinkCondition, 0);
    EXPECT_EQ(b->digitalBlinkCondition, 0);
    EXPECT_EQ(b->moveDistance, 40);
    EXPECT_EQ(b->moveDirection, 3);
    EXPECT_EQ(b->analogHideThreshold, 7.5);
    EXPECT_EQ(b->analogBlinkThreshold, 8.5);
    EXPECT_EQ(b->moveMaximum, 100.0);
    EXPECT_EQ(b->moveMinimum, -50.0);
    EXPECT_EQ(b->baseRect, (CRect{11, 22, 33, 44}));
    EXPECT_EQ(b->stateSwitchFlag, 1);
    EXPECT_EQ(b->stateBitmaps, (std::array<std::string, 4>{"a.bmp", "b.bmp", "c.bmp", "d.bmp"}));
    EXPECT_EQ(b->image, image);

    // A stated file size below 54, beyond the record's bytes or above 64 MiB refuses the picture.
    for (std::uint32_t size : {10u, static_cast<std::uint32_t>(image.size() + 1), (64u << 20) + 1}) {
        Bytes bad = image;
        for (int k = 0; k < 4; ++k)
            bad[2 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(size >> (8 * k));
        Fixture picture;
        picture.count(1).append(graphics::test::framed("CMyBitmap", Header{}, bitmapRecord(bad)));
        EXPECT_THROW(graphics::LoadDrawList(picture.b, PelmonClassRegistry(), "plant.grap"), ArchiveError) << size;
    }
}

std::shared_ptr<CMyBitmap> bitmap(const Bytes& image, const CRect& r = {10, 10, 50, 50})
{
    auto b = std::make_shared<CMyBitmap>();
    b->typeCode = code::CMyBitmap;
    b->shapeRect = b->position = b->baseRect = r;
    b->backColour = kBack;
    b->TakeImage(image);
    return b;
}

TEST(PelmonBitmap, ColourCountsAndTheCoreHeader)
{
    struct Case {
        int bits;
        std::uint32_t used, count;
    } cases[] = {{1, 0, 2}, {4, 0, 16}, {8, 0, 256}, {16, 0, 2}, {24, 0, 0}, {8, 5, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(bitmap(bmp4x4(c.bits, c.used))->ColourCount(), std::optional<std::uint32_t>(c.count)) << c.bits;
    for (int bits : {1, 4, 8, 24}) {
        RecordingContext dc;
        bitmap(bmp4x4(bits))->Draw(dc);
        EXPECT_EQ(dc.texts(), std::vector<std::string>{"image 10,10 50,50 4x4"}) << bits;
    }
    auto core = bitmap(bmp4x4(24, 0, 12));
    EXPECT_EQ(core->ColourCount(), std::nullopt);
    core->hideFlag = 1;
    RecordingContext dc;
    core->Draw(dc);
    core->DrawDynamic(dc);
    EXPECT_TRUE(dc.calls.empty()) << "a core-header bitmap is never drawn";
}

TEST(PelmonBitmap, StretchedThroughThePainter)
{
    graphics::DrawObjectList objects{bitmap(bmp4x4(8))};
    StationCanvas canvas;
    canvas.Resize({60, 60}, kBack);
    canvas.Repaint(objects, kBack);
    // Each source pixel covers a 10 x 10 square; the top rows index their column, the bottom rows
    // the mirrored column.
    const Color table[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            const int index = row < 2 ? col : 3 - col;
            EXPECT_EQ(canvas.PixelAt(15 + 10 * col, 15 + 10 * row), table[index]) << row << "," << col;
        }
    EXPECT_EQ(canvas.PixelAt(5, 5), kBack);
}

TEST(PelmonBitmap, MoveHideAndBlink)
{
    // Moving right by up to 30 over 0..100 (AI 1): the place of the last tick erased, grown by 2.
    test::Window w;
    auto m = bitmap(bmp4x4(24));
    m->linkKind = graphics::bitmap_link::Analog;
    m->pointKind = 0;
    m->pointNumber = 1;
    m->moveFlag = 1;
    m->moveMinimum = 0.0;
    m->moveMaximum = 100.0;
    m->moveDistance = 30;
    m->moveDirection = 0;
    m->hideFlag = 1; // no hiding while moving
    m->analogHideCondition = 0;
    m->analogHideThreshold = -1.0;
    w.objects = {m};
    w.station.SetValue(0, 1, 0.0);
    EXPECT_EQ(w.Tick().texts(), (std::vector<std::string>{"rect 8,8 52,52", "image 10,10 50,50 4x4"}));
    w.station.SetValue(0, 1, 100.0);
    const RecordingContext moved = w.Tick();
    EXPECT_EQ(moved.texts(), (std::vector<std::string>{"rect 8,8 52,52", "image 40,10 80,50 4x4"}));
    EXPECT_TRUE(moved.hasFilled("rect 8,8 52,52", kBack));
    w.station.SetValue(0, 1, 50.0);
    EXPECT_EQ(w.Tick().texts(), (std::vector<std::string>{"rect 38,8 82,52", "image 25,10 65,50 4x4"}));
    m->moveMaximum = m->moveMinimum; // an empty range: unmoved
    EXPECT_EQ(w.Tick().texts(), (std::vector<std::string>{"rect 23,8 67,52", "image 10,10 50,50 4x4"}));

    // Hidden by the digital state: drawn, then painted over; blinking every other tick.
    auto h = bitmap(bmp4x4(24));
    h->linkKind = graphics::bitmap_link::Digital;
    h->pointKind = 4;
    h->pointNumber = 2;
    h->hideFlag = 1;
    h->digitalHideCondition = 1;
    w.objects = {h};
    w.station.SetState(4, 2, 1);
    const RecordingContext hidden = w.Tick();
    EXPECT_EQ(hidden.texts(), (std::vector<std::string>{"image 10,10 50,50 4x4", "rect 10,10 50,50"}));
    EXPECT_TRUE(hidden.hasFilled("rect 10,10 50,50", kBack));
    h->hideFlag = 0;
    h->blink = 1;
    h->digitalBlinkCondition = 1;
    std::vector<bool> covered;
    for (int tick = 0; tick < 4; ++tick)
        covered.push_back(w.Tick().has("rect 10,10 50,50"));
    EXPECT_EQ(covered, (std::vector<bool>{true, false, true, false}));
}

} // namespace
} // namespace dcs::station::pelmonb::group_text_bitmap_test
