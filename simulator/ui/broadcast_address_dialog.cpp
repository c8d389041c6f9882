// Dialog 135.
#include "simulator/ui/broadcast_address_dialog.h"
#include "simulator/addresses/address_text.h"
#include "simulator/ui/dialog_buttons.h"
#include "platform/ui/ip_address_edit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace dcs::simulator {

namespace {

ui::IpAddressEdit::Fields fieldsOf(const IpAddressControl& c) { return c.fields; }

} // namespace

// Keeps a reference to `dlg`, which must outlive the dialog. The two address texts are formatted
// here, before anything can be edited, and stay the opening values that OnLocalBroadcast gets at
// each toggle.
BroadcastAddressDialog::BroadcastAddressDialog(CBroadcastAddressDlg& dlg, LocalAddressTable local, Log& log,
                                               QWidget* parent)
    : QDialog(parent), m_dlg(dlg), m_local(std::move(local)), m_log(log),
      m_openedController(FormatIpAddress(dlg.m_controller)), m_openedBroadcast(FormatIpAddress(dlg.m_broadcast))
{
    setObjectName("CBroadcastAddressDlg");
    setWindowTitle(QString::fromUtf8(CBroadcastAddressDlg::kCaption));
    m_controller = new IpAddressEdit(this);
    m_controller->setObjectName("ip1020");
    m_broadcast = new IpAddressEdit(this);
    m_broadcast->setObjectName("ip1019");
    m_list = new QListWidget(this);
    m_list->setObjectName("list1021");
    m_list->setMaximumHeight(fontMetrics().height() * 5);
    m_localBroadcast = new QCheckBox(QString::fromUtf8(CBroadcastAddressDlg::kLocalBroadcastText), this);
    m_localBroadcast->setObjectName("check1037");
    auto* hint = new QLabel(QString::fromUtf8(CBroadcastAddressDlg::kHint), this);
    hint->setObjectName("hint");
    hint->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8(CBroadcastAddressDlg::kControllerLabel), m_controller);
    form->addRow(QString::fromUtf8(CBroadcastAddressDlg::kBroadcastLabel), m_broadcast);
    form->addRow(QString::fromUtf8(CBroadcastAddressDlg::kListLabel), m_list);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_localBroadcast);
    layout->addWidget(hint);
    layout->addLayout(okCancelButtons(this));
    setMinimumWidth(fontMetrics().horizontalAdvance(QString::fromUtf8("广")) * 26);

    // The rows must exist before one can be selected, so the list is filled first. A negative
    // selection means that no row is chosen.
    for (const std::string& a : m_dlg.m_addressList)
        m_list->addItem(QString::fromStdString(a));
    if (m_dlg.m_listSelection >= 0)
        m_list->setCurrentRow(m_dlg.m_listSelection);
    m_list->setEnabled(m_dlg.m_listEnabled);
    // Set before the signal is connected; otherwise showing the stored tick would already run
    // OnLocalBroadcast.
    m_localBroadcast->setChecked(m_dlg.m_localBroadcast);
    showControls();
    connect(m_localBroadcast, &QCheckBox::toggled, this, [this](bool ticked) {
        // The order matters: the typed fields go into the logic first, the logic then changes its
        // controls, and these are shown again. Without the first step showControls would overwrite
        // the user's typing with older fields.
        takeControls();
        m_dlg.OnLocalBroadcast(ticked, m_local, m_openedController, m_openedBroadcast);
        showControls();
    });
}

// Logic to widgets, for fields and enabled state; the counterpart of takeControls, which carries
// no enabled state back.
void BroadcastAddressDialog::showControls()
{
    m_controller->setFields(fieldsOf(m_dlg.m_controllerControl));
    m_broadcast->setFields(fieldsOf(m_dlg.m_broadcastControl));
    m_controller->setEnabled(m_dlg.m_controllerControl.enabled);
    m_broadcast->setEnabled(m_dlg.m_broadcastControl.enabled);
}

void BroadcastAddressDialog::takeControls()
{
    m_dlg.m_controllerControl.fields = m_controller->fields();
    m_dlg.m_broadcastControl.fields = m_broadcast->fields();
    // currentRow is -1 when nothing is selected, which fits the constructor's test for a negative
    // selection.
    m_dlg.m_listSelection = m_list->currentRow();
}

void BroadcastAddressDialog::accept()
{
    // OnOK judges the fields held in the logic, not the widgets, so they have to be taken over
    // first.
    takeControls();
    // A returned text is the refusal. It goes to the log, and as QDialog::accept is not reached,
    // the dialog stays open with the input kept.
    if (const auto refused = m_dlg.OnOK()) {
        m_log.message(*refused);
        return;
    }
    QDialog::accept();
}

// The runner holds `log` by reference, so the log must outlive it; the two functions are moved
// into it.
AddressDialogRunner addressDialogRunner(std::function<LocalAddressTable()> local, Log& log,
                                        std::function<QWidget*()> parent)
{
    return [local = std::move(local), &log, parent = std::move(parent)](CBroadcastAddressDlg& dlg) {
        // Both functions are called at each run, so addresses and parent window are those of that
        // moment. An empty `local` gives an empty table, an empty `parent` a dialog without a
        // parent.
        BroadcastAddressDialog dialog(dlg, local ? local() : LocalAddressTable{}, log, parent ? parent() : nullptr);
        return dialog.exec() == QDialog::Accepted;
    };
}

} // namespace dcs::simulator
