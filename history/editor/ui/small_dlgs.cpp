// The address and search dialogs.
#include "history/editor/ui/small_dlgs.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace dcs::history {

CHisStationAddressDlg::CHisStationAddressDlg(CParvekDoc& doc, QWidget* parent)
    : ParvekDialog(doc, parent, "158"), m_fields(doc.HisStationAddressFields())
{
    setWindowTitle(QString::fromUtf8("历史站在管理网段中的地址"));
    m_address = new ui::IpAddressEdit(this);
    m_address->setObjectName("1024");
    m_address->setFixedWidth(150);
    m_address->setOctets(m_fields);
    auto* row = new QHBoxLayout;
    row->addWidget(m_address);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(makeButtonRow({}));
    m_address->setFocus();
}

void CHisStationAddressDlg::accept()
{
    m_fields = m_address->octets(); // a blank field is 0
    QDialog::accept();
}

CSearchRecordDlg::CSearchRecordDlg(CParvekDoc& doc, QWidget* parent)
    : ParvekDialog(doc, parent, "198"), m_strSearch(doc.m_strSearch)
{
    setWindowTitle(QString::fromUtf8("记录点搜索"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::fromUtf8("请输入点名："), this));
    m_edit = new QLineEdit(qs(m_strSearch), this);
    m_edit->setObjectName("1116");
    m_edit->setMinimumWidth(180);
    row->addWidget(m_edit, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(makeButtonRow({}));
}

void CSearchRecordDlg::accept()
{
    m_strSearch = us(m_edit->text());
    QDialog::accept();
}

void OnHisStationAddress(CParvekDoc& doc, QWidget* parent)
{
    CHisStationAddressDlg dlg(doc, parent);
    if (ParvekDialog::RunNested(dlg) == QDialog::Accepted)
        doc.SetHisStationAddress(dlg.m_fields);
}

SearchHit OnSearchRecord(CParvekDoc& doc, QWidget* parent)
{
    CSearchRecordDlg dlg(doc, parent);
    if (ParvekDialog::RunNested(dlg) != QDialog::Accepted)
        return {};
    return doc.OnSearchRecord(dlg.m_strSearch);
}

} // namespace dcs::history
