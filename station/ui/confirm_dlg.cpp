// Dialog 145, laid out in dialog units of its font.
#include "station/ui/confirm_dlg.h"

#include "station/ui/dialog_units.h"

namespace dcs::station::ui {

// Builds a fixed-size modal box whose size and control places are computed from the font, then
// fills in the prompt just before each run, so the caller must set prompt before DoModal.
CConfirmDlg::CConfirmDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Dialog");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont font("宋体");
    font.setPointSize(10);
    setFont(font);
    const DialogUnits du(font);
    // With baseX 8 and baseY 16, for example, this gives 140*8/4 = 280 by 71*16/8 = 142 pixels.
    setFixedSize(du.rect(0, 0, 140, 71).size());
    m_confirm = new QPushButton("Confirm", this);
    m_confirm->setObjectName("confirm");
    m_confirm->setGeometry(du.rect(41, 49, 50, 14));
    m_confirm->setDefault(true);
    m_confirm->setAutoDefault(true);
    connect(m_confirm, &QPushButton::clicked, this, &QDialog::accept);
    m_static = new QLabel("Static", this);
    m_static->setObjectName(QString::number(kConfirmPromptId));
    m_static->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_static->setWordWrap(true);
    m_static->setGeometry(du.rect(25, 13, 85, 26));
}

void CConfirmDlg::OnInitDialog() { m_static->setText(QString::fromStdString(prompt)); }

int CConfirmDlg::DoModal()
{
    OnInitDialog();
    // Escape and the close box reject the dialog, so both end as IDCANCEL.
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

} // namespace dcs::station::ui
