// The address dialog.
#include "management/ui/ip_address_dlg.h"

#include "management/core/destination.h"
#include "management/core/dorvane_texts.h"
#include "management/ui/ui_text.h"
#include "platform/net/address_field.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace dcs::management {

// The address and port passed in stay the dialog's result until OK overwrites them. The controls
// are children of the dialog, which deletes them, so the pointers kept here do not own them.
CIPAddressDlg::CIPAddressDlg(Log& log, std::string addressText, std::uint16_t port, QWidget* parent)
    : QDialog(parent), m_log(log), m_strIP(std::move(addressText)), m_nPort(port)
{
    setObjectName("CIPAddressDlg");
    setWindowTitle(QText(kAddressDialogCaption));
    auto* addressLabel = new QLabel(QText(kAddressLabel), this);
    addressLabel->setObjectName("addressLabel");
    m_address = new ui::IpAddressEdit(this);
    m_address->setObjectName("address1000");
    m_address->setMinimumWidth(150);
    auto* portLabel = new QLabel(QText(kPortLabel), this);
    portLabel->setObjectName("portLabel");
    m_port = new QLineEdit(this);
    m_port->setObjectName("edit1001");
    m_ok = new QPushButton(QText(kOk), this);
    m_ok->setObjectName("IDOK");
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QText(kCancel), this);
    m_cancel->setObjectName("IDCANCEL");
    // OK goes through the check in accept() below, while Cancel goes straight to QDialog and
    // touches neither value.
    connect(m_ok, &QPushButton::clicked, this, &CIPAddressDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(10);
    grid->addWidget(addressLabel, 0, 0);
    grid->addWidget(m_address, 0, 1);
    grid->addWidget(m_ok, 0, 2);
    grid->addWidget(portLabel, 1, 0);
    grid->addWidget(m_port, 1, 1);
    grid->addWidget(m_cancel, 1, 2);

    // The dialog's start: the current port and the offered address.
    m_port->setText(QString::number(m_nPort));
    // The fields show the offered address and not the one passed in, which AddressText() still
    // returns after Cancel.
    const std::string offered = kOfferedAddress;
    m_address->setOctets({AddressField(offered, 0), AddressField(offered, 1), AddressField(offered, 2),
                          AddressField(offered, 3)});
    m_address->field(0)->setFocus();
}

void CIPAddressDlg::accept()
{
    // The port is checked before anything is written, so a refused OK changes neither value.
    const auto port = ParsePortText(m_port->text().toStdString());
    if (!port) {
        m_log.Show(Message{kPortRefused, "", MessageKind::Warning});
        // Returning without QDialog::accept() keeps the dialog open; the refused text is selected
        // so that typing replaces it.
        m_port->setFocus();
        m_port->selectAll();
        return;
    }
    const auto o = m_address->octets();
    m_strIP = FormatIpAddress(o[0], o[1], o[2], o[3]);
    m_nPort = *port;
    QDialog::accept();
}

} // namespace dcs::management
