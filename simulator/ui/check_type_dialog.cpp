// Dialog 137.
#include "simulator/ui/check_type_dialog.h"
#include "simulator/ui/dialog_buttons.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dcs::simulator {

CheckTypeDialog::CheckTypeDialog(CCheckTypeDlg& data, QWidget* parent) : QDialog(parent), m_data(data)
{
    setObjectName("CCheckTypeDlg");
    setWindowTitle(QString::fromUtf8(CCheckTypeDlg::kCaption));
    m_noCheck = new QCheckBox(QString::fromUtf8(CCheckTypeDlg::kNoCheckText), this);
    m_noCheck->setObjectName(QString("check%1").arg(kNoCheck));
    m_noCheck->setChecked(m_data.m_bNoCheck != 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_noCheck);
    auto* groups = new QHBoxLayout;
    const char* titles[2] = {"仿真机侧点确认", "DCS侧点确认"};
    // The stored choice is also the button's place in its group: 0 by name, 1 by index.
    const std::int32_t chosen[2] = {m_data.m_nRadioA, m_data.m_nRadioB};
    for (int g = 0; g < 2; ++g) {
        auto* box = new QGroupBox(QString::fromUtf8(titles[g]), this);
        auto* inner = new QVBoxLayout(box);
        for (int b = 0; b < 2; ++b) {
            // Radio buttons with the same parent exclude each other, so the group box as parent
            // makes the two sides independent choices.
            auto* r = new QRadioButton(QString::fromUtf8(b == 0 ? "按点名" : "按索引号"), box);
            // Group and button give the place in one flat array: the second group's "按索引号" is 2 *
            // 1 + 1 = 3.
            r->setObjectName(QString("radio%1").arg(kRadios[2 * g + b]));
            r->setChecked(chosen[g] == b);
            inner->addWidget(r);
            m_radios[2 * g + b] = r;
        }
        groups->addWidget(box);
    }
    layout->addLayout(groups);
    layout->addLayout(okCancelButtons(this));
    // The box was ticked before the signal is connected, so the first state has to be applied by
    // hand.
    enableRadios();
    connect(m_noCheck, &QCheckBox::toggled, this, [this] { enableRadios(); });
}

// Gives nullptr for an id that is not in kRadios.
QRadioButton* CheckTypeDialog::radio(int id) const
{
    for (int i = 0; i < 4; ++i)
        if (kRadios[i] == id)
            return m_radios[i];
    return nullptr;
}

// Disabling leaves the checked buttons as they are, so unticking the box brings the earlier
// choices back.
void CheckTypeDialog::enableRadios()
{
    const bool enabled = !m_noCheck->isChecked();
    for (QRadioButton* r : m_radios)
        r->setEnabled(enabled);
}

void CheckTypeDialog::accept()
{
    // Places 1 and 3 are the two "按索引号" buttons; with one unchecked, its side is stored as 0, by
    // name. The radios are read even when the box has disabled them.
    m_data.m_bNoCheck = m_noCheck->isChecked() ? 1 : 0;
    m_data.m_nRadioA = m_radios[1]->isChecked() ? 1 : 0;
    m_data.m_nRadioB = m_radios[3]->isChecked() ? 1 : 0;
    QDialog::accept();
}

std::optional<CheckOptions> runCheckTypeDialog(QWidget* parent)
{
    // Fresh data for each run, so the dialog opens with the defaults of CCheckTypeDlg, not the
    // last choice. Cancelling gives nullopt, which the caller can tell from any set of options.
    CCheckTypeDlg data;
    CheckTypeDialog dialog(data, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return data.options();
}

} // namespace dcs::simulator
