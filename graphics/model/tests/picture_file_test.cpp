// The picture file against hand-built bytes: a base picture with a line, a text and a group, a
// pop-up window, the extent, the duplicate check and damaged files.
#include "graphics/model/group.h"
#include "graphics/model/hollow_rect.h"
#include "graphics/model/line.h"
#include "graphics/model/picture_file.h"
#include "graphics/model/tests/record_fixture.h"
#include "graphics/model/text_object.h"

#include <gtest/gtest.h>

namespace dcs::graphics {
namespace {

using test::Fixture;
using test::Header;

// The file holds text in GBK, two bytes per character, while the load test compares the loaded
// names with plain literals, so loading has to convert this and storing has to convert it back.
const std::string kGbkMainPicture = "\xd6\xf7\xbb\xad\xc3\xe6"; // 主画面

// Builds the line's own fields without the common object header, so a caller writes objectHeader
// first and appends this straight after it.
Fixture lineRecord(int x1, int y1, int x2, int y2)
{
    Fixture r;
    // The format carries no field names, so the order and width of these calls are the layout. One
    // int too many here would shift the doubles behind it.
    r.i({x1, y1, x2, y2, 2, 0x0000FF, 0x00FF00, 0xFF0000, 0, 0, 0, 0}).d(1.0);
    // Five interleaved groups of int, double and int, not three arrays one after the other.
    for (int k = 0; k < 5; ++k)
        r.i({0}).d(1.0).i({15});
    r.i({0, 0, 0, 0, 0, 0, 0, 15, 15}).d(1.0).i({0, 0});
    return r;
}

Fixture textRecord()
{
    Fixture r;
    // The first four values repeat the rectangle that basePicture puts into the text's header, and
    // 40, 60 follows once more as a point of its own.
    r.i({40, 60, 100, 80, 40, 60}).u8({0, 0}).i({0}).s("Arial").i({20}).u8({0}).i({0});
    r.u8({0, 0x22, 0, 0, 0}).i({400, 0, 0, 0}).s(kGbkMainPicture);
    r.i({0, 0x000000, 0xFFFFFF, 0x000000, 0x0000FF, 0xFF0000, 1});
    return r;
}

// Fills the header shared by the object kinds. Callers vary the index, type code, caption and
// position; the rest is fixed here so that the expected bytes do not depend on defaults.
Header objectHeader(int index, int typeCode, const std::string& caption, CRect position)
{
    Header h;
    h.reserved1 = 0;
    h.selected = 0;
    h.reserved2 = 0;
    h.index = index;
    h.typeCode = typeCode;
    h.caption2 = caption;
    h.caption = caption;
    h.highLimit = 100.0f;
    h.lowLimit = 0.0f;
    h.position = position;
    h.valueBits = 0;
    h.blink = 0;
    h.reserved3 = 0;
    h.station = 0;
    h.pointNumber = 0;
    h.pointKind = 0;
    h.pointName = "";
    h.backColour = 0xC0C0C0;
    return h;
}

// Writes the picture header in file order. The marker is -1 for the base picture and 1 for the
// pop-up window, and the layout is otherwise the same.
void writeHeader(Fixture& f, int marker, std::uint32_t back, int level, const std::string& parent, int width,
                 int height, int backIndex, const std::string& name)
{
    f.i({marker}).bits(back).i({level}).s(parent).i({width, height, backIndex}).s(name);
}

// A base picture: header, then a line, a text and a group holding a second line. Class indices 1
// CLine, 3 CText, 5 CGroup; object indices 2, 4, 6 and 7 for the member. The group's record is in
// the editor's form, or in the stations' form with its marker and an empty state table.
Bytes basePicture(bool stationGroup = false)
{
    Fixture f;
    writeHeader(f, -1, 0xC0C0C0, 3, "top.grap", 500, 300, 7, kGbkMainPicture);
    // Counts the top-level objects only. The second line belongs to the group, which writes its
    // own count further down.
    f.count(3);
    f.cls("CLine");
    objectHeader(0, 1, test::kGbkLine, {10, 20, 210, 20}).write(f);
    f.append(lineRecord(10, 20, 210, 20).b);
    f.cls("CText");
    objectHeader(1, 13, test::kGbkText, {40, 60, 100, 80}).write(f);
    f.append(textRecord().b);
    f.cls("CGroup");
    objectHeader(2, 24, "\xd7\xe9", {300, 100, 500, 300}).write(f); // 组
    f.i({300, 100, 500, 300});
    // The marker and the state table below go together: writing one without the other gives
    // neither of the two group forms.
    if (stationGroup)
        f.i({kNewestStateTableMarker});
    f.i({1}).f(1.0f).f(1.0f).f(0.0f).f(0.0f);
    f.i({0, 0, 0, 0}).d(1.0).i({0, 0}).d(1.0);
    if (stationGroup)
        test::writeStateTable(f, StateTable{}, true);
    // CLine was already named by the first object, so the member refers back to it by index. The 1
    // holds as long as the line stays first in the picture, because classes and objects share one
    // numbering.
    f.count(1).classRef(1);
    objectHeader(3, 1, test::kGbkLine, {300, 100, 500, 300}).write(f);
    f.append(lineRecord(300, 100, 500, 300).b);
    return f.b;
}

// A pop-up window: the same layout with an outline rectangle.
Bytes popupWindow()
{
    Fixture f;
    writeHeader(f, 1, 0xFFFFFF, 8, " ", 120, 90, 15, " ");
    f.count(1).cls("CHollowRect");
    objectHeader(0, 3, "\xbf\xd5\xbe\xd8\xd0\xce", {20, 30, 120, 90}).write(f); // 空矩形
    f.i({20, 30, 120, 90, 1, 0x000000, 0x0000FF, 0xFF0000});
    return f.b;
}

TEST(PictureFile, BasePictureLoadsAndStoresByteExact)
{
    const Bytes bytes = basePicture();
    const Picture p = LoadPicture(bytes, graphicClassRegistry(), "main.grap");
    EXPECT_EQ(p.header.marker, -1);
    EXPECT_EQ(p.header.properties.backColour, 0xC0C0C0u);
    EXPECT_EQ(p.header.properties.level, 3);
    EXPECT_EQ(p.header.properties.parentName, "top.grap");
    EXPECT_EQ(p.header.properties.width, 500);
    EXPECT_EQ(p.header.properties.height, 300);
    EXPECT_EQ(p.header.properties.backColourIndex, 7);
    EXPECT_EQ(p.header.properties.pictureName, "主画面");
    ASSERT_EQ(p.objects.size(), 3u);
    // The cast checks that the class name in the file chose the type of the object, which the
    // stored type code alone would not show.
    const auto* line = dynamic_cast<const CLine*>(p.objects[0].get());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->start, (CPoint{10, 20}));
    EXPECT_EQ(line->caption, "直线");
    const auto* text = dynamic_cast<const CText*>(p.objects[1].get());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "主画面");
    const auto* group = dynamic_cast<const CGroup*>(p.objects[2].get());
    ASSERT_TRUE(group);
    ASSERT_EQ(group->members.size(), 1u);
    EXPECT_NE(dynamic_cast<const CLine*>(group->members[0].get()), nullptr);
    // The picture is written back as the editor wrote it, and one whose group has the stations'
    // form keeps that form.
    EXPECT_EQ(StorePicture(p.header, p.objects), bytes);
    // The two forms differ in the group's marker and table, so equal bytes here mean the loaded
    // group remembers which form it came in.
    const Bytes station = basePicture(true);
    const Picture again = LoadPicture(station, graphicClassRegistry(), "main.grap");
    EXPECT_EQ(StorePicture(again.header, again.objects), station);
}

