// The sample plant for Nexlo's tests against the real controller processes: a program folder with
// the sample project as the main job writes it (sample_plant/project), its "Zalto.txt" among it
// (controller host 127.0.0.1, broadcast address 127.255.255.255), and the controller processes
// `test` of stations 1 and 2 running with a shared-memory prefix of their own (also set for this
// process while the plant lives).
#pragma once

#include "platform/process/process.h"
#include "platform/process/testing/scoped_environment.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace dcs::simulator::testing {

class SamplePlant {
public:
    // Builds the project and starts the controllers; `skipped()` tells why when the programs it
    // needs are not built, `failed()` when the project could not be made.
    SamplePlant();
    ~SamplePlant();
    SamplePlant(const SamplePlant&) = delete;
    SamplePlant& operator=(const SamplePlant&) = delete;

    const std::string& skipped() const { return m_skipped; }
    const std::string& failed() const { return m_failed; }
    const std::filesystem::path& root() const { return m_root; }
    const std::string& prefix() const { return m_prefix; }
    // The point database ("Project/DataBase/Rdb_e.rdb").
    std::filesystem::path database() const;
    // DCS_HOME, DCS_SHM_PREFIX of the plant.
    std::vector<std::string> environment() const;

private:
    std::filesystem::path m_root;
    std::string m_prefix;
    std::string m_skipped;
    std::string m_failed;
    std::optional<processtest::ScopedEnvironment> m_prefixSetting;
    std::vector<ChildProcess> m_controllers;
};

// Polls `done` every 20 ms until it holds or `limit` has passed (the controllers answer on a busy
// machine); true when it holds.
template <class F>
bool eventually(F done, std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

// The tag of the point numbered `number` in a point list of the database ("" when none).
template <class List>
std::string tagOf(const List& list, std::int32_t number)
{
    for (const auto& p : list)
        if (p->m_pointNumber == number)
            return p->m_tag;
    return {};
}

} // namespace dcs::simulator::testing
