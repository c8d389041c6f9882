// The bitmap object's record against hand-built bytes with an embedded bitmap file, the library
// file taken byte-exact and kept when the library loses it, the refused names and sizes, and the
// decoding of 1, 4, 8 and 24-bit bitmaps with the refusals of damaged ones.
#include "graphics/model/my_bitmap.h"
#include "graphics/model/tests/record_fixture.h"
#include "platform/draw/recording_context.h"
#include "platform/file/file.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace dcs::graphics {
namespace {

using test::Fixture;
using test::Header;

// A bitmap file: the file header (file size from the parts, unless given), the 40-byte
// information header, the colour table (blue, green, red, 0) and the pixel rows as given.
struct Bmp {
    // The defaults together with the 16 row bytes of TwentyFour form a 70-byte file: 14 + 40 + 16.
    // A test changes single fields of it to get one particular variant or defect.
    int width = 2, height = 2, bitCount = 24, coloursUsed = 0, headerSize = 40, compression = 0;
    std::vector<Color> table;
    Bytes rows;
    // Overrides the size written in the file header without changing the number of bytes, so the
    // two can be made to disagree.
    std::optional<std::uint32_t> fileSize;
    std::string magic = "BM";
    // Builds the information header, table and rows first, because the file header in front needs
    // their total length.
    Bytes bytes() const
    {
        Fixture info;
        // Three ints, two 16-bit words and six ints make 40 bytes, whatever headerSize declares.
        info.i({headerSize, width, height}).w(1).w(bitCount).i({compression, 0, 2835, 2835, coloursUsed, 0});
        // Pads for a declared size above 40. A smaller one, such as 12, changes the declaration
        // and the pixel offset but removes no bytes.
        while (info.b.size() < static_cast<std::size_t>(headerSize))
            info.u8({0});
        for (Color c : table)
            info.u8({int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF), 0});
        info.append(rows);
        const auto size = fileSize.value_or(static_cast<std::uint32_t>(14 + info.b.size()));
        Fixture f;
        // The pixel offset is 54 without a table and 1078 with 256 entries of 4 bytes.
        f.u8({magic[0], magic[1]}).bits(size).i({0}).bits(static_cast<std::uint32_t>(14 + headerSize + 4 * table.size()));
        f.append(info.b);
        return f.b;
    }
};

