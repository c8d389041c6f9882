// A temporary Nexlo project for tests.
#include "simulator/frame/testing/nexlo_project.h"
#include "platform/file/file.h"
#include "simulator/testing/nexlo_point_database.h"

namespace dcs::simulator::testing {

NexloProject::NexloProject(bool withHost) : m_home(m_session.dir() / "home"), m_dcsHome("DCS_HOME", m_home.string())
{
    // The session's folder is short and closed to others: the runtime folder of the window sockets
    // (which hold at most 107 bytes) as a desktop session gives one; Qt refuses any other and
    // makes one of its own below the temporary folder, which nothing removes.
    std::filesystem::create_directories(m_home);
    writeDatabase(smallProject());
    if (withHost)
        host = std::make_unique<FakeSimulatorHost>(1, std::vector<std::optional<std::string>>{std::nullopt, "FW_FLOW", "T_OUT", "VALVE_POS", "SPARE"},
                                                   std::vector<std::optional<std::string>>{std::nullopt, "PUMP_RUN", "PUMP_CMD"});
}

NexloProject::~NexloProject() { host.reset(); }

std::vector<std::string> NexloProject::environment() const
{
    return {"DCS_HOME=" + m_home.string(), "DCS_REGISTRY=" + (m_session.dir() / "registry.reg").string(),
            "DCS_SHM_PREFIX=" + m_session.prefix(), "XDG_RUNTIME_DIR=" + m_session.dir().string(),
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
