// A temporary Nexlo project for the tests of the frame and the program: a program folder with the
// small point database ("RDB_E.rdb"), a registry store, shared-memory and lock names of its own, the
// simulator host's areas of instance 1, and start-up hooks that answer as a user would.
#pragma once

#include "platform/ipc/testing/scratch_session.h"
#include "platform/process/testing/scoped_environment.h"
#include "pointdb/point_database.h"
#include "simulator/editing/nexlo_editing.h"
#include "simulator/startup/nexlo_app.h"
#include "simulator/testing/fake_simulator_host.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dcs::simulator::testing {

class NexloProject {
public:
    // Simulator analog points 1 "FW_FLOW", 2 "T_OUT", 3 "VALVE_POS", 4 "SPARE"; digital points 1
    // "PUMP_RUN", 2 "PUMP_CMD". The point database is smallProject() (nexlo_point_database.h).
    // `withHost` false leaves the simulator host's areas out.
    explicit NexloProject(bool withHost = true);
    ~NexloProject();
    NexloProject(const NexloProject&) = delete;
    NexloProject& operator=(const NexloProject&) = delete;

    const std::filesystem::path& home() const { return m_home; }
    const std::string& prefix() const { return m_session.prefix(); }
    // The environment of a program started in this project (the program folder, the registry,
    // the prefix, the runtime folder, the offscreen platform).
    std::vector<std::string> environment() const;

    // Start-up hooks: this computer's address 127.0.0.1, the address dialog cancelled, no file chosen.
    StartupHooks hooks() const;

    // Removes the point database, or writes another one in its place.
    void removeDatabase();
    void writeDatabase(const PointDatabase& db);

    std::unique_ptr<FakeSimulatorHost> host;

private:
    ipctest::ScratchSession m_session; // the runtime folder, the prefix and the registry
    std::filesystem::path m_home;
    processtest::ScopedEnvironment m_dcsHome;
};

// A relation built as a user builds it: the "新建" state, then a DCS point (`kind`, `number`) and a
// simulator point (`type`, `index`) chosen. False when either choice is refused.
bool linkPoints(NexloEditing& editing, std::int32_t number, char kind, const std::string& tag, std::int32_t index,
                char type, const std::string& name);

} // namespace dcs::simulator::testing
