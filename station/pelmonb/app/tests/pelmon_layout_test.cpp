// The start-up layout file and the placement of the first picture windows.
#include "station/pelmonb/app/pelmon_layout.h"
#include "station/core/file_names.h"

#include "platform/text/text.h"

#include <gtest/gtest.h>

#include <string>

namespace dcs::station::pelmonb {
namespace {

std::vector<int> values(const PelmonLayout& l)
{
    return {l.pictureWidth, l.pictureHeight, l.menuPictureWidth, l.menuPictureHeight, l.pictureLimit, l.menuLeft, l.menuTop};
}

LayoutFile parse(const std::string& utf8)
{
    const std::string gbk = utf8ToGbk(utf8);
    return ParseLayoutFile(ByteView(reinterpret_cast<const std::uint8_t*>(gbk.data()), gbk.size()));
}

TEST(LayoutFile, ReadsValuesAndPicturesAfterTheMarker)
{
    const LayoutFile f = parse("RANGE1=0,0,1024,768\r\n"
                               "RANGE2=0,0,1280,124\r\n"
                               "early.grap\r\n" // before the marker: not a picture line
                               "Total=6\r\n"
                               "辅助菜单坐标=0,900\r\n"
                               "p1.grap\r\n"
                               "notes.txt\r\n"
                               "p2.grap\r\n"
                               "辅助菜单.grap\r\n"
                               "END\r\n"
                               "late.grap\r\n");
    EXPECT_EQ(values(f.layout), (std::vector<int>{1024, 768, 1280, 124, 6, 0, 900}));
    EXPECT_EQ(f.pictures, (std::vector<std::string>{"p1.grap", "p2.grap", "辅助菜单.grap"}));
}

TEST(LayoutFile, LineEndsAndOddLines)
{
    // Only the line end goes: the last line keeps its last character.
    EXPECT_EQ(parse("Total=5\nx.grap").pictures, std::vector<std::string>{"x.grap"});
    EXPECT_EQ(parse("Total=5\r\nx.grap\r\n").pictures, std::vector<std::string>{"x.grap"});
    // A key line without "=" takes the whole line as its value.
    EXPECT_EQ(parse("Total 7\nx.grap\n").layout.pictureLimit, 0);
    // Pictures only after a marker line.
    EXPECT_TRUE(parse("a.grap\nb.grap\n").pictures.empty());
    EXPECT_EQ(values(parse("").layout), std::vector<int>(7, 0));
    // Numbers beyond any screen count as +-100000: the sizes and messages made from them stay in range.
    const PelmonLayout huge =
        parse("RANGE1=0,0,2147483647,-2147483648\nTotal=-2000000000\n辅助菜单坐标=-5000000,7000000\n").layout;
    EXPECT_EQ(values(huge), (std::vector<int>{100000, -100000, 0, 0, -100000, -100000, 100000}));
}

TEST(LayoutFile, AValueThatIsNoNumberIsSaidAndTheValueKept)
{
    const LayoutFile f = parse("RANGE1=0,0,1O24,768 \r\n"
                               "RANGE2=0,0,128O,nan\r\n"
                               "Total=1O\r\n"
                               "Total=7a\r\n"
                               "Total=4 pictures\r\n"
                               "辅助菜单坐标=2147483648,900\r\n"
                               "辅助菜单坐标=inf,-2147483649\r\n");
    EXPECT_EQ(values(f.layout), (std::vector<int>{0, 768, 0, 0, 4, 0, 900}));
    EXPECT_EQ(f.notes, (std::vector<std::string>{
                           "InitShow.txt line 1: the picture width \"1O24\" is not a whole number; it stays 0",
                           "InitShow.txt line 2: the menu-picture width \"128O\" is not a whole number; it stays 0",
                           "InitShow.txt line 2: the menu-picture height \"nan\" is not a whole number; it is 0",
                           "InitShow.txt line 3: the picture limit \"1O\" is not a whole number; it stays 0",
                           "InitShow.txt line 4: the picture limit \"7a\" is not a whole number; it stays 0",
                           "InitShow.txt line 6: the menu left \"2147483648\" is not a whole number in "
                           "-2147483648..2147483647; it stays 0",
                           "InitShow.txt line 7: the menu left \"inf\" is not a whole number; it is 0",
                           "InitShow.txt line 7: the menu top \"-2147483649\" is not a whole number in "
                           "-2147483648..2147483647; it stays 900",
                       }))
        << "nan and inf have no digits: 0, as the usual conversion reads them";
}

// A value without digits is 0, as the usual conversion reads it, and said by line and value: a
// full-width digit as a Chinese input method types it, an empty value, a missing field, a key line
// without "=".
TEST(LayoutFile, AValueWithoutDigitsIsSaidAndZero)
{
    const LayoutFile f = parse("RANGE1=0,0,１０２４,768\r\n"
                               "Total=５\r\n"
                               "RANGE2=0,0\r\n"
                               "辅助菜单坐标=,900\r\n"
                               "Total 6\r\n");
    EXPECT_EQ(values(f.layout), (std::vector<int>{0, 768, 0, 0, 0, 0, 900}));
    EXPECT_EQ(f.notes, (std::vector<std::string>{
                           "InitShow.txt line 1: the picture width \"１０２４\" is not a whole number (its digits are "
                           "full-width); it is 0",
                           "InitShow.txt line 2: the picture limit \"５\" is not a whole number (its digits are "
                           "full-width); it is 0",
                           "InitShow.txt line 3: the menu-picture width has no value; it is 0",
                           "InitShow.txt line 3: the menu-picture height has no value; it is 0",
                           "InitShow.txt line 4: the menu left has no value; it is 0",
                           "InitShow.txt line 5: the picture limit \"Total 6\" is not a whole number; it is 0",
                       }));
}

// A layout saved as UTF-16 is refused whole: nothing is taken from it. One saved as UTF-8 with
// its mark is read as such.
TEST(LayoutFile, AUtf16FileIsRefusedAndMarkedUtf8Read)
{
    const std::string text = "RANGE1=0,0,1024,768\r\nTotal=6\r\n辅助菜单坐标=0,900\r\np1.grap\r\n";
    std::string wide = "\xFF\xFE";
    for (const char c : std::string("RANGE1=0,0,1024,768\r\nTotal=6\r\np1.grap\r\n"))
        wide += std::string{c, '\0'};
    const LayoutFile refused = ParseLayoutFile(ByteView(reinterpret_cast<const std::uint8_t*>(wide.data()), wide.size()));
    EXPECT_EQ(values(refused.layout), std::vector<int>(7, 0));
    EXPECT_TRUE(refused.pictures.empty());
    EXPECT_EQ(refused.notes, std::vector<std::string>{"InitShow.txt is UTF-16LE text, not GBK or UTF-8; nothing is "
                                                      "taken from it, and no picture opens"});

    const std::string marked = "\xEF\xBB\xBF" + text;
    const LayoutFile read = ParseLayoutFile(ByteView(reinterpret_cast<const std::uint8_t*>(marked.data()), marked.size()));
    EXPECT_EQ(values(read.layout), (std::vector<int>{1024, 768, 0, 0, 6, 0, 900}));
    EXPECT_EQ(read.pictures, std::vector<std::string>{"p1.grap"});
    EXPECT_TRUE(read.notes.empty());
}

TEST(LayoutFile, KeepsTheFirstEightPictureLines)
{
    std::string text = "Total=9\n";
    for (int i = 0; i < 10; ++i)
        text += "p" + std::to_string(i) + ".grap\n";
    const LayoutFile f = parse(text);
    ASSERT_EQ(f.pictures.size(), 8u);
    EXPECT_EQ(f.pictures.front(), "p0.grap");
    EXPECT_EQ(f.pictures.back(), "p7.grap");
}

TEST(LayoutFile, ListFields)
{
    const struct {
        const char* text;
        int n;
        std::optional<int> value;
    } cases[] = {
        {"0,0,1024,768", 2, 1024}, {"0,0,1024,768", 3, 768}, {"0,900", 1, 900}, {"1,2", 5, 0},
        {" -7,x", 0, -7},          {"", 0, 0},               {"x,1", 0, 0},     {"1024 x 768", 0, 1024},
        {"12abc,3", 0, std::nullopt}, {"1OO", 0, std::nullopt}, {"10O", 0, std::nullopt},
        {"0,7a", 1, std::nullopt},    {"2147483648", 0, std::nullopt}, {"-2147483649", 0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetListField(c.text, c.n), c.value) << c.text << " field " << c.n;
}

TEST(LayoutFile, PlainPictureNames)
{
    for (const char* good : {"p1.grap", "辅助菜单.grap", "a..b.wnd"})
        EXPECT_TRUE(IsPlainFileName(good)) << good;
    for (const char* bad : {"", ".", "..", "../x.grap", "sub/x.grap", "sub\\x.grap", "c:x.grap"})
        EXPECT_FALSE(IsPlainFileName(bad)) << bad;
    EXPECT_TRUE(IsMenuPicture("辅助菜单1.grap"));
    EXPECT_FALSE(IsMenuPicture("辅助菜单.wnd"));
    EXPECT_FALSE(IsMenuPicture("main.grap"));
}

TEST(LayoutFile, WindowRectangles)
{
    PelmonLayout layout;
    layout.menuTop = 900;
    layout.menuLeft = 100;
    // Three pictures and the menu: quarters of the picture area; the menu below it.
    EXPECT_EQ(LayoutRects({"a.grap", "b.grap", "辅助菜单.grap", "c.grap"}, layout, 1280, 1024),
              (std::vector<LayoutRect>{{0, 0, 640, 450}, {640, 0, 640, 450}, {100, 900, 1180, 124}, {0, 450, 640, 450}}));
    // Two: the full width each, the second from half the screen on.
    EXPECT_EQ(LayoutRects({"a.grap", "b.grap"}, layout, 1280, 1024),
              (std::vector<LayoutRect>{{0, 0, 1280, 900}, {640, 0, 1280, 900}}));
    // Six names: five placed, the fifth on the fourth's place.
    const auto six = LayoutRects({"1.grap", "2.grap", "3.grap", "4.grap", "5.grap", "6.grap"}, layout, 1280, 1024);
    ASSERT_EQ(six.size(), 5u);
    EXPECT_EQ(six[4], (LayoutRect{640, 450, 640, 450}));
    EXPECT_EQ(six[3], six[4]);
}

TEST(LayoutFile, LimitMessages)
{
    EXPECT_EQ(OpenLimitMessage(6), "最多打开6个画面");
    EXPECT_EQ(OpenLimitMessage(0), "最多打开0个画面");
}

} // namespace
} // namespace dcs::station::pelmonb
