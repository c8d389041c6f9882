// The titles offered by the template list of the property dialogs: the files of the templates
// folder "\Project\Tabulo\Templates" below the program folder whose extension is ".xlt" or ".xltx"
// in any letter case, each title once, in name order. The folder is listed by its full path (the
// program's current folder stays as it is); a title that could not be found again by bare title
// (empty, ".", "..", or holding a path separator) is never offered.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::reports {

inline constexpr const char* kTemplatesPathError = "路径错误，请设置工作路径!";

// Nothing when the folder is missing or cannot be listed.
std::optional<std::vector<std::string>> TemplateTitles(const std::filesystem::path& programFolder);

// True for a title that names a file in the templates folder and nothing beyond it.
bool IsBareTemplateTitle(std::string_view title);

} // namespace dcs::reports
