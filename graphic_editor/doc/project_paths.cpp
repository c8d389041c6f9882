// Graphic's folders and picture names.
#include "graphic_editor/doc/project_paths.h"

#include "platform/paths/paths.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace dcs::graphics {

// Builds the paths of the editor's folders and files. PictureFolder and PictureFolderFile start
// from this variable, so it must be set before they are called. The other functions work on the
// text of the path they are given and do not look at the disk.
std::filesystem::path g_workingFolder;

std::filesystem::path PictureFolder() { return resolvePath(g_workingFolder, "Project\\Graph"); }

std::filesystem::path PictureFolderFile(const std::string& fileName)
{
    return resolvePath(g_workingFolder, "Project\\Graph\\" + fileName);
}

namespace {

bool IsGraphFolder(const std::string& name)
{
    static constexpr std::string_view kGraph = "graph";
    return name.size() == kGraph.size() && std::equal(name.begin(), name.end(), kGraph.begin(), [](char a, char b) {
               // The cast is needed because std::tolower is undefined for negative char values,
               // which non-ASCII names can hold.
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

} // namespace

std::filesystem::path ProjectFolderOf(const std::filesystem::path& picture)
{
    std::vector<std::filesystem::path> parts(picture.begin(), picture.end());
    if (parts.empty())
        return {};
    parts.pop_back(); // the file itself
    // Goes from the innermost folder outwards, so "/a/Graph/b/graph/x.grap" gives "/a/Graph/b/".
    for (std::size_t k = parts.size(); k-- > 0;) {
        if (!IsGraphFolder(parts[k].string()))
            continue;
        std::filesystem::path folder;
        for (std::size_t i = 0; i < k; ++i)
            folder /= parts[i];
        // Appending an empty part adds the trailing separator. When "Graph" is the first part, the
        // result stays empty, as if no such folder were found.
        return folder / "";
    }
    return {};
}

std::filesystem::path StateFileOf(const std::filesystem::path& projectFolder)
{
    return projectFolder / "tesklight.txt";
}

std::string PictureFileName(const std::filesystem::path& picture) { return picture.filename().string(); }

std::string PictureTitle(const std::filesystem::path& picture) { return picture.stem().string(); }

} // namespace dcs::graphics
