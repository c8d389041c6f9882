// The download target dialog.
#include "graphic_editor/ui/download_dlg.h"

#include "graphic_editor/doc/editing_texts.h"
#include "graphic_editor/doc/picture_download.h"
#include "graphic_editor/ui/folder_pick_dlg.h"
#include "platform/ui/ip_address_edit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dcs::graphics {

// Collects the two inputs of a download, the address text and the folder, in public members that
// the caller reads after the dialog is accepted. The address text is rebuilt whenever one of the
// four fields changes, and the folder changes only through the nested picker.
CDownloadDlg::CDownloadDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("downloadDialog");
    setWindowTitle(kDownloadTitle);
    m_addressCtrl = new dcs::ui::IpAddressEdit(this);
    m_addressCtrl->setObjectName("address");
    m_folderLabel = new QLabel(this);
    m_folderLabel->setObjectName("folderText");
    m_folderLabel->setFrameShape(QFrame::StyledPanel);
    m_folderLabel->setMinimumWidth(240);
    m_folderDlg = new CFolderPickDlg(this);
    auto* choose = new QPushButton(kFolderButton, this);
    choose->setObjectName("chooseFolder");
    auto* send = new QPushButton(kDownloadButton, this);
    send->setObjectName("ok");
    send->setDefault(true);
    auto* cancel = new QPushButton("取消", this);
    cancel->setObjectName("cancel");
    // The text follows edits only, so it stays empty until one of the fields first changes.
    for (int k = 0; k < 4; ++k)
        connect(m_addressCtrl->field(k), &QLineEdit::textChanged, this, [this] { OnAddressChanged(); });
    connect(choose, &QPushButton::clicked, this, [this] { OnChooseFolder(); });
    connect(send, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(kDownloadAddressLabel, this), 0, 0, 1, 2);
    grid->addWidget(m_addressCtrl, 1, 0, 1, 2);
    grid->addWidget(new QLabel(kDownloadFolderLabel, this), 2, 0, 1, 2);
    grid->addWidget(m_folderLabel, 3, 0);
    grid->addWidget(choose, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(send);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 4, 0, 1, 2);
}

void CDownloadDlg::showEvent(QShowEvent* event)
{
    // A dialog that is shown again would otherwise return the keyboard to the widget that had it
    // last.
    m_addressCtrl->setFocus();
    QDialog::showEvent(event);
}

void CDownloadDlg::OnAddressChanged()
{
    // All four octets are read again whichever field changed. An octet of 200 stands as 200 in the
    // decimal half and as c8 in the hexadecimal half.
    const auto f = m_addressCtrl->octets();
    m_addressText = QString::fromStdString(DownloadAddressText(f[0], f[1], f[2], f[3]));
}

void CDownloadDlg::OnChooseFolder()
{
    // The picker keeps its own folder between runs, so it is reset to the accepted one each time.
    // After a cancel, the folder and its label stay as they were.
    m_folderDlg->m_folder = m_folder;
    if (m_folderDlg->exec() == QDialog::Accepted) {
        m_folder = m_folderDlg->m_folder;
        m_folderLabel->setText(m_folder);
    }
}

} // namespace dcs::graphics
