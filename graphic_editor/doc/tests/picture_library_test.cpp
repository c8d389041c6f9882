// The picture library: a ".dra" file of a group of two halves against hand-built bytes (stored
// byte-exact, the editor's older form read), the entries listed with dots in their names, the
// preview rectangles of wide, tall, square and empty groups, and what storing needs.
#include "graphic_editor/doc/picture_library.h"
#include "graphics/model/graphic_classes.h"
#include "graphics/model/hollow_rect.h"
#include "graphics/model/solid_rect.h"
#include "graphics/model/state_table.h"
#include "graphics/model/tests/download_fixture.h"
#include "platform/file/file.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace dcs::graphics {
namespace {

using test::Fixture;

// A group on (100, 50)-(200, 90) holding outline rectangles on its left and right halves, in the
// stations' form (marker and state table) or the editor's.
Bytes twoHalves(bool stationForm)
{
    Fixture f;
    test::Header h;
    h.reserved1 = h.selected = h.reserved2 = 0;
    h.index = 0;
    h.typeCode = 24;
    h.caption2 = h.caption = "\xd7\xe9"; // 组
    h.position = {100, 50, 200, 90};
    h.write(f);
    f.i({100, 50, 200, 90});
    if (stationForm)
        f.i({kNewestStateTableMarker});
    f.i({2}).f(0.5f).f(1.0f).f(0.0f).f(0.0f).f(1.0f).f(1.0f).f(0.5f).f(0.0f);
    f.i({0, 0, 0, 0}).d(1.0).i({0, 0}).d(1.0);
    if (stationForm)
        test::writeStateTable(f, StateTable{}, true);
    f.count(2).cls("CHollowRect");
    test::hollowRect(f, 0, {100, 50, 150, 90});
    f.classRef(1);
    test::hollowRect(f, 1, {150, 50, 200, 90});
    return f.b;
}

TEST(PictureLibrary, AGroupOfTwoHalvesStoresByteExact)
{
    for (const bool stationForm : {true, false}) {
        const auto group = LoadLibraryGroup(twoHalves(stationForm), graphicClassRegistry(), "halves.dra");
        ASSERT_EQ(group->members.size(), 2u);
        EXPECT_EQ(group->memberRects[0], (MemberRect{0.0f, 0.0f, 0.5f, 1.0f}));
        EXPECT_EQ(group->memberRects[1], (MemberRect{0.5f, 0.0f, 1.0f, 1.0f}));
        EXPECT_EQ(group->groupRect, (CRect{100, 50, 200, 90}));
        EXPECT_EQ(group->members[1]->position, (CRect{150, 50, 200, 90}));
        // Written back in the form it was read.
        EXPECT_EQ(StoreLibraryBytes(*group), twoHalves(stationForm)) << stationForm;
    }
    Bytes more = twoHalves(true);
    more.push_back(0);
    EXPECT_THROW(LoadLibraryGroup(more, graphicClassRegistry(), "more.dra"), ArchiveError);
    Bytes cut = twoHalves(true);
    cut.resize(cut.size() - 3);
    EXPECT_THROW(LoadLibraryGroup(cut, graphicClassRegistry(), "cut.dra"), ArchiveError);
}

TEST(PictureLibrary, EntriesLoseOnlyTheFinalExtension)
{
    const auto folder = std::filesystem::path(::testing::TempDir()) / ("library_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const char* name : {"a.b.dra", "pump.dra", "Valve.DRA", "notes.txt"})
        writeFileAtomic(folder / name, std::string_view("x"));
    EXPECT_EQ(LibraryEntries(folder), (std::vector<std::string>{"Valve", "a.b", "pump"}));
    EXPECT_EQ(LibraryEntryPath(folder, "a.b"), folder / "a.b.dra");
    std::filesystem::remove_all(folder);
    EXPECT_EQ(LibraryEntries(folder), std::nullopt);
}

TEST(PictureLibrary, PreviewRectangles)
{
    struct Case {
        CRect group, preview;
    };
    const Case cases[] = {
        {{0, 0, 200, 50}, {150, 68, 250, 92}},   // wide: h = 25 / 2
        {{0, 0, 50, 200}, {188, 30, 212, 130}},  // tall
        {{10, 10, 90, 90}, {150, 30, 250, 130}}, // square: the second rule
        {{0, 0, 0, 100}, {200, 30, 200, 130}},   // no width
        {{5, 5, 5, 5}, {200, 80, 200, 80}},      // no extent at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(LibraryPreviewRect(c.group), c.preview) << c.group.right << "x" << c.group.bottom;

    auto group = LoadLibraryGroup(twoHalves(true), graphicClassRegistry(), "halves.dra");
    FitGroupToPreview(*group);
    EXPECT_EQ(group->position, (CRect{150, 60, 250, 100}));
    EXPECT_EQ(group->members[0]->position, (CRect{150, 60, 200, 100}));
}

TEST(PictureLibrary, StoringNeedsOneGroup)
{
    auto rect = std::make_shared<CSolidRect>(CRect{0, 0, 10, 10}, 0, 0, 1);
    rect->typeCode = 2;
    auto group = LoadLibraryGroup(twoHalves(true), graphicClassRegistry(), "halves.dra");
    EXPECT_EQ(CheckLibraryStore({}).message, std::string(kNotAGroup));
    EXPECT_EQ(CheckLibraryStore({rect}).message, std::string(kNotAGroup));
    EXPECT_EQ(CheckLibraryStore({rect, group}).message, std::string(kGroupBeforeStoring));
    EXPECT_EQ(CheckLibraryStore({group}).group, group);
}

} // namespace
} // namespace dcs::graphics
