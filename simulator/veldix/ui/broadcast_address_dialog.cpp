// Dialog 135 of the link.
#include "simulator/veldix/ui/broadcast_address_dialog.h"

#include "platform/ui/ip_address_edit.h"
#include "simulator/addresses/address_text.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dcs::veldix {

namespace {

ui::IpAddressEdit::Fields fieldsOf(const simulator::IpAddressControl& c) { return c.fields; }

// Octets are written in order without padding, so 7 gives "7" and not "007".
std::string dotted(const std::array<std::uint8_t, 4>& o)
{
    return std::to_string(o[0]) + "." + std::to_string(o[1]) + "." + std::to_string(o[2]) + "." + std::to_string(o[3]);
}

} // namespace

// The two addresses are kept as text as they stood at opening, because the box handler passes
// these opening values to OnLocalBroadcast at each change, whatever has been typed since.
CBroadcastAddressDlg::CBroadcastAddressDlg(AddressDialog& dlg, std::function<std::string()> ownNow, Log& log,
                                           QWidget* parent)
    : QDialog(parent), m_dlg(dlg), m_ownNow(std::move(ownNow)), m_log(log),
      m_openedController(dotted(dlg.controller)), m_openedBroadcast(dotted(dlg.broadcast))
{
    setObjectName("dialog135");
    setWindowTitle(QString::fromUtf8(AddressDialog::kCaption));
    m_broadcast = new ui::IpAddressEdit(this);
    m_broadcast->setObjectName("ip1019");
    m_controller = new ui::IpAddressEdit(this);
    m_controller->setObjectName("ip1020");
    m_own = new ui::IpAddressEdit(this);
    m_own->setObjectName("ip1021");
    m_localBroadcast = new QCheckBox(QString::fromUtf8(AddressDialog::kLocalBroadcastText), this);
    m_localBroadcast->setObjectName("check1037");
    auto* hint = new QLabel(QString::fromUtf8(kHint), this);
    hint->setObjectName("hint");
    hint->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8(AddressDialog::kBroadcastLabel), m_broadcast);
    form->addRow(QString::fromUtf8(AddressDialog::kControllerLabel), m_controller);
    form->addRow(QString::fromUtf8(AddressDialog::kOwnLabel), m_own);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("取消"));
    // OK goes to this class's accept, which can refuse, while Cancel goes straight to
    // QDialog::reject and leaves typed fields out of the logic.
    connect(buttons, &QDialogButtonBox::accepted, this, &CBroadcastAddressDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_localBroadcast);
    layout->addWidget(hint);
    layout->addWidget(buttons);
    // The width is that of 26 Chinese characters in the current font, so it grows with the font.
    setMinimumWidth(fontMetrics().horizontalAdvance(QString::fromUtf8("广")) * 26);

    // The box is set before its signal is connected. In the other order, opening with a ticked box
    // would already run the handler and change the addresses.
    m_localBroadcast->setChecked(m_dlg.localBroadcast);
    showControls();
    connect(m_localBroadcast, &QCheckBox::toggled, this, [this](bool ticked) {
        // Typed fields go into the logic first, since showControls writes the logic's fields back
        // over the edits and would otherwise wipe out what the user typed.
        takeControls();
        m_dlg.OnLocalBroadcast(ticked, m_ownNow ? m_ownNow() : m_dlg.ownAddress, m_openedController,
                               m_openedBroadcast);
        showControls();
    });
}

void CBroadcastAddressDlg::showControls()
{
    m_broadcast->setFields(fieldsOf(m_dlg.broadcastControl));
    m_controller->setFields(fieldsOf(m_dlg.controllerControl));
    m_broadcast->setEnabled(m_dlg.broadcastControl.enabled);
    m_controller->setEnabled(m_dlg.controllerControl.enabled);
    const auto own = simulator::addressOctets(m_dlg.ownAddress);
    m_own->setOctets({own[0], own[1], own[2], own[3]});
    m_own->setEnabled(false);
}

// Just the two editable addresses travel back; the own address is display only.
void CBroadcastAddressDlg::takeControls()
{
    m_dlg.broadcastControl.fields = m_broadcast->fields();
    m_dlg.controllerControl.fields = m_controller->fields();
}

void CBroadcastAddressDlg::accept()
{
    // OnOK judges the logic's fields, not the widgets, so they have to be taken over before it is
    // called.
    takeControls();
    if (const auto refused = m_dlg.OnOK()) {
        m_log.message(*refused);
        return;
    }
    QDialog::accept();
}

AddressDialogRun addressDialogRun(std::function<std::string()> ownNow, Log& log, std::function<QWidget*()> parent)
{
    // The runner can be called repeatedly: each run copies ownNow into a new dialog and asks for
    // the parent again, so the parent window may be made later than the runner. The log is held by
    // reference and has to outlive it.
    return [ownNow = std::move(ownNow), &log, parent = std::move(parent)](AddressDialog& dlg) {
        CBroadcastAddressDlg dialog(dlg, ownNow, log, parent ? parent() : nullptr);
        return dialog.exec() == QDialog::Accepted;
    };
}

} // namespace dcs::veldix
