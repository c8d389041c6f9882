// Dialog 135 "广播地址设置" of the link over its address dialog's logic: the broadcast address 1019
// ("广播网段地址："), the controller host address 1020 ("虚拟DPU地址："), this computer's address
// 1021 ("Nexlo地址：", disabled, shown only), the box "本机广播" (1037) and the explanation. OK
// refuses an address with a blank field with its message and stays open.
#pragma once

#include "platform/log/log.h"
#include "simulator/veldix/core/controller_addresses.h"

#include <QDialog>

#include <functional>
#include <string>

class QCheckBox;
class QLabel;

namespace dcs::ui {
class IpAddressEdit;
}

namespace dcs::veldix {

class CBroadcastAddressDlg : public QDialog {
public:
    static constexpr const char* kHint =
        "请设置虚拟DPU（Zalto）所在计算机的地址和广播网段地址。取消则以本机第一个网络地址作为虚拟DPU地址，"
        "并在本机回环地址上广播。";

    // `dlg` has been opened (OnInitDialog); `ownNow` finds this computer's address again.
    CBroadcastAddressDlg(AddressDialog& dlg, std::function<std::string()> ownNow, Log& log,
                         QWidget* parent = nullptr);

    ui::IpAddressEdit* broadcastEdit() const { return m_broadcast; }
    ui::IpAddressEdit* controllerEdit() const { return m_controller; }
    ui::IpAddressEdit* ownEdit() const { return m_own; }
    QCheckBox* localBroadcastBox() const { return m_localBroadcast; }
    void accept() override;

private:
    void showControls();
    void takeControls();

    AddressDialog& m_dlg;
    std::function<std::string()> m_ownNow;
    Log& m_log;
    std::string m_openedController;
    std::string m_openedBroadcast;
    ui::IpAddressEdit* m_broadcast = nullptr;
    ui::IpAddressEdit* m_controller = nullptr;
    ui::IpAddressEdit* m_own = nullptr;
    QCheckBox* m_localBroadcast = nullptr;
};

// The runner of the dialog over `parent`.
AddressDialogRun addressDialogRun(std::function<std::string()> ownNow, Log& log,
                                  std::function<QWidget*()> parent = {});

} // namespace dcs::veldix
