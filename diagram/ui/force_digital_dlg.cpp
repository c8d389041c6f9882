// The forced value of a digital output.
#include "diagram/ui/force_digital_dlg.h"

#include "diagram/online/output_forcing.h"
#include "diagram/ui/forcing_dialogs.h"

namespace dcs::diagram {

// Offers the digital values in a list and keeps m_value equal to the number read from the chosen
// entry; the first entry is selected before the connection, so m_value then still holds its
// initial 0.
CForceDigitalDlg::CForceDigitalDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("CForceDigitalDlg");
    setWindowTitle(QString::fromUtf8("设置强制值"));
    m_list = DropDownList(this, "combo1312", ForceDigitalEntries());
    m_list->setCurrentIndex(0);
    connect(m_list, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            m_value = m_list->itemText(index).toDouble();
    });
    ArrangePromptDialog(*this, "请设置强制值：", m_list);
}

} // namespace dcs::diagram
