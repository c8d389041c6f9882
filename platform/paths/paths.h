// The program folder and the mapping of the system's backslash paths onto this file system.
#pragma once

#include <filesystem>
#include <string_view>

namespace dcs {

// The folder of the project's data ("Project", "HisData"): $DCS_HOME when set and not empty, else
// the folder of the running executable.
std::filesystem::path programFolder();

// The folder that holds the running program's own executable, beside which the system's other
// programs and their help files are installed; the current folder when it cannot be read.
std::filesystem::path executableFolder();

// Maps a relative path written with backslashes or slashes ("\Project\DataBase\Rdb_e.rdb",
// "PROJECT\Fbd\ps_5.fbd") below `base`. Each component that already exists is found without
// regard to ASCII case (an exact match wins); components that do not exist keep the spelling given.
std::filesystem::path resolvePath(const std::filesystem::path& base, std::string_view relative);

// The same below the program folder.
inline std::filesystem::path resolvePath(std::string_view relative)
{
    return resolvePath(programFolder(), relative);
}

} // namespace dcs
