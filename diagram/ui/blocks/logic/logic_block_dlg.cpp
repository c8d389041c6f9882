// The logic and dynamic blocks' dialog frame.
#include "diagram/ui/blocks/logic/logic_block_dlg.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

namespace dcs::diagram {

void LogicBlockDlg::accept()
{
    Remember();
    CBlockDlg::accept();
}

LogicCheck LogicBlockDlg::CheckValues()
{
    return CheckLogicBlockNumber(m_page, OpeningNumber(), m_blockNumber, Context().NumberTaken());
}

CheckResult LogicBlockDlg::Check()
{
    const LogicCheck r = CheckValues();
    if (!r)
        return std::nullopt;
    m_pending = r->restore;
    DialogRefusal box = r->box;
    box.restore = r->restore == LogicField::BlockNumber ? RestoreField::BlockNumber : RestoreField::None;
    return box;
}

void LogicBlockDlg::Restore(RestoreField field)
{
    if (field == RestoreField::BlockNumber)
        CBlockDlg::Restore(field);
    else if (m_pending != LogicField::None)
        PutBack(m_pending);
    m_pending = LogicField::None;
    ShowValues();
}

void LogicBlockDlg::DigitalInputLists(FieldGrid& grid, int firstId, int count)
{
    for (int i = 0; i < count; ++i)
        DigitalInputList(grid, QString("DI%1:").arg(i + 1), firstId + i, i);
}

void LogicBlockDlg::RadioGroup(const QString& title, std::span<const int> ids, std::span<const std::string_view> items,
                               int& member, int columns)
{
    auto* box = new QGroupBox(title, this);
    auto* grid = new QGridLayout(box);
    auto* group = new QButtonGroup(box);
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(items[i].data(), static_cast<qsizetype>(items[i].size())), box);
        r->setObjectName(QString("radio%1").arg(i < ids.size() ? ids[i] : 0));
        group->addButton(r, static_cast<int>(i));
        grid->addWidget(r, static_cast<int>(i) / columns, static_cast<int>(i) % columns);
    }
    AddToBody(box);
    AddField(box,
             [group, &member] {
                 if (QAbstractButton* b = group->button(member))
                     b->setChecked(true);
             },
             [group, &member] {
                 if (group->checkedId() >= 0)
                     member = group->checkedId();
                 return true;
             });
}

} // namespace dcs::diagram
