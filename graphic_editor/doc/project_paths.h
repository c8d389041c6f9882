// Where Graphic finds its files: the working folder (the current folder when the main window was
// made) with the picture folder "\Project\Graph" below it, the project folder of a picture (the
// folder that holds its "Graph" folder) with the picture state file, and the names of a picture.
#pragma once

#include <filesystem>
#include <string>

namespace dcs::graphics {

// The working folder: "\Project\Graph", "\Project\Database\Rdb_e.rdb", "\Project\Fbd" and
// "\Graphlib" lie below it.
extern std::filesystem::path g_workingFolder;

// g_workingFolder + "\Project\Graph" (existing folders found without regard to case).
std::filesystem::path PictureFolder();
// A file of the working folder's picture folder.
std::filesystem::path PictureFolderFile(const std::string& fileName);

// The folder above the nearest folder named "Graph" (in any case) that holds the picture, with a
// trailing separator; empty when no folder of that name holds it (the state file is then looked
// for in the current folder).
std::filesystem::path ProjectFolderOf(const std::filesystem::path& picture);
// The picture state file of a project folder: its "tesklight.txt".
std::filesystem::path StateFileOf(const std::filesystem::path& projectFolder);

// The file name with its extension, and the title (the name without extension).
std::string PictureFileName(const std::filesystem::path& picture);
std::string PictureTitle(const std::filesystem::path& picture);

} // namespace dcs::graphics
