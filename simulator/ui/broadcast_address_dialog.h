// Dialog 135 "广播地址设置" over the address dialog's logic (CBroadcastAddressDlg): the controller
// address 1020 ("虚拟DPU地址："), the broadcast address 1019 ("广播网段地址："), this computer's
// addresses in list 1021 ("Nexlo地址："), the box "本机广播" (1037) and the explanation. OK refuses
// an address with a blank field with its message and stays open.
#pragma once

#include "platform/log/log.h"
#include "simulator/addresses/broadcast_address_dlg.h"

#include <QDialog>

class QCheckBox;
class QListWidget;

namespace dcs::ui {
class IpAddressEdit;
}

namespace dcs::simulator {

using ui::IpAddressEdit;

class BroadcastAddressDialog : public QDialog {
public:
    // `dlg` has been opened (OnInitDialog) with this computer's addresses `local`.
    BroadcastAddressDialog(CBroadcastAddressDlg& dlg, LocalAddressTable local, Log& log, QWidget* parent = nullptr);

    IpAddressEdit* controllerEdit() const { return m_controller; }
    IpAddressEdit* broadcastEdit() const { return m_broadcast; }
    QListWidget* addressList() const { return m_list; }
    QCheckBox* localBroadcastBox() const { return m_localBroadcast; }

    void accept() override;

private:
    void showControls();
    void takeControls();

    CBroadcastAddressDlg& m_dlg;
    LocalAddressTable m_local;
    Log& m_log;
    std::string m_openedController;
    std::string m_openedBroadcast;
    IpAddressEdit* m_controller = nullptr;
    IpAddressEdit* m_broadcast = nullptr;
    QListWidget* m_list = nullptr;
    QCheckBox* m_localBroadcast = nullptr;
};

// The runner of the address dialog over `parent`.
AddressDialogRunner addressDialogRunner(std::function<LocalAddressTable()> local, Log& log,
                                        std::function<QWidget*()> parent = {});

} // namespace dcs::simulator