// 2 x 2, 24 bits, bottom row first: blue, green / red, white.
Bmp TwentyFour()
{
    Bmp b;
    // A row has 6 colour bytes and 2 padding bytes, which brings it to a multiple of 4.
    b.rows = {0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
    return b;
}

// Writes the part of the record that follows the common header. The embedded file comes last, so a
// test can swap in a damaged image without shifting the other fields.
struct BitmapRecord {
    Bytes image = TwentyFour().bytes();
    Fixture write() const
    {
        Fixture f;
        // The four condition codes 3 to 6 differ from one another, so exchanging two of them would
        // show up in the checks.
        f.i({10, 20, 110, 70}).s("valve.bmp").i({2, 1, 1, 3, 4, 5, 6, 250, 3});
        // These numbers have exact binary forms, which lets the test compare them with plain
        // equality.
        f.d(2.5).d(-7.25).d(100.0).d(-100.0).i({1, 2, 3, 4}).i({1});
        f.s("open.bmp").s("closed.bmp").s("fourth.bmp").s("third.bmp");
        f.append(image);
        return f;
    }
};

// Checks the fields by loading hand-built bytes, then stores the object again. The two halves
// complement each other: a field order wrong in the same way for reading and writing would survive
// a mere round trip, but not the hand-built bytes.
TEST(BitmapRecord, FieldsInTheirOrderAndTheEmbeddedFile)
{
    const BitmapRecord r;
    const Bytes bytes = test::framed("CMyBitmap", Header{}, r.write());
    const auto o = test::loadObject<CMyBitmap>(bytes);
    ASSERT_TRUE(o);
    Header{}.expect(*o);
    EXPECT_EQ(o->shapeRect, (CRect{10, 20, 110, 70}));
    EXPECT_EQ(o->fileName, "valve.bmp");
    EXPECT_EQ(o->linkKind, 2);
    EXPECT_EQ(o->hideFlag, 1);
    EXPECT_EQ(o->moveFlag, 1);
    EXPECT_EQ(o->analogHideCondition, 3);
    EXPECT_EQ(o->digitalHideCondition, 4);
    EXPECT_EQ(o->analogBlinkCondition, 5);
    EXPECT_EQ(o->digitalBlinkCondition, 6);
    EXPECT_EQ(o->moveDistance, 250);
    EXPECT_EQ(o->moveDirection, 3);
    EXPECT_EQ(o->analogHideThreshold, 2.5);
    EXPECT_EQ(o->analogBlinkThreshold, -7.25);
    EXPECT_EQ(o->moveMaximum, 100.0);
    EXPECT_EQ(o->moveMinimum, -100.0);
    EXPECT_EQ(o->baseRect, (CRect{1, 2, 3, 4}));
    EXPECT_EQ(o->stateSwitchFlag, 1);
    // The third name is stored after the fourth.
    EXPECT_EQ(o->stateBitmaps, (std::array<std::string, 4>{"open.bmp", "closed.bmp", "third.bmp", "fourth.bmp"}));
    // The object holds the complete file, headers included, not just the pixels.
    EXPECT_EQ(o->image, r.image);
    EXPECT_EQ(test::storeObject(*o), bytes);
}

// Covers the default constructor and the one that takes a rectangle and a file name; the latter
// puts the rectangle into baseRect and position alike.
TEST(BitmapRecord, ConstructorsDefaults)
{
    const CMyBitmap loaded;
    // The default name is one blank, not an empty string.
    EXPECT_EQ(loaded.fileName, " ");
    EXPECT_EQ(loaded.linkKind, -1);
    EXPECT_EQ(loaded.analogHideThreshold, 1.0);
    EXPECT_EQ(loaded.moveMaximum, 1.0);
    EXPECT_EQ(loaded.moveDistance, 100);
    const CMyBitmap made({5, 6, 45, 36}, "a.bmp");
    EXPECT_EQ(made.baseRect, (CRect{5, 6, 45, 36}));
    EXPECT_EQ(made.position, (CRect{5, 6, 45, 36}));
    EXPECT_EQ(made.station, 1);
    EXPECT_EQ(made.pointNumber, 0);
    EXPECT_EQ(made.pointKind, 0);
    EXPECT_EQ(made.pointName, "AI_001");
}

// Gives a test its own temporary root with a GraphLib folder inside, which is where the library
// functions look for bitmaps.
class LibraryFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("bitmap_record_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder / "GraphLib");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Relies on SetUp having created GraphLib.
    void put(const std::string& name, const Bytes& b) { writeFileAtomic(folder / "GraphLib" / name, b); }
    std::filesystem::path folder;
};

TEST_F(LibraryFolder, TheLibraryFileIsEmbeddedByteExactAndKeptWhenTheLibraryLosesIt)
{
    Bytes file = TwentyFour().bytes();
    put("pump.bmp", file);
    CMyBitmap o({0, 0, 20, 20}, "pump.bmp");
    // From here on the object holds the bytes itself, which the rest of the test depends on.
    ASSERT_EQ(o.TakeLibraryFile(folder), LibraryBitmap::Result::Ok);
    const Bytes stored = test::storeObject(o);
    // Guards the iterator arithmetic below, which steps back from the end by the file's length.
    ASSERT_GE(stored.size(), file.size());
    // The image is the last part of the record, so the file must equal its tail.
    EXPECT_TRUE(std::equal(file.begin(), file.end(), stored.end() - static_cast<std::ptrdiff_t>(file.size())));

    std::filesystem::remove(folder / "GraphLib" / "pump.bmp");
    // Storing gives the same bytes with the library file gone, so it works from the held image.
    EXPECT_EQ(test::storeObject(o), stored);
    // A file that exists but is no bitmap is reported, and the image taken earlier stays in place.
    put("pump.bmp", {'n', 'o', 't'});
    EXPECT_EQ(o.TakeLibraryFile(folder), LibraryBitmap::Result::NotABitmap);
    EXPECT_EQ(test::storeObject(o), stored);
    const auto back = test::loadObject<CMyBitmap>(stored);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->image, file);
}

TEST_F(LibraryFolder, BytesAfterTheFileSizeStayOutOfThePicture)
{
    Bytes file = TwentyFour().bytes();
    const std::size_t size = file.size();
    // The header still says 70 while the file now has 73 bytes; the reader must go by the header.
    file.insert(file.end(), {1, 2, 3});
    put("a.bmp", file);
    const LibraryBitmap read = ReadLibraryBitmap(folder, "a.bmp");
    ASSERT_EQ(read.result, LibraryBitmap::Result::Ok);
    EXPECT_EQ(read.bytes.size(), size);
}

