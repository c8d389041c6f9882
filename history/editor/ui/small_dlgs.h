// The two small dialogs of the document's commands: the history station's address (158
// "历史站在管理网段中的地址", the address control 1024) and the record search (198 "记录点搜索",
// "请输入点名：", edit 1116).
#pragma once

#include "history/editor/station_address.h"
#include "history/editor/ui/parvek_dialog.h"
#include "platform/ui/ip_address_edit.h"

namespace dcs::history {

class CHisStationAddressDlg : public ParvekDialog {
public:
    CHisStationAddressDlg(CParvekDoc& doc, QWidget* parent = nullptr);
    void accept() override;

    StationAddressFields m_fields{};
    ui::IpAddressEdit* AddressControl() const { return m_address; }

private:
    ui::IpAddressEdit* m_address = nullptr;
};

class CSearchRecordDlg : public ParvekDialog {
public:
    CSearchRecordDlg(CParvekDoc& doc, QWidget* parent = nullptr);
    void accept() override;

    std::string m_strSearch;
    QLineEdit* Edit() const { return m_edit; }

private:
    QLineEdit* m_edit = nullptr;
};

// The address command: the dialog on the document's address; OK gives it the new one.
void OnHisStationAddress(CParvekDoc& doc, QWidget* parent);
// Ctrl+F: the search dialog on the last text; OK starts the search. Nothing found on Cancel.
SearchHit OnSearchRecord(CParvekDoc& doc, QWidget* parent);

} // namespace dcs::history
