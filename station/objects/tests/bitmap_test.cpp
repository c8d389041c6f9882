// The station's bitmap object: its record with 8-bit and 24-bit images kept byte for byte and the
// sizes refused, the state pictures and the bitmaps behind displays looked up in the library after
// loading (plain names only), and its redraws: move, state pictures, hiding with the repaint of the
// bitmaps it covered, blinking.
#include "graphics/model/tests/record_fixture.h"
#include "graphics/model/type_codes.h"
#include "platform/file/file.h"
#include "station/objects/data.h"
#include "station/objects/library_pictures.h"
#include "station/objects/my_bitmap.h"
#include "station/objects/station_classes.h"
#include "station/objects/testing/station_fixture.h"
#include "station/objects/tests/recorded_calls.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace dcs::station::bitmap_test {
namespace {

using graphics::test::Fixture;
using graphics::test::Header;
namespace code = graphics::type_code;

// The picture background; an erase is recognised in the recorded calls as a rectangle filled with
// this colour.
constexpr Color kBack = 0x404040;

// A 4 x 4 bitmap file: 8 bits with a two-colour table (red, blue), or 24 bits of one colour.
Bytes bmp4x4(int bitCount, Color colour = 0x00FF00)
{
    // The part after the 14-byte file header is built first, because that header has to state the
    // whole file's size.
    Fixture info;
    const int colours = bitCount == 8 ? 2 : 0;
    info.i({40, 4, 4}).w(1).w(bitCount).i({0, 0, 2835, 2835, colours, 0});
    if (bitCount == 8) {
        // Table entries are stored blue, green, red and a spare byte, so the first is red and the
        // second blue. Rows of 4 bytes need no padding, and neither do the 12-byte rows of the
        // 24-bit form.
        info.u8({0, 0, 0xFF, 0, 0xFF, 0, 0, 0});
        for (int row = 0; row < 4; ++row)
            info.u8({0, 1, 0, 1});
    } else {
        // A Color has blue in its high byte and red in its low byte, while the file wants blue
        // first; 0x0000FF is written as 0, 0, 255.
        for (int i = 0; i < 16; ++i)
            info.u8({int((colour >> 16) & 0xFF), int((colour >> 8) & 0xFF), int(colour & 0xFF)});
    }
    Fixture f;
    // With 8 bits the size is 14 + 40 + 8 + 16 = 78 and the pixels start at 62; with 24 bits it is
    // 14 + 40 + 48 = 102 and they start at 54.
    f.u8({'B', 'M'}).bits(static_cast<std::uint32_t>(14 + info.b.size())).i({0}).bits(14 + 40 + 4u * colours);
    f.append(info.b);
    return f.b;
}

// The plain form of the record, without markers. The image comes last with no length in front of
// it, so the reader has to take its size from the bitmap's own header.
Fixture record(const Bytes& image)
{
    Fixture f;
    f.i({10, 20, 50, 60}).s("pump.bmp").i({1, 1, 0, 0, 1, 0, 0, 100, 0});
    f.d(1.0).d(1.0).d(100.0).d(0.0).i({10, 20, 50, 60}).i({1});
    f.s("run.bmp").s("stop.bmp").s("").s("");
    f.append(image);
    return f;
}

TEST(StationBitmap, RecordKeepsTheImageBytesAndRefusesBadSizes)
{
    for (int bits : {8, 24}) {
        const Fixture f = record(bmp4x4(bits));
        const Bytes bytes = graphics::test::framed("CMyBitmap", Header{}, f);
        CArchive ar(bytes, &StationClassRegistry(), "fixture");
        auto b = std::dynamic_pointer_cast<CMyBitmap>(ar.ReadObject());
        ASSERT_TRUE(b) << bits;
        EXPECT_EQ(b->image, bmp4x4(bits));
        EXPECT_TRUE(b->Picture().ok());
        EXPECT_EQ(b->stateBitmaps[0], "run.bmp");
        // Storing must give back the very bytes that were read, image included.
        EXPECT_EQ(graphics::test::storeObject(*b), bytes) << bits;
    }
    // 10 is less than the file header itself, 100000 is more than the 102 bytes that are there,
    // and the last is one byte more than 64 MiB.
    for (std::uint32_t size : {10u, 100000u, (64u << 20) + 1}) {
        Bytes image = bmp4x4(24);
        // Overwrites the size field, four bytes at offset 2 with the lowest first.
        for (int k = 0; k < 4; ++k)
            image[2 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(size >> (8 * k));
        const Bytes bytes = graphics::test::framed("CMyBitmap", Header{}, record(image));
        CArchive ar(bytes, &StationClassRegistry(), "fixture");
        EXPECT_THROW(ar.ReadObject(), ArchiveError) << size;
    }
}

// The newer record: the marker 20050202 before the link kind (analog) with pictures 5 and 6 and the
// band limits, and/or the marker 20050620 before the hide condition with the packed point.
Fixture markedRecord(bool bands, bool packed, int linkKind = 0)
{
    // Leaves the image out, so the caller appends one where the record has to be complete.
    Fixture f;
    f.i({10, 20, 50, 60}).s("pump.bmp");
    // The marker stands where the plain record has its link kind, so the reader must look at this
    // number before it knows which form follows.
    if (bands)
        f.i({20050202});
    f.i({linkKind, 1, 0});
    if (packed)
        f.i({20050620});
    f.i({1, 0, 0, 0, 100, 0});
    f.d(4.0).d(1.0).d(100.0).d(0.0).i({10, 20, 50, 60}).i({1});
    // The record holds the fourth name before the third, while stateBitmaps has them in order;
    // storing has to swap them back.
    f.s("b1.bmp").s("b2.bmp").s("b4.bmp").s("b3.bmp");
    if (bands)
        f.s("b5.bmp").s("b6.bmp").f(10.0f).f(20.0f).f(30.0f).f(40.0f).f(50.5f);
    // Station, block, type and bit of the packed point, then the pictures for bit 0 and bit 1.
    if (packed)
        f.i({test::kDeviceBlockStation, test::kDeviceBlock, 0, 3}).s("off.bmp").s("on.bmp");
    return f;
}

TEST(StationBitmap, MarkedRecordsReadAndStoredAgain)
{
    // Each block alone and both together, since each marker must be recognised without the other.
    for (const auto& [bands, packed] : {std::pair{true, false}, {false, true}, {true, true}}) {
        Fixture f = markedRecord(bands, packed);
        f.append(bmp4x4(8));
        const Bytes bytes = graphics::test::framed("CMyBitmap", Header{}, f);
        CArchive ar(bytes, &StationClassRegistry(), "fixture");
        auto b = std::dynamic_pointer_cast<CMyBitmap>(ar.ReadObject());
        ASSERT_TRUE(b) << bands << packed;
        EXPECT_EQ(b->linkKind, 0);
        EXPECT_EQ(b->hideFlag, 1);
        EXPECT_EQ(b->analogHideCondition, 1) << "the real hide condition follows its marker";
        EXPECT_EQ(b->analogHideThreshold, 4.0);
        EXPECT_EQ(b->stateBitmaps, (std::array<std::string, 4>{"b1.bmp", "b2.bmp", "b3.bmp", "b4.bmp"}));
        EXPECT_EQ(b->bandBlock, bands);
        EXPECT_EQ(b->packedBlock, packed);
        if (bands) {
            EXPECT_EQ(b->moreStateBitmaps, (std::array<std::string, 2>{"b5.bmp", "b6.bmp"}));
            EXPECT_EQ(b->bandLimits, (std::array<float, 5>{10.0f, 20.0f, 30.0f, 40.0f, 50.5f}));
        }
        if (packed) {
            EXPECT_EQ(b->packedStation, test::kDeviceBlockStation);
            EXPECT_EQ(b->packedBlockNumber, test::kDeviceBlock);
            EXPECT_EQ(b->packedType, 0);
            EXPECT_EQ(b->packedBit, 3);
            EXPECT_EQ(b->packedStateBitmaps, (std::array<std::string, 2>{"off.bmp", "on.bmp"}));
        }
        EXPECT_EQ(b->image, bmp4x4(8));
        EXPECT_EQ(graphics::test::storeObject(*b), bytes) << "stored again in the form it was read";
    }
    // Cut inside the new blocks: a clear archive error, never a half-read object.
    const Fixture whole = markedRecord(true, true);
    const std::size_t blocks = 4 * 5 + 4 * 4 + 2 * (1 + 7); // floats, packed ints, "off.bmp", "on.bmp"
    // Counted from the end, 3 bytes cut into "on.bmp" and 12 into "off.bmp", while blocks - 2 = 50
    // leaves a single byte of the first band limit.
    for (std::size_t cut : {std::size_t{3}, std::size_t{12}, blocks - 2}) {
        Fixture f;
        f.b.assign(whole.b.begin(), whole.b.end() - static_cast<std::ptrdiff_t>(cut));
        const Bytes bytes = graphics::test::framed("CMyBitmap", Header{}, f);
        CArchive ar(bytes, &StationClassRegistry(), "fixture");
        EXPECT_THROW(ar.ReadObject(), ArchiveError) << cut;
    }
}

TEST(StationBitmap, BandLimitsAndPackedPointPickTheStatePictures)
{
    // Analog: six pictures by the five stored limits (v < L1, L1 <= v < L2, ..., v >= L5).
    Fixture f = markedRecord(true, true);
    f.append(bmp4x4(24));
    const Bytes bytes = graphics::test::framed("CMyBitmap", Header{}, f);
    CArchive ar(bytes, &StationClassRegistry(), "fixture");
    auto b = std::dynamic_pointer_cast<CMyBitmap>(ar.ReadObject());
    ASSERT_TRUE(b);
    // A value equal to a limit belongs to the band above it: 9.9 gives picture 0 but 10.0 gives 1,
    // and from 50.5 upwards it stays at 5.
    for (const auto& [v, picture] : {std::pair{9.9f, 0u}, {10.0f, 1u}, {25.0f, 2u}, {30.0f, 3u}, {50.0f, 4u}, {50.5f, 5u}, {1e6f, 5u}}) {
        b->value = v;
        EXPECT_EQ(b->StatePicture(), std::optional<std::size_t>(picture)) << v;
    }

    // The library pictures by link kind: the six analog names, the two packed ones.
    const std::filesystem::path home = std::filesystem::temp_directory_path() / ("station_bitmap_bands_" + std::to_string(::getpid()));
    // The process number keeps parallel runs apart; leftovers of an earlier run with the same
    // number are cleared first.
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home / "GraphLib");
    const std::array<std::string, 8> names{"b1.bmp", "b2.bmp", "b3.bmp", "b4.bmp", "b5.bmp", "b6.bmp", "off.bmp", "on.bmp"};
    // Each file has a colour of its own, 0x10 for b1.bmp up to 0x17 for on.bmp, so one pixel tells
    // which file landed in which slot.
    for (std::size_t i = 0; i < names.size(); ++i)
        writeFileAtomic(home / "GraphLib" / names[i], bmp4x4(24, static_cast<Color>(0x10 + i)));
    b->LoadStatePictures(home);
    for (std::size_t i = 0; i < 6; ++i) {
        ASSERT_TRUE(b->statePictures[i]) << i;
        EXPECT_EQ(b->statePictures[i]->at(0, 0), 0x10u + i) << i;
    }

    // Packed: the block bit read from the packed point picks "off" or "on".
    b->linkKind = graphics::bitmap_link::Packed;
    // The slots are filled for the link kind at the time of loading, so a changed kind needs
    // another load.
    b->LoadStatePictures(home);
    ASSERT_TRUE(b->statePictures[0] && b->statePictures[1]);
    EXPECT_EQ(b->statePictures[0]->at(0, 0), 0x16u);
    EXPECT_EQ(b->statePictures[1]->at(0, 0), 0x17u);
    // This slot held b3.bmp after the analog load; the packed kind has two pictures, so it must be
    // emptied.
    EXPECT_FALSE(b->statePictures[2]);
    test::PointFixture points;
    // The record switched hiding on; without it each draw below has to show the picture.
    b->hideFlag = 0;
    // The packed point is bit 3: 0x08 has it set and gives state 1, while 0x07 has just bits 0 to
    // 2 and gives state 0.
    for (const auto& [word, state] : {std::pair{0x08, 1}, {0x07, 0}}) {
        points.SetDeviceWord(word);
        b->UpdateInputs(points.Inputs());
        EXPECT_EQ(b->digitalState, state) << word;
        EXPECT_EQ(b->secondDigitalState, state) << word;
        EXPECT_EQ(b->StatePicture(), std::optional<std::size_t>(static_cast<std::size_t>(state)));
        RecordingContext dc;
        b->DrawDynamic(dc);
        EXPECT_TRUE(dc.has("image 10,20 50,60 4x4")) << word;
    }
    std::filesystem::remove_all(home);
}

// A bitmap as it stands before any move, with all three rectangles alike and a 4 x 4 image, so
// "4x4" in a recorded call means its own picture was drawn.
std::shared_ptr<CMyBitmap> bitmap(const CRect& r)
{
    auto b = std::make_shared<CMyBitmap>();
    b->typeCode = code::CMyBitmap;
    b->shapeRect = b->position = b->baseRect = r;
    b->backColour = kBack;
    b->TakeImage(bmp4x4(24));
    return b;
}

TEST(StationBitmap, MoveStatePicturesHideAndBlink)
{
    auto m = bitmap({10, 20, 50, 60});
    m->linkKind = graphics::bitmap_link::Analog;
    m->moveFlag = 1;
    m->moveMinimum = 0.0;
    m->moveMaximum = 100.0;
    m->moveDistance = 40;
    // The value 50 is half of the range 0 to 100, so the shift is half of the distance 40:
    // direction 3 moves the box down by 20, from top 20 to 40.
    m->moveDirection = 3;
    m->hideFlag = 1; // no hiding while it moves
    m->analogHideCondition = 0;
    m->analogHideThreshold = 0.0;
    m->value = 50.0f;
    RecordingContext dc;
    m->DrawDynamic(dc);
    // The old place is erased first, two units wider on every side, and then the image is drawn at
    // the new one.
    EXPECT_EQ(dc.texts(), (std::vector<std::string>{"rect 8,18 52,62", "image 10,40 50,80 4x4"}));
    EXPECT_EQ(m->baseRect, (CRect{10, 40, 50, 80}));
    // Maximum and minimum are now equal, so no share of the range can be computed; nothing is
    // drawn.
    m->moveMaximum = 0.0;
    RecordingContext still;
    m->DrawDynamic(still);
    EXPECT_TRUE(still.calls.empty()) << "an empty move range keeps the place";

    auto s = bitmap({0, 0, 40, 40});
    s->linkKind = graphics::bitmap_link::Digital;
    s->stateSwitchFlag = 1;
    s->statePictures[0] = std::make_shared<RgbImage>(RgbImage{1, 1, {0x1}});
    s->statePictures[1] = std::make_shared<RgbImage>(RgbImage{2, 1, {0x2, 0x2}});
    // For a digital link state 1 shows picture 0 and state 0 shows picture 1, the other way round
    // from the packed link above. The two image widths tell them apart.
    for (const auto& [state, call] : {std::pair{1, "image 0,0 40,40 1x1"}, {0, "image 0,0 40,40 2x1"}}) {
        s->digitalState = state;
        RecordingContext pic;
        s->DrawDynamic(pic);
        EXPECT_TRUE(pic.hasFilled("rect 0,0 40,40", kBack));
        EXPECT_TRUE(pic.has(call)) << state;
    }
    // A state that is neither 0 nor 1 has no picture, and then not even the background is filled.
    s->digitalState = 7;
    RecordingContext none;
    s->DrawDynamic(none);
    EXPECT_TRUE(none.calls.empty());

    // Hidden by "=" within 0.1: erased, and the bitmap it covered repainted unscaled.
    auto h = bitmap({0, 0, 40, 40});
    auto other = bitmap({20, 20, 60, 60});
    h->linkKind = graphics::bitmap_link::Analog;
    h->hideFlag = 1;
    h->analogHideCondition = 2;
    h->analogHideThreshold = 5.0;
    // The entry holds a plain pointer, so the covered bitmap must live as long as the hiding one
    // draws. Its 40 x 40 picture has the size of its box, and so is drawn unscaled.
    h->covered.emplace_back(other.get(), std::make_shared<RgbImage>(RgbImage{40, 40, std::vector<Color>(1600, 0x7)}));
    // 5.05 is 0.05 away from the threshold 5.0 and counts as equal; 5.2 is 0.2 away and does not,
    // so nothing is erased.
    for (const auto& [v, hidden] : {std::pair{5.05f, true}, {5.2f, false}}) {
        h->value = v;
        RecordingContext hide;
        h->DrawDynamic(hide);
        EXPECT_EQ(hide.hasFilled("rect 0,0 40,40", kBack), hidden) << v;
        EXPECT_EQ(hide.has("image 20,20 60,60 40x40"), hidden) << v;
    }

    // Blinking erases it on every other tick while the digital state holds.
    auto b = bitmap({0, 0, 40, 40});
    b->linkKind = graphics::bitmap_link::Digital;
    b->blink = 1;
    b->digitalBlinkCondition = 1;
    b->digitalState = 1;
    std::vector<bool> erased;
    for (int tick = 0; tick < 4; ++tick) {
        RecordingContext blinkDc;
        // Blinking is tested through Tick and not DrawDynamic. Each tick gets a fresh context, so
        // an erase is seen in the tick that made it: the second and the fourth.
        b->Tick(blinkDc);
        erased.push_back(blinkDc.has("rect 0,0 40,40"));
    }
    EXPECT_EQ(erased, (std::vector<bool>{false, true, false, true}));
}

TEST(StationBitmap, LibraryPicturesLookedUpAfterLoading)
{
    const std::filesystem::path home = std::filesystem::temp_directory_path() / ("station_bitmap_library_" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home / "GraphLib");
    writeFileAtomic(home / "GraphLib" / "run.bmp", bmp4x4(24, 0x0000FF));
    writeFileAtomic(home / "GraphLib" / "pump.bmp", bmp4x4(8));
    // This file does exist where "../secret.bmp" leads from the library folder, so the empty slot
    // below shows that the name was refused and not that the file was missing.
    writeFileAtomic(home / "secret.bmp", bmp4x4(24));

    auto pump = bitmap({100, 100, 140, 140});
    pump->fileName = "pump.bmp";
    pump->linkKind = graphics::bitmap_link::Digital;
    pump->stateSwitchFlag = 1;
    pump->stateBitmaps = {"run.bmp", "../secret.bmp", "", ""};
    auto display = std::make_shared<CData>();
    display->typeCode = code::CData;
    display->transparent = 1;
    // The display's box lies wholly inside the pump's, which makes the pump the bitmap behind it.
    display->textOrigin = {101, 101};
    display->shapeRect = {101, 101, 103, 103};
    graphics::DrawObjectList list{pump, display};
    // The file names are resolved over the whole list, because a display's background comes from
    // another object, here the pump's library picture.
    ResolveLibraryPictures(list, home);
    ASSERT_TRUE(pump->statePictures[0]);
    EXPECT_EQ(pump->statePictures[0]->at(0, 0), 0x0000FFu);
    EXPECT_FALSE(pump->statePictures[1]) << "a name outside the library counts as missing";
    ASSERT_TRUE(display->background.image);
    EXPECT_EQ(display->background.at, (CRect{100, 100, 140, 140}));

    // The display copies the bitmap part under its box back before its text (the library picture
    // lies unscaled at the bitmap object's corner).
    display->font.height = 10;
    RecordingContext dc;
    display->DrawDynamic(dc);
    // The box runs from 1 to 3 units off the pump's corner. At one unit per pixel that is a 2 x 2
    // piece of the 4 x 4 picture.
    EXPECT_TRUE(dc.has("image 101,101 103,103 2x2"));
    std::filesystem::remove_all(home);
}

} // namespace
} // namespace dcs::station::bitmap_test
