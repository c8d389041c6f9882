// The layer table of a folder's base pictures: the tree of levels built from the level and parent
// name in each picture's header. The picture of level 0 is the top; pictures of levels 1 to 4 hang
// below the picture their parent name names (file names with extension, compared byte for byte);
// deeper levels are counted but not shown, negative levels are ignored, and a picture whose parent
// is not in the tree is not shown.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dcs::graphics {

// The deepest level the tree shows.
inline constexpr int kDeepestShownLevel = 4;

struct LayerNode {
    std::string name;
    std::vector<LayerNode> children;
    friend bool operator==(const LayerNode&, const LayerNode&) = default;
};

struct LayerTable {
    LayerNode top;                 // name empty when no picture has level 0
    int levelCount = 1;            // highest level found + 1
    std::vector<int> levelSizes;   // pictures per shown level; entry 0 is 1
    std::string message;           // what went wrong, empty when nothing did
};

// The table of the "*.grap" files of `folder`, read in name order. A folder that cannot be read
// gives "路径错误，请设置工作路径!" and a picture that cannot be read "Fail to Open File"; the tree
// then holds the pictures read before it.
LayerTable BuildLayerTable(const std::filesystem::path& folder);

// The candidates for the picture one level above a picture of `level`: the file names (with
// extension, in name order) of the folder's "*.grap" pictures whose level is `level` - 1. Level 0
// (or below) has none. A folder that cannot be read gives "没有设置工作路径，请检察"; a picture
// that cannot be read "Fail to Open File", and the list then holds the names found before it.
struct UpperPictures {
    std::vector<std::string> names;
    std::string message;
};
UpperPictures ListUpperPictures(const std::filesystem::path& folder, int level);

} // namespace dcs::graphics
