// Nexlo's start-up.
#include "simulator/startup/nexlo_app.h"
#include "platform/paths/paths.h"
#include "platform/registry/registry.h"
#include "simulator/addresses/controller_addresses.h"

#include <system_error>

namespace dcs::simulator {

namespace {

// Runs the start-up as a chain in which each step needs the one before: the instance lock, the
// point database, the simulator's shared areas, then the addresses. InitInstance stops at the
// first of the first three that fails, while the address steps cannot end the start. The database
// path comes from the program folder, the registry or the user, and a choice by the user is
// written back to the registry together with the program folder it belongs to.
bool fileExists(const std::filesystem::path& p)
{
    // With the error code, exists does not throw; a path that cannot be examined, for instance for
    // lack of rights, counts as absent.
    std::error_code ec;
    return std::filesystem::exists(p, ec);
}

// Limit in bytes for a path read from the registry; LocateDatabase cuts a longer one to this
// length before looking for the file.
constexpr std::size_t kMaxStoredPath = 260;

} // namespace

CNexloApp::CNexloApp(std::filesystem::path programFolder, Log& log, StartupHooks hooks)
    : m_programFolder(std::move(programFolder)), m_log(log), m_hooks(std::move(hooks))
{
}


std::string CNexloApp::programFolderText() const
{
    // This text is both stored in the registry and compared with it, so its form must not change
    // between the two: "/opt/nexlo" and "/opt/nexlo/" both give "/opt/nexlo/".
    std::string s = m_programFolder.string();
    if (s.empty() || s.back() != '/')
        s += '/';
    return s;
}

bool CNexloApp::InitInstance(std::string_view commandLine)
{
    // A start that fails at a later step keeps the lock. Calling again on the same object goes on
    // with it instead of competing with itself.
    if (!m_instanceLock)
        m_instanceLock = FileLock::tryAcquire(namedLockPath(kInstanceLockName));
    if (!m_instanceLock) {
        m_log.message("只能同时运行一个实例!");
        return false;
    }
    m_commandLine = std::string(commandLine);
    if (!LocateDatabase())
        return false;
    if (!OpenSimulatorMemory(m_commandLine))
        return false;
    // The local addresses come first because ReadControllerAddresses works from m_localAddresses.
    // Neither result is looked at, so the program starts without them too.
    EnumerateLocalAddresses();
    ReadControllerAddresses();
    return true;
}

void CNexloApp::ExitInstance()
{
    // The areas are closed while the lock is still held, so another Nexlo gets in only afterwards.
    m_simulator.close();
    m_instanceLock.reset();
}

bool CNexloApp::LocateDatabase()
{
    m_strDatabasePath = resolvePath(m_programFolder, "RDB_E.rdb");
    if (fileExists(m_strDatabasePath))
        return true;
    const auto fallback = resolvePath(m_programFolder, "project\\DataBase\\RDB_E.rdb");
    m_strDatabasePath = fallback;
    if (const auto key = registry::Key::open(registry::Hive::LocalMachine, kRegistryKey)) {
        auto stored = key->string(kDatabaseFileValue);
        const auto folder = key->string(kProgramPathValue);
        // Both values must be present and the folder must match byte for byte. A matching path
        // then replaces the one under project, which is not tried any more.
        if (stored && folder && *folder == programFolderText()) {
            stored->resize(std::min(stored->size(), kMaxStoredPath));
            m_strDatabasePath = *stored;
        }
    }
    if (fileExists(m_strDatabasePath))
        return true;
    return chooseAndStoreDatabase(false);
}

bool CNexloApp::ResetDatabaseFile() { return chooseAndStoreDatabase(true); }

bool CNexloApp::chooseAndStoreDatabase(bool askFirst)
{
    if (askFirst) {
        const Message question{"更改默认KR7700数据库文件所在位置?\n注意:可能导致错误,请确认!", {}, MessageKind::Question};
        // Without a hook the question counts as answered No, and a missing chooser below counts as
        // Cancel.
        if (!m_hooks.ask || !m_hooks.ask(question))
            return false;
    } else {
        m_log.message("请指定KR7700数据库文件所在位置!");
    }
    const auto chosen = m_hooks.chooseDatabaseFile ? m_hooks.chooseDatabaseFile() : std::nullopt;
    if (!chosen)
        return false;
    m_strDatabasePath = *chosen;
    // If the key cannot be created, the choice still holds for this run and the result is still
    // true.
    if (const auto key = registry::Key::create(registry::Hive::LocalMachine, kRegistryKey)) {
        key->set(kDatabaseFileValue, m_strDatabasePath.string());
        key->set(kProgramPathValue, programFolderText());
    }
    return true;
}

bool CNexloApp::OpenSimulatorMemory(std::string_view commandLine)
{
    return openInstance(SimulatorMemory::selectInstance(commandLine));
}

bool CNexloApp::openInstance(std::optional<int> instance)
{
    // No instance found and an instance with missing areas end in the same message.
    const auto status = instance ? m_simulator.open(*instance) : SimulatorMemory::OpenStatus::AreaMissing;
    switch (status) {
    case SimulatorMemory::OpenStatus::AreaMissing:
        m_log.message("打开共享内存失败，请由QV启动该程序!");
        return false;
    case SimulatorMemory::OpenStatus::MapFailed:
        m_log.message("MapViewofFile Error");
        return false;
    case SimulatorMemory::OpenStatus::NoConfiguration:
        m_log.message("QV没有打开一个组态文件!");
        return false;
    case SimulatorMemory::OpenStatus::Opened:
        break;
    }
    m_nAnalogCount = m_simulator.analogCount();
    m_nDigitalCount = m_simulator.digitalCount();
    return true;
}

bool CNexloApp::EnumerateLocalAddresses()
{
    auto table = simulator::EnumerateLocalAddresses(m_hooks.addressSource, m_log);
    if (!table)
        return false;
    m_localAddresses = std::move(*table);
    return true;
}

bool CNexloApp::ReadControllerAddresses()
{
    ControllerAddresses values =
        simulator::ReadControllerAddresses(m_programFolder, m_localAddresses, m_hooks.addressDialog);
    // The dialog is finished before the update begins. The four network fields are taken from the
    // current values inside the update, so the assignment at the end cannot put back older ones.
    m_addresses.update([&values](ControllerAddresses& a) {
        // The network prefix is the point database's business.
        values.databaseNetwork = a.databaseNetwork;
        values.networkPrefix = a.networkPrefix;
        values.networkA = a.networkA;
        values.networkB = a.networkB;
        a = std::move(values);
    });
    return true;
}

} // namespace dcs::simulator
