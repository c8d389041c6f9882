// Creating a folder below the chosen one from the name typed into the new-folder dialog. Only a
// bare name is taken (no separators, not "." or ".."), so that the folder is made where the user
// looks and nowhere else.
#pragma once

#include <filesystem>
#include <string>

namespace dcs::graphics {

inline constexpr const char* kFolderCreated = "文件夹创建成功";
inline constexpr const char* kFolderNotCreated = "文件夹创建失败";

struct NewFolderResult {
    bool created = false;
    // The folder selected afterwards: the new one, or the existing folder of that name; the
    // parent when the name is not a bare name.
    std::filesystem::path folder;
};

NewFolderResult CreateProjectFolder(const std::filesystem::path& parent, const std::string& name);

} // namespace dcs::graphics
