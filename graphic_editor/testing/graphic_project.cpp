// The temporary working folder of Graphic's tests.
#include "graphic_editor/testing/graphic_project.h"

#include "graphic_editor/doc/project_paths.h"

#include <fstream>
#include <iterator>

namespace dcs::graphics::test {

// Sets up a throwaway project tree below the scratch session's folder and makes it both
// g_workingFolder and the process's current folder, keeping the old values for the destructor to
// put back. Both settings are process-wide, so instances that overlap must end in reverse order of
// creation.
GraphicProject::GraphicProject()
    : m_home(m_session.dir() / "work"), m_previousWorkingFolder(g_workingFolder),
      m_previousCurrentFolder(std::filesystem::current_path())
{
    std::filesystem::create_directories(m_home / "Project" / "Graph");
    std::filesystem::create_directories(m_home / "Project" / "Database");
    std::filesystem::create_directories(m_home / "GraphLib");
    g_workingFolder = m_home;
    std::filesystem::current_path(m_home);
}

GraphicProject::~GraphicProject()
{
    // The error_code form keeps a failed folder change from throwing out of the destructor, and
    // the global is put back either way.
    std::error_code ec;
    std::filesystem::current_path(m_previousCurrentFolder, ec);
    g_workingFolder = m_previousWorkingFolder;
}

std::filesystem::path GraphicProject::write(const std::string& relative, const std::string& contents) const
{
    std::filesystem::path file = m_home / relative;
    std::filesystem::create_directories(file.parent_path());
    // Binary here and in read() keeps line ends byte for byte.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << contents;
    return file;
}

std::string GraphicProject::read(const std::string& relative) const
{
    std::ifstream in(m_home / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace dcs::graphics::test
