// Where a report's values come from: the history station's address, read anew from
// "\Project\History\Parvek.def" at every build, against this computer's address. When the last
// numbers of the two addresses are equal the builder reads the history files itself; otherwise it
// asks the history service. (The last-number rule is the system's: 10.0.0.5 counts as 192.168.1.5.)
#pragma once

#include "platform/net/net.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dcs::reports {

inline constexpr const char* kHistoryDefinitionsMissing = "不能打开历史库文件！";

// m_strHisStationIP of the definitions file: the file marker skipped, the string read; nothing when
// the file cannot be opened or ends before the string does.
std::optional<std::string> readHistoryStationAddress(const std::filesystem::path& programFolder);

// "%d.%d.%d.%d" of an address in host byte order.
std::string dottedAddress(std::uint32_t address);

// This computer's address: the first IPv4 address of its interfaces that is not a loopback
// address; nothing when there is none or the list cannot be had.
std::optional<std::string> thisComputerAddress();

// True when the builder reads the files itself: the last numbers are equal. No address of this
// computer: false (ask the service).
bool TakesLocalPath(const std::optional<std::string>& localAddress, const std::string& historyStationAddress);

// The peers whose connection on a reply port is taken as the reply: the history station, and the
// loopback address as well when the history station is this computer. Empty when the address
// cannot be read.
std::vector<std::uint32_t> replyPeers(const std::string& historyStationAddress,
                                      const std::optional<std::vector<std::uint32_t>>& localAddresses);

} // namespace dcs::reports
