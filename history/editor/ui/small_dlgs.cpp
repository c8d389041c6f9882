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
    auto* row = new QHBoxLayout;
    for (std::size_t i = 0; i < m_edits.size(); ++i) {
        if (i > 0)
            row->addWidget(new QLabel(".", this));
        auto* edit = new QSpinBox(this);
        edit->setObjectName(QString("1024_%1").arg(i));
        edit->setRange(0, 255);
        edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
        edit->setAlignment(Qt::AlignCenter);
        edit->setFixedWidth(50);
        edit->setValue(m_fields[i]);
        row->addWidget(edit);
        m_edits[i] = edit;
    }
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(makeButtonRow({}));
}

void CHisStationAddressDlg::accept()
{
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        m_fields[i] = m_edits[i]->value();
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
