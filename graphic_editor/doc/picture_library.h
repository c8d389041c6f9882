// The picture library: the folder "\Graphlib" below the working folder with one ".dra" file per
// stored group, each file the group's own record alone (no class record for the group itself).
// The entries of the library browser, the preview rectangle, and the store and import commands'
// rules.
#pragma once

#include "graphics/model/group.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dcs::graphics {

inline constexpr const char* kLibraryFilter = "图库(*.dra)|*.dra||";
inline constexpr const char* kLibraryExtension = "dra";
inline constexpr const char* kStoreLibraryTitle = "保存图库";
inline constexpr const char* kOpenLibraryTitle = "读入图库";
inline constexpr const char* kGroupBeforeStoring = "请成组后再进行存储!";
inline constexpr const char* kNotAGroup = "非组对象，请成组后在进行存储";
inline constexpr const char* kLibraryFolderMissing = "Error";
inline constexpr const char* kLibraryTitle = "图库";

// g_workingFolder + "\Graphlib" (found without regard to case).
std::filesystem::path LibraryFolder();

// The names of the library's entries: the ".dra" files of the folder without that extension
// (only the final one: "a.b.dra" is "a.b"), sorted. Nothing when the folder cannot be read.
std::optional<std::vector<std::string>> LibraryEntries(const std::filesystem::path& folder);
std::filesystem::path LibraryEntryPath(const std::filesystem::path& folder, const std::string& entry);

// The bytes of a library file, and the group of one (throws ArchiveError naming `name` when the
// bytes are damaged or go on after the group).
Bytes StoreLibraryBytes(const CGroup& group);
std::shared_ptr<CGroup> LoadLibraryGroup(ByteView data, const ClassRegistry& registry, const std::string& name);

// The preview of the library browser: the longer side 100 pixels, centred on (200, 80); a group
// without extent gives an empty rectangle at the centre.
CRect LibraryPreviewRect(const CRect& groupRect);
// Puts the group and its members on the preview rectangle.
void FitGroupToPreview(CGroup& group);

// What storing the picture's objects needs: the one object when it is a group, else the message.
struct LibraryStoreCheck {
    std::shared_ptr<CGroup> group;
    const char* message = nullptr;
};
LibraryStoreCheck CheckLibraryStore(const DrawObjectList& objects);

} // namespace dcs::graphics
