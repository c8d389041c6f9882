// The picture library.
#include "graphic_editor/doc/picture_library.h"

#include "graphic_editor/doc/picture_download.h"
#include "graphic_editor/doc/project_paths.h"
#include "graphics/model/picture_geometry.h"
#include "graphics/model/type_codes.h"
#include "platform/paths/paths.h"

#include <algorithm>

namespace dcs::graphics {

namespace fs = std::filesystem;

// Lists the ".dra" files of a library folder, turns a group into the bytes of such a file and
// back, and scales a group for the browser's preview. CheckLibraryStore yields the group that
// StoreLibraryBytes can write, and LoadLibraryGroup reads such bytes back. The functions that
// handle bytes never open a file, so the caller moves them to and from the path that
// LibraryEntryPath builds.
fs::path LibraryFolder() { return resolvePath(g_workingFolder, "Graphlib"); }

std::optional<std::vector<std::string>> LibraryEntries(const fs::path& folder)
{
    std::vector<std::string> entries;
    try {
        for (const fs::path& file : FindFolderFiles(folder, ".dra"))
            entries.push_back(file.stem().string());
    } catch (const fs::filesystem_error&) {
        // An unreadable folder gives no list at all, while a readable folder without entries gives
        // an empty one.
        return std::nullopt;
    }
    // Needed although the files come sorted: "a-b.dra" sorts before "a.dra", but without the
    // extension "a" comes before "a-b".
    std::ranges::sort(entries);
    return entries;
}

fs::path LibraryEntryPath(const fs::path& folder, const std::string& entry) { return folder / (entry + ".dra"); }

Bytes StoreLibraryBytes(const CGroup& group)
{
    CArchive ar;
    // Serialize handles both directions and so is not const; the cast lets a const group be
    // written.
    const_cast<CGroup&>(group).Serialize(ar);
    return ar.takeBuffer();
}

std::shared_ptr<CGroup> LoadLibraryGroup(ByteView data, const ClassRegistry& registry, const std::string& name)
{
    CArchive ar(data, &registry, name);
    auto group = std::make_shared<CGroup>();
    group->Serialize(ar);
    if (ar.remaining() != 0)
        ar.Fail(ArchiveError::Kind::BadValue, std::to_string(ar.remaining()) + " bytes after the group");
    return group;
}

CRect LibraryPreviewRect(const CRect& g)
{
    const double w = RectWidth(g), h = RectHeight(g);
    if (w == 0 && h == 0)
        return {200, 80, 200, 80};
    if (h < w) {
        // A group 200 wide and 100 high gives 50 / 2 = 25, so the result is {150, 55, 250, 105}. A
        // height of 0 also ends here, which keeps it out of the division below.
        const int half = static_cast<int>(h / w * 100) / 2;
        return {150, 80 - half, 250, 80 + half};
    }
    const int half = static_cast<int>(w / h * 100) / 2;
    return {200 - half, 30, 200 + half, 130};
}

void FitGroupToPreview(CGroup& group)
{
    const CRect r = LibraryPreviewRect(group.groupRect);
    // PlaceMembers is given no rectangle, so the group's own two are set before it runs.
    group.groupRect = r;
    group.position = r;
    group.PlaceMembers();
}

LibraryStoreCheck CheckLibraryStore(const DrawObjectList& objects)
{
    // Two or more objects are refused even when one of them is a group.
    if (objects.size() >= 2)
        return {nullptr, kGroupBeforeStoring};
    if (objects.empty() || objects[0]->typeCode != type_code::CGroup)
        return {nullptr, kNotAGroup};
    auto group = std::dynamic_pointer_cast<CGroup>(objects[0]);
    if (!group)
        return {nullptr, kNotAGroup};
    return {group, nullptr};
}

} // namespace dcs::graphics
