// Test support: a temporary working folder for Graphic ("Project/Graph", "Project/Database",
// "GraphLib"), made the editor's working folder and the current folder, with a private runtime
// folder, name prefix and registry (ipctest::ScratchSession); all put back and removed at the end.
#pragma once

#include "platform/ipc/testing/scratch_session.h"

#include <filesystem>
#include <string>

namespace dcs::graphics::test {

class GraphicProject {
public:
    GraphicProject();
    ~GraphicProject();
    GraphicProject(const GraphicProject&) = delete;
    GraphicProject& operator=(const GraphicProject&) = delete;

    const std::filesystem::path& home() const { return m_home; }
    std::filesystem::path graph() const { return m_home / "Project" / "Graph"; }
    std::filesystem::path library() const { return m_home / "GraphLib"; }

    // Writes a file below the working folder (folders made as needed).
    std::filesystem::path write(const std::string& relative, const std::string& contents) const;
    std::string read(const std::string& relative) const;

private:
    ipctest::ScratchSession m_session;
    std::filesystem::path m_home;
    std::filesystem::path m_previousWorkingFolder;
    std::filesystem::path m_previousCurrentFolder;
};

} // namespace dcs::graphics::test