TEST(PictureFile, PopupWindowHasTheSameLayout)
{
    const Bytes bytes = popupWindow();
    const Picture p = LoadPicture(bytes, graphicClassRegistry(), "pop.wnd");
    EXPECT_EQ(p.header.marker, 1);
    EXPECT_EQ(p.header.properties.parentName, " ");
    ASSERT_EQ(p.objects.size(), 1u);
    EXPECT_EQ(p.objects[0]->position, (CRect{20, 30, 120, 90}));
    EXPECT_EQ(StorePicture(p.header, p.objects), bytes);
    // Reading the header alone must agree with the header of a full load from the same bytes.
    EXPECT_EQ(ReadPictureHeader(bytes, "pop.wnd"), p.header);
}

TEST(PictureFile, EmptyPictureStoresNoExtent)
{
    // Only the marker and the size are set, so the values written below, such as level 8 and the
    // single-space names, also pin the defaults of a new header.
    PictureHeader h;
    h.marker = -1;
    const PictureExtent e = ComputeExtent({});
    EXPECT_EQ(e, (PictureExtent{0, 0}));
    h.properties.width = e.width;
    h.properties.height = e.height;
    Fixture f;
    writeHeader(f, -1, 0xFFFFFF, 8, " ", 0, 0, 15, " ");
    f.count(0);
    EXPECT_EQ(StorePicture(h, {}), f.b);
}

