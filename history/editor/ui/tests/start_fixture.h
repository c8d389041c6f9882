// Test helper: a project folder to start Parvek in. A private runtime folder, name prefix and
// registry, the folder as $DCS_HOME and as the current folder, the station database of the tests,
// a user table with the editor's rights word (the fourth) per user, the logged-on user, and the
// launcher stand-in held in this process. Messages are recorded by a log.
#pragma once

#include "history/editor/testing/parvek_fixture.h"
#include "platform/ipc/program_window.h"
#include "platform/ipc/testing/launcher_endpoint.h"
#include "platform/ipc/testing/scratch_session.h"
#include "platform/ipc/window_socket.h"
#include "platform/log/log.h"
#include "platform/registry/registry.h"
#include "platform/users/testing/user_table_bytes.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>

namespace dcs::history::starttest {

struct RecordingLog : Log {
    std::vector<Message> shown;
    void Show(const Message& message) override { shown.push_back(message); }
    std::vector<std::string> texts() const
    {
        std::vector<std::string> t;
        for (const auto& m : shown)
            t.push_back(m.text);
        return t;
    }
};

class ParvekStart {
public:
    ParvekStart()
    {
        testing::writeStationDatabase(m_home, testing::parvekStationDatabase());
        writeUsers({{"engineer", 2}, {"viewer", 1}, {"nobody", 0}});
        setUserName("engineer");
    }
    ~ParvekStart() { m_launcher.reset(); }
    ParvekStart(const ParvekStart&) = delete;
    ParvekStart& operator=(const ParvekStart&) = delete;

    const std::filesystem::path& home() const { return m_home; }

    // Users with their rights word for the history editor (the fourth); the other words are 7.
    void writeUsers(const std::vector<std::pair<std::string, std::int32_t>>& users) const
    {
        userstest::WriteUserTable(m_home, users, 3);
    }
    static void setUserName(const std::string& name) { userstest::SetLoggedOnUser(name); }
    void holdLauncher()
    {
        if (!m_launcher)
            m_launcher = std::make_unique<ipctest::RunningLauncher>();
    }

private:
    ipctest::ProjectHome m_project;
    const std::filesystem::path& m_home = m_project.path();
    std::unique_ptr<ipctest::RunningLauncher> m_launcher;
};

} // namespace dcs::history::starttest
