// CIPAddressDlg, dialog 130 "输入IP地址对话框": the destination address (control 1000, offered as
// 255.255.255.0) and port (edit 1001) of the management datagrams. OK refuses a port that is not a
// whole number from 1 to 65535 with "“请填入一个正整数。”" and stays open; otherwise it writes the
// address as "%d.%d.%d.%d" and the port. Cancel leaves both as they were.
#pragma once

#include "platform/log/log.h"
#include "platform/ui/ip_address_edit.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <string>

namespace dcs::management {

class CIPAddressDlg : public QDialog {
public:
    CIPAddressDlg(Log& log, std::string addressText, std::uint16_t port, QWidget* parent = nullptr);

    // The values: as given, or as written by OK.
    const std::string& AddressText() const { return m_strIP; }
    std::uint16_t Port() const { return m_nPort; }

    ui::IpAddressEdit* AddressControl() const { return m_address; }
    QLineEdit* PortEdit() const { return m_port; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

    void accept() override; // OnOK

private:
    Log& m_log;
    std::string m_strIP;
    std::uint16_t m_nPort;
    ui::IpAddressEdit* m_address;
    QLineEdit* m_port;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace dcs::management