TEST(PictureFile, ExtentIsTheLargestRightAndBottomEdge)
{
    // Right is -10 and bottom is -5, both below zero, so the extent stays at 0, 0 instead of going
    // negative.
    DrawObjectList objects{std::make_shared<CHollowRect>(CRect{-50, -40, -10, -5}, 0, 1)};
    EXPECT_EQ(ComputeExtent(objects), (PictureExtent{0, 0})) << "objects left of and above the origin";
    objects.push_back(std::make_shared<CHollowRect>(CRect{10, 400, 60, 450}, 0, 1));
    // The line runs from right to left, so its largest x is the start's 700. Its bottom is 90, and
    // the height 450 therefore comes from the rectangle.
    objects.push_back(std::make_shared<CLine>(700, 20, 30, 90, 0, 1));
    EXPECT_EQ(ComputeExtent(objects), (PictureExtent{700, 450}));
}

TEST(PictureFile, DuplicateObjectsAnywhereInTheTree)
{
    auto a = std::make_shared<CHollowRect>(CRect{0, 0, 10, 10}, 0, 1);
    auto b = std::make_shared<CHollowRect>(CRect{0, 0, 20, 20}, 0, 1);
    auto group = std::make_shared<CGroup>();
    // The group shares b with the lists below through the same pointer, which is how one object
    // can occur at two depths of the tree.
    group->members = {b};
    struct Case {
        const char* what;
        DrawObjectList list;
        bool duplicate;
    };
    const Case cases[] = {
        {"distinct objects", {a, b}, false},
        {"one object twice", {a, b, a}, true},
        {"a group and other objects", {a, group}, false},
        {"a group member also in the picture", {b, group}, true},
        {"a group twice", {group, a, group}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasDuplicateObject(c.list), c.duplicate) << c.what;
}

TEST(PictureFile, TruncatedOrDamagedFilesAreRefusedWithTheFileName)
{
    const Bytes bytes = basePicture();
    // Tries each proper prefix, from the empty file to one byte short. An exception of another
    // type would escape the handler and fail the test.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        const Bytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        try {
            LoadPicture(part, graphicClassRegistry(), "main.grap");
            // A non-fatal failure, so the loop goes on and reports the other cuts that load as
            // well.
            ADD_FAILURE() << "a file cut at " << cut << " loaded";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.file(), "main.grap");
        }
    }
    Bytes longer = bytes;
    // The picture itself is complete here; a single byte left over after the object list is enough
    // for a refusal.
    longer.push_back(0);
    EXPECT_THROW(LoadPicture(longer, graphicClassRegistry(), "main.grap"), ArchiveError) << "bytes after the list";
    Fixture unknown;
    writeHeader(unknown, 1, 0, 8, " ", 0, 0, 15, " ");
    // The header and the count are valid, so loading gets as far as the class name and the error
    // kind can be told from that of a truncated file.
    unknown.count(1).cls("CNoSuchObject");
    try {
        LoadPicture(unknown.b, graphicClassRegistry(), "x.wnd");
        ADD_FAILURE() << "an unknown class loaded";
    } catch (const ArchiveError& e) {
        EXPECT_EQ(e.kind(), ArchiveError::Kind::UnknownClass);
    }
}

} // namespace
} // namespace dcs::graphics
