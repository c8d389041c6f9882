// The time condition and time arithmetic blocks' dialogs.
#include "diagram/ui/blocks/sources/time_condition_dlgs.h"

#include "diagram/blocks/sources/source_rules.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace dcs::diagram {

CTimeCondDlg::CTimeCondDlg(const CTimeCond& block, const BlockDialogContext& context, QWidget* parent)
    : CTemplateBlockDlg("CTimeCondDlg", "时间条件功能块", block, context, parent)
{
    // Three edits to a row, with "/" between the date's and ":" between the time's.
    FieldGrid& setting = Frame("时间设定值", 3);
    m_dateAndTime[0] = &Own(&CTimeCond::m_nYear);
    m_dateAndTime[1] = &Own(&CTimeCond::m_nMonth);
    m_dateAndTime[2] = &Own(&CTimeCond::m_nDay);
    m_dateAndTime[3] = &Own(&CTimeCond::m_nHour);
    m_dateAndTime[4] = &Own(&CTimeCond::m_nMinute);
    m_dateAndTime[5] = &Own(&CTimeCond::m_nSecond);
    const int ids[6] = {1142, 1075, 1076, 1143, 1077, 1078};
    const char* labels[6] = {"日期值：", "/", "/", "时间值：", ":", ":"};
    for (std::size_t i = 0; i < 6; ++i)
        IntegerEdit(setting, Label(labels[i]), ids[i], *m_dateAndTime[i])->setMaximumWidth(60);
    QHBoxLayout* row = BodyRow();
    FieldGrid& valueType = Frame("设定值类型", 1, row);
    RadioParam(valueType, 1134, kTimeCondValueTypes, &CTimeCond::m_nValueType);
    // The two buttons stand at the top of their frame.
    valueType.Layout()->setRowStretch(valueType.Layout()->rowCount(), 1);
    RadioParam(Frame("比较形式", 1, row), 1136, kTimeCondComparisons, &CTimeCond::m_nCompare);
}

CheckResult CTimeCondDlg::Check()
{
    std::array<int, 6> values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = *m_dateAndTime[i];
    return CheckTimeCondDialog(m_page, OpeningNumber(), m_blockNumber, Context().NumberTaken(), values);
}

CTimeMathDlg::CTimeMathDlg(const CTimeMath& block, const BlockDialogContext& context, QWidget* parent)
    : CTemplateBlockDlg("CTimeMathDlg", "时间运算功能块", block, context, parent)
{
    // This dialog names the page field in words of its own.
    for (auto* label : findChildren<QLabel*>())
        if (label->text() == Label("模块的页号："))
            label->setText(Label("模块所在的页号："));
    FieldGrid& operations = Area(1);
    operations.AddText(Label("运算类型："));
    RadioParam(operations, 1128, kTimeMathOperations, &CTimeMath::m_nOperation);
}

} // namespace dcs::diagram