TEST_F(LibraryFolder, OnlyBareNamesInsideTheLibrary)
{
    put("ok.bmp", TwentyFour().bytes());
    std::filesystem::create_directories(folder / "GraphLib" / "sub");
    // This file and the next one really exist, so refusing "sub/in.bmp" and "../outside.bmp" must
    // come from the form of the name and not from a missing file.
    writeFileAtomic(folder / "GraphLib" / "sub" / "in.bmp", TwentyFour().bytes());
    writeFileAtomic(folder / "outside.bmp", TwentyFour().bytes());
    EXPECT_EQ(LibraryBitmapFile(folder, "ok.bmp"), folder / "GraphLib" / "ok.bmp");
    // The names cover the empty name, dot names, both kinds of separator, a drive prefix and an
    // absolute path.
    for (const char* name : {"", ".", "..", "../outside.bmp", "..\\outside.bmp", "sub\\in.bmp", "sub/in.bmp",
                             "C:outside.bmp", "/etc/passwd"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(LibraryBitmapFile(folder, name));
        const LibraryBitmap read = ReadLibraryBitmap(folder, name);
        // A refused name gives the same result and message as a file that is not there.
        EXPECT_EQ(read.result, LibraryBitmap::Result::Missing);
        EXPECT_STREQ(read.message(), "位图文件不存在");
    }
    EXPECT_STREQ(ReadLibraryBitmap(folder, "none.bmp").message(), "位图文件不存在");
    // Fifteen bytes are enough for a 14-byte file header, but they do not begin with "BM".
    put("text.bmp", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!'});
    EXPECT_STREQ(ReadLibraryBitmap(folder, "text.bmp").message(), "该文件不是一个位图文件");
}

// No image was taken, yet the record needs a bitmap at its end; the stored placeholder decodes to
// a white pixel after loading.
TEST(BitmapRecord, AnObjectWithoutImageStoresALoadablePlaceholder)
{
    CMyBitmap o({0, 0, 10, 10}, "gone.bmp");
    const auto back = test::loadObject<CMyBitmap>(test::storeObject(o));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->image, PlaceholderBitmapFile());
    const BmpPicture& p = back->Picture();
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.image.width, 1);
    EXPECT_EQ(p.image.at(0, 0), 0xFFFFFFu);
}

// Feeds bad images through the record loader, which has to find the end of the image from the size
// in its file header.
TEST(BitmapRecord, RefusedImageSizes)
{
    struct Case {
        const char* what;
        Bytes image;
        ArchiveError::Kind kind;
    };
    Bytes beyond = TwentyFour().bytes();
    // Byte 2 is the low byte of the little-endian file size, so 70 becomes 71 without a carry.
    beyond[2] = static_cast<std::uint8_t>(beyond[2] + 1); // one byte more than the record holds
    Bmp small = TwentyFour();
    // One less than the 54 bytes that the file header and a 40-byte information header take.
    small.fileSize = 53;
    Bmp huge = TwentyFour();
    // One byte above the limit. The size also exceeds the record, so BadValue instead of BadCount
    // shows that the limit is checked first.
    huge.fileSize = (64u << 20) + 1;
    const Bytes whole = TwentyFour().bytes();
    // Ten bytes still contain the size field but end inside the 14-byte file header.
    const Bytes truncated(whole.begin(), whole.begin() + 10);
    const std::vector<Case> cases{
        {"file size below 54", small.bytes(), ArchiveError::Kind::BadValue},
        {"file size above 64 MiB", huge.bytes(), ArchiveError::Kind::BadValue},
        {"file size beyond the record", beyond, ArchiveError::Kind::BadCount},
        {"header cut short", truncated, ArchiveError::Kind::Truncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BitmapRecord r;
        r.image = c.image;
        const auto error = test::loadError(test::framed("CMyBitmap", Header{}, r.write()));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), c.kind);
    }
}

