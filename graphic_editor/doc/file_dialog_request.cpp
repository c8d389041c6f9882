// File dialog filters.
#include "graphic_editor/doc/file_dialog_request.h"

namespace dcs::graphics {

// Packs a dialog's settings into an open request, and splits a filter string into name and pattern
// pairs for showing it.
FileDialogRequest OpenFileDialog(std::string title, std::string filter, std::string defaultExtension,
                              std::string initialName, std::filesystem::path initialFolder)
{
    return FileDialogRequest{FileDialogRequest::Mode::Open, std::move(title), std::move(filter), std::move(defaultExtension),
                          std::move(initialName), std::move(initialFolder)};
}

std::vector<FileFilter> ParseFileFilter(const std::string& filter)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The <= lets a string that ends in a bar yield a final empty piece.
    while (start <= filter.size()) {
        const std::size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    std::vector<FileFilter> out;
    // "a|*.a||" splits into "a", "*.a", "" and "", giving one pair; the empty name then ends the
    // list. A last name without patterns is dropped.
    for (std::size_t k = 0; k + 1 < parts.size(); k += 2) {
        if (parts[k].empty())
            break;
        out.push_back({parts[k], parts[k + 1]});
    }
    return out;
}

} // namespace dcs::graphics
