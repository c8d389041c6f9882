// The sample plant with its controller processes running.
#include "simulator/plant_tests/testing/sample_plant.h"

#include "platform/shm/testing/leftover_areas.h"
#include "sample_plant/project/sample_project.h"

#include <chrono>
#include <cstdlib>

namespace dcs::simulator::testing {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

SamplePlant::SamplePlant()
{
    const char* binText = std::getenv("DCS_BIN");
    const char* data = std::getenv("DCS_TEST_DATA");
    if (!binText || !data) {
        m_failed = "DCS_BIN and DCS_TEST_DATA are not set";
        return;
    }
    const fs::path bin = binText;
    if (!fs::exists(bin / "test")) {
        m_skipped = "the controller process is not built";
        return;
    }
    // A short folder of the user's alone: the tests take it for the runtime folder too, whose window
    // sockets' paths hold at most 107 bytes. Its unique name makes the prefix.
    std::string pattern = (fs::temp_directory_path() / "npXXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        m_failed = "cannot make a temporary folder";
        return;
    }
    m_root = pattern;
    m_prefix = m_root.filename().string() + "_";
    fs::create_directories(m_root / "Project" / "DataBase");
    m_prefixSetting.emplace("DCS_SHM_PREFIX", m_prefix);

    try {
        if (!sample::WriteSampleProject(m_root)) {
            m_failed = "the sample diagrams did not compile";
            return;
        }
    } catch (const std::exception& e) {
        m_failed = std::string("the sample project could not be made: ") + e.what();
        return;
    }
    for (const char* n : {"1", "2"})
        m_controllers.push_back(ChildProcess::start((bin / "test").string(), {n}, environment()));
}

SamplePlant::~SamplePlant()
{
    for (auto& c : m_controllers)
        c.terminate(3000ms);
    shmtest::removeLeftoversWithPrefix(m_prefix);
    std::error_code ec;
    if (!m_root.empty())
        fs::remove_all(m_root, ec);
}

fs::path SamplePlant::database() const { return m_root / "Project" / "DataBase" / "Rdb_e.rdb"; }

std::vector<std::string> SamplePlant::environment() const
{
    return {"DCS_HOME=" + m_root.string(), "DCS_SHM_PREFIX=" + m_prefix};
}

} // namespace dcs::simulator::testing
