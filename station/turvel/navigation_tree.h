// The navigation map's tree of the picture folder, built from two header fields of every ".grap"
// picture: its level (0 the top picture, n below the level n-1 picture) and its title, the file
// name of its parent. Level-1 pictures hang below the top whatever their title; a deeper picture
// whose title names no picture of the level above does not appear; a level outside 0..10 is
// passed over.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dcs::station {

inline constexpr int kNavigationLevels = 10;

struct NavigationItem {
    std::string name; // file name of the picture
    std::vector<NavigationItem> children;
};

struct NavigationTree {
    enum class Failure { None, FolderMissing, FileUnreadable };
    Failure failure = Failure::None;
    std::string unreadable;    // the file that could not be read
    NavigationItem top;        // its name is empty when the folder holds no level-0 picture
};

// The pictures are taken in file-name order; where several have level 0 the last is the top.
NavigationTree BuildNavigationTree(const std::filesystem::path& folder);

} // namespace dcs::station
