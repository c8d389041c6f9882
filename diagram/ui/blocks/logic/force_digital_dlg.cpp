// The dialog of a forced digital output's value.
#include "diagram/ui/blocks/logic/force_digital_dlg.h"

#include "diagram/blocks/common/parse_number_list.h"
#include "diagram/ui/dialog_buttons.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <array>

namespace dcs::diagram {

CForceDigitalDlg::CForceDigitalDlg(QWidget* parent) : QDialog(parent), m_list(new QComboBox)
{
    setObjectName("CForceDigitalDlg");
    setWindowTitle(QString::fromUtf8("设置强制值"));
    auto* frame = new QGroupBox(this);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(new QLabel(QString::fromUtf8("请设置强制值："), frame));
    m_list->setParent(frame);
    m_list->setObjectName("combo1312");
    m_list->addItems({"0", "1"});
    m_list->setCurrentIndex(0);
    m_list->setMinimumWidth(80);
    row->addWidget(m_list);
    connect(m_list, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        std::array<double, 1> first{};
        int count = 0;
        ParseNumberList(m_list->itemText(index).toStdString(), first, count);
        if (count > 0)
            m_value = first[0];
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    AddDialogButtons(*this, *buttons, true, false);
    layout->addLayout(buttons);
}

std::optional<int> AskForcedDigitalValue(QWidget* parent)
{
    CForceDigitalDlg dlg(parent);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.m_value != 0.0 ? 1 : 0;
}

} // namespace dcs::diagram
