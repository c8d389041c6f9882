// The download target dialog CDownloadDlg (dialog 188 "文件下装："): the operator station's
// address in an IP address field, kept as the address text "%d.%d.%d.%d   %x.%x.%x.%x" on every
// change, and the folder to send, chosen with the folder picker. The view keeps one dialog and shows
// it again: each showing opens with the keyboard in the address's first field.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;

namespace dcs::ui {
class IpAddressEdit;
}

namespace dcs::graphics {

class CFolderPickDlg;

class CDownloadDlg : public QDialog {
public:
    explicit CDownloadDlg(QWidget* parent = nullptr);

    QString m_addressText;
    QString m_folder;
    dcs::ui::IpAddressEdit* AddressCtrl() const { return m_addressCtrl; }
    CFolderPickDlg* FolderDlg() const { return m_folderDlg; }
    // Button 1225: the folder picker; on OK its folder.
    void OnChooseFolder();

protected:
    // Every showing starts with the keyboard in the address's first field.
    void showEvent(QShowEvent* event) override;

private:
    void OnAddressChanged();
    dcs::ui::IpAddressEdit* m_addressCtrl;
    QLabel* m_folderLabel;
    CFolderPickDlg* m_folderDlg;
};

} // namespace dcs::graphics
