// What a file dialog of the editor shows: its title, the filter in the class library's form
// ("name|patterns|...||"), the default extension, the initial name and folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dcs::graphics {

struct FileDialogRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    std::string title;
    std::string filter;
    std::string defaultExtension;
    std::string initialName;
    std::filesystem::path initialFolder;
};

struct FileFilter {
    std::string name;     // "KR7700底图文件(*.grap)"
    std::string patterns; // "*.grap"
    friend bool operator==(const FileFilter&, const FileFilter&) = default;
};
// An open dialog; an initial name with a wildcard selects no file.
FileDialogRequest OpenFileDialog(std::string title, std::string filter, std::string defaultExtension,
                              std::string initialName, std::filesystem::path initialFolder);

// The filter string's pairs in order.
std::vector<FileFilter> ParseFileFilter(const std::string& filter);

} // namespace dcs::graphics
