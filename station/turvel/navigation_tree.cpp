// The navigation map's tree.
#include "station/turvel/navigation_tree.h"

#include "graphics/model/picture_file.h"
#include "platform/archive/archive.h"
#include "platform/file/file.h"

#include <algorithm>
#include <array>

namespace dcs::station {

namespace {

// One picture waiting to be hung: its own file name, and the file name of its parent as the header
// gives it.
struct Entry {
    std::string name;
    std::string title;
};

// Each call fills one parent with its children from one level and goes one level deeper for each
// child. The level grows with every step, so the recursion ends after level 10 even when a picture
// names itself as parent.
void Hang(NavigationItem& parent, int level, const std::array<std::vector<Entry>, kNavigationLevels + 1>& levels)
{
    if (level > kNavigationLevels)
        return;
    for (const Entry& e : levels[static_cast<std::size_t>(level)]) {
        // With "a.grap" on level 1, a level-2 picture titled "a.grap" hangs below it; one titled
        // "b.grap" is skipped here and waits for a parent of that name.
        if (level > 1 && e.title != parent.name)
            continue;
        NavigationItem item{e.name, {}};
        Hang(item, level + 1, levels);
        parent.children.push_back(std::move(item));
    }
}

} // namespace

NavigationTree BuildNavigationTree(const std::filesystem::path& folder)
{
    NavigationTree tree;
    std::error_code ec;
    // The error code form does not throw: a folder that cannot be examined is reported like a
    // missing one.
    if (!std::filesystem::is_directory(folder, ec)) {
        tree.failure = NavigationTree::Failure::FolderMissing;
        return tree;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".grap" && entry.is_regular_file(ec))
            files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting settles the order of siblings and which
    // level-0 picture wins.
    std::sort(files.begin(), files.end());

    std::array<std::vector<Entry>, kNavigationLevels + 1> levels;
    for (const auto& file : files) {
        graphics::PictureHeader header;
        try {
            header = graphics::ReadPictureHeader(readFile(file), file.filename().string());
        } catch (const std::exception&) {
            // One unreadable picture gives up the whole tree. Nothing has been hung yet, so the
            // result has no children.
            tree.failure = NavigationTree::Failure::FileUnreadable;
            tree.unreadable = file.filename().string();
            return tree;
        }
        const int level = header.properties.level;
        // Checked before the level serves as an array index.
        if (level < 0 || level > kNavigationLevels)
            continue;
        if (level == 0)
            tree.top.name = file.filename().string();
        else
            levels[static_cast<std::size_t>(level)].push_back({file.filename().string(), header.properties.parentName});
    }
    Hang(tree.top, 1, levels);
    return tree;
}

} // namespace dcs::station
