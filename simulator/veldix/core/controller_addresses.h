// The link's addresses: its own address (the first IPv4 address of the host's interfaces, as the
// Nexlo core takes it), the controller host and broadcast addresses of "Zalto.txt" confirmed in the
// address dialog at every start, and the peer address derived from them. The values live in an
// AddressBook (controller, broadcast, own = communication address, peer; NetA and NetB as the
// network octets), so that the worker threads read them whole while the dialog changes them.
#pragma once

#include "platform/log/log.h"
#include "simulator/addresses/address_book.h"
#include "simulator/addresses/broadcast_address_dlg.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace dcs::veldix {

struct OwnAddress {
    std::string text;
    std::uint32_t value = 0; // host byte order
};

// The first non-loopback IPv4 address of the host's interfaces (loopback only when there is no
// other). No address at all: the message "在获取主信息时出错!" and nothing.
std::optional<OwnAddress> FindOwnAddress(const simulator::LocalAddressSource& source, Log& log);

// The values after the keys of "Zalto.txt" as the link reads them: a line ends at CR (dropped),
// LF bytes are skipped, a last line without CR ends at the end of the file; for every line that
// holds "IP Address:" (anywhere in it) the next line is the controller host address, for every
// line that holds "bcAddr:" the next line is the broadcast address.
struct AddressFileKeys {
    std::optional<std::string> controllerAddress;
    std::optional<std::string> broadcastAddress;
};
AddressFileKeys readAddressFileKeys(std::string_view text);

// The address dialog (dialog 135) without its window: its numbers and controls, and what opening,
// ticking "本机广播" and OK do.
struct AddressDialog {
    static constexpr int kDialog = 135;
    static constexpr const char* kCaption = "广播地址设置";
    static constexpr const char* kBroadcastLabel = "广播网段地址：";  // 1019
    static constexpr const char* kControllerLabel = "虚拟DPU地址：";  // 1020
    static constexpr const char* kOwnLabel = "Nexlo地址：";            // 1021
    static constexpr const char* kLocalBroadcastText = "本机广播";     // 1037
    static constexpr const char* kBadBroadcastText = "网段IP地址设置有误!";
    static constexpr const char* kBadControllerText = "Zalto的IP地址设置有误!";

    // The dialog's numbers, in address order.
    std::array<std::uint8_t, 4> broadcast{};
    std::array<std::uint8_t, 4> controller{};
    // Its controls.
    simulator::IpAddressControl broadcastControl;  // 1019
    simulator::IpAddressControl controllerControl; // 1020
    std::string ownAddress;                        // 1021, disabled, shown only
    bool localBroadcast = false;                   // 1037

    // The controls from the numbers and the own address.
    void OnInitDialog(const std::string& own);
    // Ticked: the own address (found again by the caller) into 1020 and "127.0.0.255" into 1019
    // and the numbers, both disabled. Cleared: the current controller and broadcast addresses
    // into the controls, both enabled.
    void OnLocalBroadcast(bool ticked, const std::string& ownNow, const std::string& controllerAddress,
                          const std::string& broadcastAddress);
    // OK: the message to show while a control has an empty field (the dialog stays), or nothing
    // with the numbers taken from the controls.
    std::optional<std::string> OnOK();
};

// Runs the dialog: the window (or a test) acts on the opened dialog and answers true for OK
// (after OnOK accepted it) or false for Cancel. Without a runner the dialog counts as accepted as
// it opened.
using AddressDialogRun = std::function<bool(AddressDialog&)>;

// Start-up: "Zalto.txt" of the program folder presets the dialog when both keys were found (else
// the own address and 127.0.0.1); the dialog is always shown. OK: both addresses from the dialog
// and the file written anew with its six lines (own address as "ComAddr:"). Cancel: controller
// host = own address, broadcast "127.0.0.255", the file untouched. Then the peer address.
void LoadControllerAddresses(simulator::AddressBook& book, const std::filesystem::path& programFolder,
                             const OwnAddress& own, const AddressDialogRun& run);

// The command "配置网段地址": the dialog preset from the current addresses; OK sets both, writes the
// file and derives the peer address; Cancel changes nothing. True after OK.
bool OnConfigAddresses(simulator::AddressBook& book, const std::filesystem::path& programFolder,
                       const AddressDialogRun& run);

} // namespace dcs::veldix
