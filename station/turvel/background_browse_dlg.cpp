// The background browse dialog.
#include "station/turvel/background_browse_dlg.h"

#include "station/turvel/turvel_dialog.h"
#include "station/turvel/turvel_texts.h"
#include "station/ui/confirm_dlg.h"
#include "station/ui/message_box.h"

#include <QPushButton>

namespace dcs::station {

CBackgroundBrowseDlg::CBackgroundBrowseDlg(QWidget* parent) : QDialog(parent)
{
    const ui::DialogUnits du = SetUpTurvelDialog(*this, kBrowseCaption);
    m_list = new ui::ChoiceList(this);
    m_list->setObjectName(QString::number(kBrowseListId));
    m_list->setSortingEnabled(true);
    m_list->setGeometry(du.rect(7, 7, 130, 150));
    // A double click takes the same path as the OK button, so chosenPicture is filled before the
    // dialog closes.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
    auto* ok = AddDialogButton(this, ui::IDOK, "确定", du.rect(146, 7, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    auto* cancel = AddDialogButton(this, ui::IDCANCEL, "取消", du.rect(146, 26, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(du.rect(0, 0, 203, 164).size());
}

void CBackgroundBrowseDlg::OnInitDialog()
{
    m_list->clear();
    // Cleared on each run, so a cancelled dialog leaves an empty name and not the choice of an
    // earlier run.
    chosenPicture.clear();
    std::error_code ec;
    // With the error code overload a missing folder sets ec and does not throw.
    std::filesystem::directory_iterator it(pictureFolder, ec);
    if (ec) {
        ui::ShowMessage(this, std::string(kBrowseFolderError));
        return;
    }
    for (const auto& entry : it)
        if (entry.path().extension() == kPictureExtension && entry.is_regular_file(ec))
            m_list->addItem(QString::fromStdString(entry.path().filename().string()));
}

void CBackgroundBrowseDlg::OnOK()
{
    chosenPicture = m_list->ChosenText();
    accept();
}

int CBackgroundBrowseDlg::DoModal()
{
    // Reads pictureFolder, which must be set by now; after a folder error the dialog still opens.
    OnInitDialog();
    return exec() == QDialog::Accepted ? ui::IDOK : ui::IDCANCEL;
}

} // namespace dcs::station
