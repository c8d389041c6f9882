// Every setting the programs take from the environment, read in this one place. A numeric setting
// given a value it cannot take (empty, not a whole number, out of its range) is said once on standard
// error, naming the variable, the value given and the value used (the one of the last column).
//
// | variable                  | meaning                                                  | when unset or invalid        |
// |---------------------------|----------------------------------------------------------|------------------------------|
// | DCS_HOME                  | the program folder (holding Project/ and HisData/)       | the executable's folder      |
// | DCS_SHM_PREFIX            | put in front of shared-memory, lock and window names; a  | no prefix                    |
// |                           | leading "/" is dropped; one that holds another "/" or is |                              |
// |                           | "." or ".." ends every program at its start (status 1)   |                              |
// | XDG_RUNTIME_DIR           | folder of the lock files and window sockets              | the temporary folder         |
// | DCS_COMMAND_PEERS         | further addresses allowed on a controller's command port | none                         |
// | DCS_COMMAND_IDLE_TIMEOUT_S| seconds after which a command connection that completed | 300 (5 minutes)              |
// |                           | no frame is closed, 1..86400                             |                              |
// | DCS_REPLY_IDLE_TIMEOUT_S  | seconds after which a connection to the reply port 7906  | 300 (5 minutes)              |
// |                           | of Nexlo or VELDIX_COM_W8DCS that ended no line is       |                              |
// |                           | closed, 1..86400                                         |                              |
// | DCS_STATE_LOCK_TIMEOUT_MS | wait for a station's state-file lock, in ms, 0..86400000 | 180000                       |
// | DCS_SCAN_PRIORITY         | real-time priority of the scan thread, 1..99; 0 = none   | 10                           |
// | DCS_LOG_MAX_BYTES         | bound of a log file in bytes, 4096..1073741824 (a file   | 10485760 (10 MiB)            |
// |                           | that would pass it turns into <file>.1 and a new begins) |                              |
// | DCS_QVXDB_MAX_CONNECTIONS| connections served at once by each TCP server slot of the | 16                           |
// |                           | point server qv_xdb, 1..1000 (a further client is closed |                              |
// |                           | at once)                                                 |                              |
// | DCS_QVXDB_IDLE_TIMEOUT_S  | seconds after which a point-server connection that sent  | 300 (5 minutes)              |
// |                           | no whole request is closed, 1..86400                     |                              |
// | DCS_PICTURE_PEERS         | further addresses allowed to download pictures to an     | none                         |
// |                           | operator station (TCP 2667)                              |                              |
// | DCS_MANAGER_PEERS         | further addresses allowed on the controller manager's    | none                         |
// |                           | request port 6351                                        |                              |
// | DCS_DPU_FTP_USER          | login name on a hardware controller's (DPU's) FTP server | kemv                         |
// | DCS_DPU_FTP_PASSWORD      | its password (never shown or logged)                     | kemv                         |
// | DCS_KALQ_EXIT_PASSWORDS   | the passwords that close the combustion guidance display | MORV,TELKANOP                |
// |                           | Kalq, separated by commas (never shown or logged; a list |                              |
// |                           | without a non-empty entry counts as unset)               |                              |
// | DCS_HISTORY_QUEUE_MAX_BYTES | bound of the history units kept in memory while their  | 67108864 (64 MiB)          |
// |                           | files cannot be written, 1..2^40 (units beyond it are    |                              |
// |                           | counted and logged)                                      |                              |
// | DCS_HISTORY_PORT_OFFSET   | added to the seven ports of the history service (700 to  | 0                            |
// |                           | 760) in Quenda and Tabulo alike, 0..64000; for tests     |                              |
// |                           | only, never for a plant                                  |                              |
// | DCS_HISTORY_NET_TIMEOUT_MS| the history service's wait for a request to arrive, for  | 3000                         |
// |                           | its reply connection and for each send, in ms, 100..600000|                             |
// | DCS_REPORT_REPLY_TIMEOUT_S| seconds a report waits for the history service's reply,  | 30                           |
// |                           | 1..3600                                                  |                              |
// | DCS_COM1                  | the serial device of the port "COM1" (Gateway's Modbus   | /dev/ttyS0                   |
// |                           | line to the turbine-control slave)                       |                              |
// | DCS_WORKBOOK_DIR          | the user's output folder of filled workbooks (exported   | a folder of mode 0700 of the |
// |                           | relations, reports), made when missing                   | user under the temp. folder  |
// | DCS_GRAPHIC_AUTOSAVE      | the file of the graphics editor's periodic safety copy   | KR7700.grap in a folder of   |
// |                           | of the active picture                                    | mode 0700 of the user:       |
// |                           |                                                          | $XDG_STATE_HOME/dcs, else    |
// |                           |                                                          | ~/.local/state/dcs           |
// | ZEMFI_LIBRARY             | the simulator interface library that VELDIX_COM_W8DCS    | zemfi.so in the folder of    |
// |                           | loads (a file path)                                      | the executable               |
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace dcs::settings {

// The value of a variable that is set and not empty.
std::optional<std::string> text(std::string_view name);
// A whole decimal number in [min, max]; `fallback` when unset. A value that is set but empty, not
// such a number or out of range gives `fallback` too, and is said once on standard error with the
// variable, the value given and the value used. Every numeric setting is read through it.
long integer(std::string_view name, long min, long max, long fallback);

// A setting that cannot be used; its text names the variable and says why.
class SettingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::optional<std::filesystem::path> home();
// The prefix of shared-memory, lock and window names: $DCS_SHM_PREFIX less a leading "/" (the usual
// form of a shared-memory name, "/a_" naming the area "/a_SharedMapping1" and the lock file
// "a_NetStateThreadRun.lock"). Lock files and window sockets lie in the runtime folder, so a prefix
// that would put them elsewhere (holding another "/", or "." or "..") names nothing: it throws
// SettingError, and every program that uses these names ends at its start with the error on
// standard error and status 1.
std::string shmPrefix();
std::filesystem::path runtimeFolder();
std::string commandPeers();
std::chrono::seconds commandIdleTimeout();
// The idle time-out of the simulator links' reply connections.
std::chrono::seconds replyIdleTimeout();
std::chrono::milliseconds stateLockTimeout();
// The bound of connections per server slot of qv_xdb, and its idle time-out.
std::size_t qvxdbMaxConnections();
std::chrono::seconds qvxdbIdleTimeout();
int scanPriority();
std::uintmax_t logMaxBytes();
std::string managerPeers();
std::string picturePeers();
std::string dpuFtpUser();
std::string dpuFtpPassword();
std::vector<std::string> kalqExitPasswords();
std::uintmax_t historyQueueMaxBytes();
int historyPortOffset();
std::chrono::milliseconds historyNetTimeout();
// Seconds a report builder waits for the history service.
int reportReplyTimeout();
// The device of serial port "COM1".
std::filesystem::path serialDeviceCom1();
// The output folder of filled workbooks, when set.
std::optional<std::filesystem::path> workbookFolder();
// The graphics editor's autosave file, when set.
std::optional<std::filesystem::path> graphicAutosaveFile();
// The simulator interface library file, when set.
std::optional<std::filesystem::path> simulatorLibraryFile();
// The user's private state folder of the programs: $XDG_STATE_HOME/dcs, else $HOME/.local/state/dcs
// (not made here); nothing when neither variable is set.
std::optional<std::filesystem::path> userStateFolder();

} // namespace dcs::settings
