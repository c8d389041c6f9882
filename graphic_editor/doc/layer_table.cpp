// The layer table of a folder's base pictures.
#include "graphic_editor/doc/layer_table.h"

#include "graphic_editor/doc/editing_texts.h"
#include "graphic_editor/doc/picture_download.h"
#include "graphic_editor/doc/view_texts.h"
#include "graphics/model/picture_file.h"
#include "platform/file/file.h"

#include <algorithm>
#include <limits>

namespace dcs::graphics {

namespace {

struct Entry {
    std::string name;
    int level;
    std::string parent;
};

void AddChildren(LayerNode& node, int level, const std::vector<Entry>& entries)
{
    if (level > kDeepestShownLevel)
        return;
    for (const Entry& e : entries)
        if (e.level == level && e.parent == node.name) {
            node.children.push_back(LayerNode{e.name, {}});
            AddChildren(node.children.back(), level + 1, entries);
        }
}

} // namespace

LayerTable BuildLayerTable(const std::filesystem::path& folder)
{
    LayerTable table;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
        table.message = kBadWorkingFolder;
        table.levelSizes = {1};
        return table;
    }
    try {
        files = FindFolderFiles(folder, ".grap");
    } catch (const std::filesystem::filesystem_error&) {
        table.message = kBadWorkingFolder;
        table.levelSizes = {1};
        return table;
    }
    std::vector<Entry> entries;
    for (const auto& file : files) {
        try {
            const PictureHeader header = ReadPictureHeader(readFile(file), file.string());
            g_pictureMarker = header.marker;
            entries.push_back({file.filename().string(), header.properties.level, header.properties.parentName});
        } catch (const FileError&) {
            table.message = kPictureOpenFailed;
            break;
        } catch (const ArchiveError&) {
            table.message = kPictureOpenFailed;
            break;
        }
    }
    int highest = 0;
    for (const Entry& e : entries) {
        highest = std::max(highest, e.level);
        if (e.level == 0)
            table.top.name = e.name; // the last one found wins
    }
    table.levelCount = std::min(highest, std::numeric_limits<int>::max() - 1) + 1;
    // Counted for the levels the tree shows, never sized by a stored level.
    table.levelSizes.assign(static_cast<std::size_t>(std::min(highest, kDeepestShownLevel)) + 1, 0);
    table.levelSizes[0] = 1;
    for (const Entry& e : entries)
        if (e.level >= 1 && e.level <= kDeepestShownLevel)
            ++table.levelSizes[static_cast<std::size_t>(e.level)];
    // Level 1 hangs below the top whatever its parent name says.
    for (const Entry& e : entries)
        if (e.level == 1) {
            table.top.children.push_back(LayerNode{e.name, {}});
            AddChildren(table.top.children.back(), 2, entries);
        }
    return table;
}

UpperPictures ListUpperPictures(const std::filesystem::path& folder, int level)
{
    UpperPictures out;
    if (level <= 0)
        return out;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
        out.message = kNoWorkingFolder;
        return out;
    }
    try {
        files = FindFolderFiles(folder, ".grap");
    } catch (const std::filesystem::filesystem_error&) {
        out.message = kNoWorkingFolder;
        return out;
    }
    for (const auto& file : files) {
        try {
            const PictureHeader header = ReadPictureHeader(readFile(file), file.string());
            g_pictureMarker = header.marker;
            // Stored levels are whatever the file says: compared without overflow.
            if (std::int64_t{header.properties.level} + 1 == level)
                out.names.push_back(file.filename().string());
        } catch (const FileError&) {
            out.message = kPictureOpenFailed;
            break;
        } catch (const ArchiveError&) {
            out.message = kPictureOpenFailed;
            break;
        }
    }
    return out;
}

} // namespace dcs::graphics
