// Test support: the sample plant's point list, and the controller process of one of its stations
// started on a test project, ended with the test and its shared memory removed.
#pragma once

#include "platform/process/process.h"
#include "platform/shm/testing/leftover_areas.h"
#include "sample_plant/project/sample_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

namespace dcs::dovotest {

// The sample project's point list: stations 1 and 2 with their points.
inline std::string SamplePoints() { return std::string(sample::SamplePointList()); }

class PlantController {
public:
    // `name` begins the names of the process's shared memory.
    explicit PlantController(const std::string& name) : m_prefix(name + std::to_string(::getpid()) + "_") {}
    ~PlantController()
    {
        if (m_process && m_process->running()) {
            EXPECT_EQ(m_process->terminate(std::chrono::milliseconds(3000)), 0);
        }
        shmtest::removeAreasWithPrefix(m_prefix);
    }
    PlantController(const PlantController&) = delete;
    PlantController& operator=(const PlantController&) = delete;

    // The controller process of `station` ("test <station>" of the program folder `bin`) on the
    // project in `home`.
    void start(const std::filesystem::path& bin, const std::filesystem::path& home, int station)
    {
        m_process = ChildProcess::start((bin / "test").string(), {std::to_string(station)},
                                        {"DCS_HOME=" + home.string(), "DCS_SHM_PREFIX=" + m_prefix});
    }
    bool running() { return m_process && m_process->running(); }
    // Sends `sig` to the process (SIGSTOP stalls it, SIGCONT lets it go on).
    bool signal(int sig) { return m_process && m_process->signal(sig); }
    // Ends the process (SIGTERM); its exit status.
    int stop() { return m_process ? m_process->terminate(std::chrono::milliseconds(3000)) : -1; }
    // Ends the process at once (SIGKILL), with nothing more done or sent; true once it has ended.
    bool kill()
    {
        return m_process && m_process->signal(SIGKILL) && m_process->wait(std::chrono::milliseconds(10000)).has_value();
    }

private:
    std::string m_prefix;
    std::optional<ChildProcess> m_process;
};

} // namespace dcs::dovotest
