// The address dialog ("广播地址设置") without its window: the controller and broadcast address
// controls, the list of this computer's addresses for the communication address, the check box
// "本机广播", and what opening, ticking and OK do. Its data are the four octets of the broadcast
// address and the four of the controller address.
#pragma once

#include "simulator/addresses/local_addresses.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dcs::simulator {

// An IP-address control: four fields, each of which may be left blank.
struct IpAddressControl {
    std::array<std::optional<std::uint8_t>, 4> fields;
    bool enabled = true;

    void set(const std::array<std::uint8_t, 4>& octets);
    bool allFilled() const;
};

class CBroadcastAddressDlg {
public:
    static constexpr int kDialog = 135;
    static constexpr const char* kCaption = "广播地址设置";
    static constexpr const char* kControllerLabel = "虚拟DPU地址：";
    static constexpr const char* kBroadcastLabel = "广播网段地址：";
    static constexpr const char* kListLabel = "Nexlo地址：";
    static constexpr const char* kLocalBroadcastText = "本机广播";
    static constexpr const char* kHint =
        "    请设置Zatlo地址和广播地址。按取消Zalto地址为本机第一块网卡地址，广播地址为“127.0.0.1”"
        "（本机广播），按确定广播地址为输入的地址。";
    static constexpr const char* kBadBroadcastText = "网段IP地址设置有误!";
    static constexpr const char* kBadControllerText = "Zalto的IP地址设置有误!";

    // The dialog's data.
    std::array<std::uint8_t, 4> m_broadcast{};
    std::array<std::uint8_t, 4> m_controller{};

    // Its controls.
    IpAddressControl m_controllerControl;      // 1020
    IpAddressControl m_broadcastControl;       // 1019
    std::vector<std::string> m_addressList;    // 1021
    int m_listSelection = -1;
    bool m_listEnabled = true;
    bool m_localBroadcast = false;             // 1037

    // Set by OK: the selected entry of the list (the first when none is selected; the address it
    // had when the list is empty).
    std::string m_communicationAddress;

    // Opening: both controls from the data, the list filled with this computer's addresses, the
    // entry equal to the communication address selected when there is more than one, the list
    // enabled unless it holds exactly one entry, the check box cleared.
    void OnInitDialog(const LocalAddressTable& local, const std::string& communicationAddress);
    // Ticking "本机广播" sets the controller control to the first local address and the broadcast
    // control to 127.0.0.255 and disables both; clearing it sets them from the current controller
    // and broadcast addresses and enables both.
    void OnLocalBroadcast(bool ticked, const LocalAddressTable& local, const std::string& controllerAddress,
                          const std::string& broadcastAddress);
    // OK: the message to show, the dialog staying open; or nothing, the data stored and the
    // dialog closing.
    std::optional<std::string> OnOK();
};

// Runs the dialog: the window (or a test) acts on the opened dialog and answers true for OK
// (after OnOK accepted it) or false for Cancel.
using AddressDialogRunner = std::function<bool(CBroadcastAddressDlg&)>;

} // namespace dcs::simulator
