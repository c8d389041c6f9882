// Creating a folder below the chosen one.
#include "graphic_editor/doc/new_folder.h"

#include <system_error>

namespace dcs::graphics {

// Makes one directory directly below the parent, without creating missing parents. If a folder of
// that name exists, it is returned with created false; any other failure gives back the parent.
NewFolderResult CreateProjectFolder(const std::filesystem::path& parent, const std::string& name)
{
    // A NUL inside the name is refused too, since the system would end the name there.
    const bool bare = !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
                      name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
    if (!bare || parent.empty())
        return {false, parent};
    const std::filesystem::path folder = parent / name;
    std::error_code ec;
    const bool created = std::filesystem::create_directory(folder, ec);
    if (created || std::filesystem::is_directory(folder, ec))
        return {created, folder};
    return {false, parent};
}

} // namespace dcs::graphics
