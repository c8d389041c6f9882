// The layer table of a fixture folder: levels 0 to 4 in a tree, a picture whose parent is not in
// the tree hidden, a level-10 and a negative level, a damaged picture and a missing folder.
#include "graphic_editor/doc/editing_texts.h"
#include "graphic_editor/doc/layer_table.h"
#include "graphics/model/picture_file.h"
#include "platform/file/file.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace dcs::graphics {
namespace {

namespace fs = std::filesystem;

struct LayerFolder {
    explicit LayerFolder(const std::string& name = "layers")
        : path(fs::path(::testing::TempDir()) / (name + "_" + std::to_string(::getpid())))
    {
        fs::create_directories(path);
    }
    fs::path path;
    ~LayerFolder() { fs::remove_all(path); }
    void picture(const std::string& name, int level, const std::string& parent) const
    {
        PictureHeader h;
        h.properties.level = level;
        h.properties.parentName = parent;
        writeFileAtomic(path / name, StorePicture(h, {}));
    }
};

TEST(LayerTable, TheTreeOfAFixtureFolder)
{
    LayerFolder f;
    f.picture("main.grap", 0, " ");
    f.picture("boiler.grap", 1, "main.grap");
    f.picture("turbine.grap", 1, "whatever.grap"); // level 1 hangs below the top anyway
    f.picture("drum.grap", 2, "boiler.grap");
    f.picture("orphan.grap", 2, "boiler"); // no picture of that file name
    f.picture("pump.grap", 3, "drum.grap");
    f.picture("valve.grap", 4, "pump.grap");
    f.picture("deep.grap", 10, "valve.grap");
    f.picture("minus.grap", -3, "main.grap");
    f.picture("window.wnd", 1, "main.grap"); // no base picture
    const LayerTable t = BuildLayerTable(f.path);
    EXPECT_EQ(t.message, "");
    const LayerNode expected{"main.grap",
                             {{"boiler.grap",
                               {{"drum.grap", {{"pump.grap", {{"valve.grap", {}}}}}}}},
                              {"turbine.grap", {}}}};
    EXPECT_EQ(t.top, expected);
    EXPECT_EQ(t.levelCount, 11);
    EXPECT_EQ(t.levelSizes, (std::vector<int>{1, 2, 2, 1, 1}));
}

TEST(LayerTable, FailuresKeepWhatWasRead)
{
    LayerFolder f;
    f.picture("a.grap", 1, " ");
    writeFileAtomic(f.path / "b.grap", Bytes{1, 2});
    f.picture("c.grap", 1, " ");
    const LayerTable t = BuildLayerTable(f.path);
    EXPECT_EQ(t.message, kPictureOpenFailed);
    EXPECT_EQ(t.top.name, ""); // no level-0 picture
    ASSERT_EQ(t.top.children.size(), 1u);
    EXPECT_EQ(t.top.children[0].name, "a.grap");

    const LayerTable missing = BuildLayerTable(f.path / "none");
    EXPECT_EQ(missing.message, kBadWorkingFolder);
    EXPECT_TRUE(missing.top.children.empty());

    // A huge stored level allocates nothing for it.
    LayerFolder g("deep_level");
    g.picture("x.grap", 2147483647, " ");
    EXPECT_EQ(BuildLayerTable(g.path).levelSizes.size(), 5u);
}

} // namespace
} // namespace dcs::graphics
