// Nexlo's start-up without its windows: one program at a time on this computer (the exchange's
// ports are the computer's), the point database located, the simulator host's areas of the instance opened, this computer's addresses
// and the controller addresses. What the user is asked goes through the hooks; messages go to
// the log.
#pragma once

#include "platform/lock/file_lock.h"
#include "platform/log/log.h"
#include "simulator/addresses/address_book.h"
#include "simulator/addresses/broadcast_address_dlg.h"
#include "simulator/addresses/local_addresses.h"
#include "simulator/host/simulator_memory.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace dcs::simulator {

constexpr const char* kRegistryKey = "SOFTWARE\\Data Relationship Table\\";
constexpr const char* kDatabaseFileValue = "KR7700DBFileName";
constexpr const char* kProgramPathValue = "Nexlo Path";
// The lock held while a Nexlo runs.
constexpr const char* kInstanceLockName = "Nexlo has run!";

struct StartupHooks {
    // The open-file dialog for the point database ("*.rdb"); nothing on Cancel.
    std::function<std::optional<std::filesystem::path>()> chooseDatabaseFile;
    // A Yes/No question; true for Yes.
    std::function<bool(const Message&)> ask;
    // The address dialog.
    AddressDialogRunner addressDialog;
    // This computer's addresses.
    LocalAddressSource addressSource = systemAddressSource();
};

class CNexloApp {
public:
    CNexloApp(std::filesystem::path programFolder, Log& log, StartupHooks hooks);

    // The start-up: one program at a time, the point database, the simulator host's areas of the
    // instance the command line names (or the first present), the addresses. False ends the
    // program (the message has been shown).
    bool InitInstance(std::string_view commandLine);
    void ExitInstance();

    // The point database: "RDB_E.rdb" in the program folder; else the registry's path when it was
    // stored from this program folder; else "project\DataBase\RDB_E.rdb"; else the user's choice,
    // stored in the registry. False when the user cancels.
    bool LocateDatabase();
    // The frame's "重新设定KR7700数据库文件": after the question, the user's choice, stored. Cancel
    // (or No) changes nothing. True when a new path was chosen.
    bool ResetDatabaseFile();
    // The five areas of the instance the command line selects; false (after the message) when
    // an area is missing or cannot be mapped, or the host has no configuration loaded.
    bool OpenSimulatorMemory(std::string_view commandLine);
    // The command line of the start (the frame's reload opens the areas again with it).
    const std::string& commandLine() const { return m_commandLine; }
    bool EnumerateLocalAddresses();
    // "Zalto.txt" and the address dialog; the address values swapped in.
    bool ReadControllerAddresses();

    const std::filesystem::path& programFolder() const { return m_programFolder; }
    std::filesystem::path databasePath() const { return m_strDatabasePath; }
    void setDatabasePath(const std::filesystem::path& p) { m_strDatabasePath = p; }
    SimulatorMemory& simulator() { return m_simulator; }
    AddressBook& addresses() { return m_addresses; }
    const LocalAddressTable& localAddresses() const { return m_localAddresses; }

private:
    bool openInstance(std::optional<int> instance);
    bool chooseAndStoreDatabase(bool askFirst);
    std::string programFolderText() const;

    std::filesystem::path m_programFolder;
    Log& m_log;
    StartupHooks m_hooks;
    std::filesystem::path m_strDatabasePath;
    std::string m_commandLine;
    std::optional<FileLock> m_instanceLock;
    SimulatorMemory m_simulator;
    std::int32_t m_nAnalogCount = 0;
    std::int32_t m_nDigitalCount = 0;
    LocalAddressTable m_localAddresses;
    AddressBook m_addresses;
};

} // namespace dcs::simulator