TEST(BitmapDecoding, EachBitCountWithItsColourTable)
{
    // 24 bits: bottom-up rows, blue-green-red bytes, rows padded to 4 bytes.
    BmpPicture p = DecodeBmp(TwentyFour().bytes());
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.colourCount, 0u);
    // Decoded pixels run from the top row down, so the file's second row, red and white, comes
    // first.
    EXPECT_EQ(p.image.pixels, (std::vector<Color>{0x0000FF, 0xFFFFFF, 0xFF0000, 0x00FF00}));

    // 8 bits with colours-used 0: a 256-entry table; index 255 is the last entry.
    Bmp eight;
    eight.bitCount = 8;
    eight.table.assign(256, 0);
    eight.table[1] = 0x123456;
    eight.table[255] = 0xABCDEF;
    // Two index bytes and two padding bytes a row. The second row, 255 and 1, is the top one and
    // yields 0xABCDEF, 0x123456.
    eight.rows = {1, 255, 0, 0, 255, 1, 0, 0};
    p = DecodeBmp(eight.bytes());
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.colourCount, 256u);
    EXPECT_EQ(p.image.pixels, (std::vector<Color>{0xABCDEF, 0x123456, 0x123456, 0xABCDEF}));

    // 4 bits, 3 colours used, 3 wide: high nibble first; index 5 lies beyond the table (black).
    Bmp four;
    four.bitCount = 4;
    four.width = 3;
    four.height = 1;
    four.coloursUsed = 3;
    four.table = {0x000001, 0x000002, 0x000003};
    // 0x21 gives indices 2 and 1, and the high nibble of 0x50 gives 5; its low nibble lies past
    // the third pixel and is unused.
    four.rows = {0x21, 0x50, 0, 0};
    p = DecodeBmp(four.bytes());
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.colourCount, 3u);
    EXPECT_EQ(p.image.pixels, (std::vector<Color>{0x000003, 0x000002, 0}));

    // 1 bit, top-down (negative height): the highest bit is the leftmost pixel.
    Bmp one;
    one.bitCount = 1;
    one.width = 9;
    one.height = -2;
    one.table = {0x000000, 0xFFFFFF};
    // Nine pixels need two bytes, padded to four. 0x80, 0x80 sets pixels 0 and 8; 0x7F, 0x00 sets
    // pixels 1 to 7.
    one.rows = {0x80, 0x80, 0, 0, 0x7F, 0x00, 0, 0};
    p = DecodeBmp(one.bytes());
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.colourCount, 2u);
    // The decoded height is positive although the file holds -2. It is asserted because the
    // following checks index into row 1.
    ASSERT_EQ(p.image.height, 2);
    EXPECT_EQ(p.image.at(0, 0), 0xFFFFFFu);
    EXPECT_EQ(p.image.at(1, 0), 0u);
    EXPECT_EQ(p.image.at(8, 0), 0xFFFFFFu);
    EXPECT_EQ(p.image.at(0, 1), 0u);
    EXPECT_EQ(p.image.at(1, 1), 0xFFFFFFu);
}

TEST(BitmapEncoding, TwentyFourBitRowsBottomUpPaddedToFourBytes)
{
    // Two pixels a row, two rows: red, green above blue, white.
    const RgbImage image{2, 2, {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(255, 255, 255)}};
    const Bytes expected = {
        'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,          // file header: 54 + 2 rows of 8
        40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,        // information header
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        255, 0, 0, 255, 255, 255, 0, 0,                          // bottom row: blue, white, padding
        0, 0, 255, 0, 255, 0, 0, 0,                              // top row: red, green, padding
    };
    const Bytes bytes = EncodeBmp(image);
    EXPECT_EQ(bytes, expected);
    const BmpPicture back = DecodeBmp(bytes);
    ASSERT_TRUE(back.ok());
    // Decoding the encoder's output must return the original pixels, which ties the row order and
    // byte order of both functions together.
    EXPECT_EQ(back.image.pixels, image.pixels);
}

