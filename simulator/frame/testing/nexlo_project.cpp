// A temporary Nexlo project for tests.
#include "simulator/frame/testing/nexlo_project.h"
#include "platform/file/file.h"
#include "simulator/testing/nexlo_point_database.h"

#include <cstdlib>
#include <random>

namespace dcs::simulator::testing {

namespace {

constexpr const char* kVariables[] = {"DCS_HOME", "DCS_REGISTRY", "DCS_SHM_PREFIX", "XDG_RUNTIME_DIR"};

} // namespace

NexloProject::NexloProject(bool withHost)
{
    std::random_device rd;
    m_prefix = "nexlo_project_" + std::to_string(rd()) + "_";
    m_home = std::filesystem::temp_directory_path() / m_prefix;
    std::filesystem::create_directories(m_home / "run");
    // A runtime folder as the session gives one, closed to others: Qt refuses any other and makes
    // one of its own below the temporary folder, which nothing removes.
    std::filesystem::permissions(m_home / "run", std::filesystem::perms::owner_all);
    for (const char* v : kVariables) {
        const char* old = std::getenv(v);
        m_savedEnv.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
    }
    ::setenv("DCS_HOME", m_home.c_str(), 1);
    ::setenv("DCS_REGISTRY", (m_home / "registry.reg").c_str(), 1);
    ::setenv("DCS_SHM_PREFIX", m_prefix.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (m_home / "run").c_str(), 1);
    writeDatabase(smallProject());
    if (withHost)
        host = std::make_unique<FakeSimulatorHost>(1, std::vector<std::optional<std::string>>{std::nullopt, "FW_FLOW", "T_OUT", "VALVE_POS", "SPARE"},
                                                   std::vector<std::optional<std::string>>{std::nullopt, "PUMP_RUN", "PUMP_CMD"});
}

NexloProject::~NexloProject()
{
    host.reset();
    for (const auto& [name, value] : m_savedEnv) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    std::error_code ec;
    std::filesystem::remove_all(m_home, ec);
}

std::vector<std::string> NexloProject::environment() const
{
    return {"DCS_HOME=" + m_home.string(), "DCS_REGISTRY=" + (m_home / "registry.reg").string(),
            "DCS_SHM_PREFIX=" + m_prefix, "XDG_RUNTIME_DIR=" + (m_home / "run").string(),
            "QT_QPA_PLATFORM=offscreen"};
}

StartupHooks NexloProject::hooks() const
{
    StartupHooks h;
    h.addressSource = [] { return std::vector<std::uint32_t>{0x7F000001}; };
    h.addressDialog = [](CBroadcastAddressDlg&) { return false; };
    h.chooseDatabaseFile = [] { return std::optional<std::filesystem::path>(); };
    h.ask = [](const Message&) { return true; };
    return h;
}

void NexloProject::removeDatabase() { std::filesystem::remove(m_home / "RDB_E.rdb"); }

void NexloProject::writeDatabase(const PointDatabase& db)
{
    writeFileAtomic(m_home / "RDB_E.rdb", nexloPointDatabaseBytes(db, true, 3));
}

bool linkPoints(NexloEditing& editing, std::int32_t number, char kind, const std::string& tag, std::int32_t index,
                char type, const std::string& name)
{
    editing.setEditState(EditState::New);
    return editing.relations().LinkPoint(tag, number, kind, 'l') && editing.relations().LinkPoint(name, index, type, 's');
}

} // namespace dcs::simulator::testing
