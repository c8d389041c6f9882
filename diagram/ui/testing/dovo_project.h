// Test support: a temporary Dovo project. A private runtime folder, name prefix and registry
// (ipctest::ScratchSession), a program folder set as $DCS_HOME with "Project/DataBase/Rdb_e.rdb"
// built from a point list, "Project/Fbd/", a user table, "Zalto.txt", the logged-on user in the
// registry, and a launcher stand-in held in this process (or the Ignivo program started).
#pragma once

#include "platform/bytes/bytes.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ipc/window_socket.h"
#include "platform/process/process.h"
#include "platform/users/testing/user_table_bytes.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dcs::dovotest {

// User tables built field by field (platform/users' test support).
using userstest::User;
using userstest::UserEntry;
using userstest::UserTableBytes;

// The point list of the test project: process stations 1, 3, 50 and 7 in this order.
std::string DefaultPointList();

class DovoProject {
public:
    // Builds the project: points of DefaultPointList, users "engineer" (2), "viewer" (1) and
    // "nobody" (0), Zalto.txt with 127.0.0.1, the user "engineer" logged on.
    DovoProject();
    ~DovoProject();

    const std::filesystem::path& home() const { return m_home; }
    std::filesystem::path fbd() const { return m_home / "Project" / "Fbd"; }
    std::filesystem::path lockFile() const { return fbd() / "nus.fbd"; }

    void writePoints(const std::string& pointList) const;
    void writeUsers(const std::vector<UserEntry>& users) const;
    void writeFile(const std::string& relative, const std::string& contents) const;
    void setUserName(const std::optional<std::string>& name) const;
    // The 50 words of nus.fbd (all 0 when it is missing).
    std::array<std::int32_t, 50> lockWords() const;
    void setLockWord(int station, std::int32_t value) const;
    // An empty diagram of the station (one page, no objects) as its diagram file; its title-block
    // text 0 of page 1 is `marker`.
    void writeDiagram(int station, const std::string& marker = {}) const;

    // The launcher stand-in in this process: its window class and registry values.
    void holdLauncher();
    void dropLauncher();
    // The Ignivo program started as a process (its window class and values).
    void startLauncherProgram();

private:
    ipctest::ScratchSession m_session;
    std::filesystem::path m_home;
    std::optional<std::string> m_oldHome;
    std::unique_ptr<ipc::WindowClass> m_launcher;
    std::optional<ChildProcess> m_launcherProcess;
};

} // namespace dcs::dovotest