// Each case starts from a readable bitmap or a small variation of it, so the refusal can be traced
// to the altered field.
TEST(BitmapDecoding, Refusals)
{
    struct Case {
        const char* what;
        Bytes file;
        BmpRefusal refusal;
    };
    Bmp core = TwentyFour();
    // Changes the declared header size alone; the magic and the file size remain consistent.
    core.headerSize = 12;
    Bmp notBm = TwentyFour();
    notBm.magic = "MB";
    Bmp small = TwentyFour();
    small.fileSize = 53;
    Bmp beyond = TwentyFour();
    // Declares 71 bytes for a file of 70.
    beyond.fileSize = static_cast<std::uint32_t>(TwentyFour().bytes().size() + 1);
    Bmp rowsShort = TwentyFour();
    // Leaves 12 of the 16 row bytes. The file size is computed from what remains, so the header
    // agrees with the file and the missing rows are the defect.
    rowsShort.rows.resize(12);
    Bmp tableBeyond = TwentyFour();
    tableBeyond.bitCount = 8;
    tableBeyond.rows.assign(8, 0); // no table: 256 entries would be needed
    Bmp hugeTable = tableBeyond;
    // Stored as 0xFFFFFFFF, which read as an unsigned count asks for a table far larger than the
    // file.
    hugeTable.coloursUsed = -1;
    Bmp compressed = TwentyFour();
    compressed.compression = 1;
    Bmp sixteen = TwentyFour();
    sixteen.bitCount = 16;
    Bmp wide = TwentyFour();
    // At 3 bytes a pixel the row length no longer fits 32 bits, so the width has to be refused
    // before it is used for sizes.
    wide.width = 0x7FFFFFFF;
    Bmp noHeight = TwentyFour();
    noHeight.height = 0;
    const std::vector<Case> cases{
        {"core header", core.bytes(), BmpRefusal::CoreHeader},
        {"not BM", notBm.bytes(), BmpRefusal::NotABitmap},
        {"fewer than 14 bytes", Bytes{'B', 'M', 1}, BmpRefusal::NotABitmap},
        {"file size below 54", small.bytes(), BmpRefusal::Damaged},
        {"file size beyond the bytes", beyond.bytes(), BmpRefusal::Damaged},
        {"pixel rows cut short", rowsShort.bytes(), BmpRefusal::Damaged},
        {"colour table beyond the block", tableBeyond.bytes(), BmpRefusal::Damaged},
        {"colours-used beyond any block", hugeTable.bytes(), BmpRefusal::Damaged},
        {"run-length compressed", compressed.bytes(), BmpRefusal::Unsupported},
        {"16 bits", sixteen.bytes(), BmpRefusal::Unsupported},
        {"width beyond the pixel limit", wide.bytes(), BmpRefusal::Damaged},
        {"height 0", noHeight.bytes(), BmpRefusal::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BmpPicture p = DecodeBmp(c.file);
        EXPECT_EQ(p.refusal, c.refusal);
        // A refused file must not leave partly decoded pixels behind.
        EXPECT_TRUE(p.image.pixels.empty());
    }
}

// Draws into a recording context and compares the recorded calls, then checks the copy and an
// image that cannot be decoded.
TEST(BitmapObject, DrawsTheHeldImageStretchedAndCopiesItsOwn)
{
    CMyBitmap o({10, 20, 110, 70}, "a.bmp");
    o.TakeImage(TwentyFour().bytes());
    o.selected = 1;
    o.linkKind = 1;
    // The link and state names are set here, yet the drawing below still shows the held 2 by 2
    // image.
    o.stateBitmaps = {"1.bmp", "0.bmp", "", ""};
    o.blink = 1;
    RecordingContext dc;
    o.Draw(dc);
    ASSERT_FALSE(dc.calls.empty());
    // The whole object rectangle is the target, and 2x2 is the size of the source image.
    EXPECT_EQ(dc.calls[0].text, "image 10,20 110,70 2x2");
    // The first handle is a square of 5 units that touches the top left corner (10, 20) from
    // outside.
    EXPECT_TRUE(dc.has("invert 5,15 10,20"));

    CMyBitmap copy;
    copy.CopyFrom(o);
    EXPECT_EQ(copy.shapeRect, o.shapeRect);
    EXPECT_EQ(copy.position, o.position);
    EXPECT_EQ(copy.pointName, "AI_001");
    EXPECT_EQ(copy.station, 1);
    EXPECT_EQ(copy.blink, 1);
    EXPECT_EQ(copy.stateBitmaps, o.stateBitmaps);
    EXPECT_EQ(copy.image, o.image);
    // Equal contents at different addresses: the copy owns its bytes, so changing one object's
    // image cannot alter the other's.
    EXPECT_NE(copy.image.data(), o.image.data());
    copy.OffsetForPaste();
    // For this object the paste offset leaves the position where it was.
    EXPECT_EQ(copy.position, o.position);

    CMyBitmap broken({0, 0, 5, 5}, "b.bmp");
    Bmp core = TwentyFour();
    core.headerSize = 12;
    // Taking the image does not fail here; its core header makes it undecodable, and drawing then
    // records no call.
    broken.TakeImage(core.bytes());
    RecordingContext none;
    broken.Draw(none);
    EXPECT_TRUE(none.calls.empty());
}

} // namespace
} // namespace dcs::graphics
