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

// Reads the header of every "*.grap" picture of `folder` in name order, handing each file's name
// and header to `take`. Returns `badFolder` when the folder cannot be listed, "Fail to Open File"
// when a picture cannot be read (the pictures after it are not read), else nothing.
template <class Take>
std::string ReadFolderHeaders(const std::filesystem::path& folder, const char* badFolder, Take take)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec))
        return badFolder;
    try {
        files = FindFolderFiles(folder, ".grap");
    } catch (const std::filesystem::filesystem_error&) {
        return badFolder;
    }
    for (const auto& file : files) {
        try {
            const PictureHeader header = ReadPictureHeader(readFile(file), file.string());
            g_pictureMarker = header.marker;
            take(file.filename().string(), header.properties);
        } catch (const FileError&) {
            return kPictureOpenFailed;
        } catch (const ArchiveError&) {
            return kPictureOpenFailed;
        }
    }
    return {};
}

} // namespace

LayerTable BuildLayerTable(const std::filesystem::path& folder)
{
    LayerTable table;
    std::vector<Entry> entries;
    const auto take = [&entries](std::string name, const PictureProperties& p) {
        entries.push_back({std::move(name), p.level, p.parentName});
    };
    table.message = ReadFolderHeaders(folder, kBadWorkingFolder, take);
    if (table.message == kBadWorkingFolder) {
        table.levelSizes = {1};
        return table;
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
    const auto take = [&out, level](std::string name, const PictureProperties& p) {
        // Stored levels are whatever the file says: compared without overflow.
        if (std::int64_t{p.level} + 1 == level)
            out.names.push_back(std::move(name));
    };
    out.message = ReadFolderHeaders(folder, kNoWorkingFolder, take);
    return out;
}

} // namespace dcs::graphics
