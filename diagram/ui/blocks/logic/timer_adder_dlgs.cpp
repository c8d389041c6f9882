// The cyclic timer's and the digital signal adder's dialogs.
#include "diagram/ui/blocks/logic/timer_adder_dlgs.h"

namespace dcs::diagram {

namespace {
// Dialogs that edit a copy of a block's settings. Each constructor copies the values out of the
// const block and lays out fields over the copy, and Apply writes the copy into a block. The
// cyclic timer also checks its moment: Remember keeps the values to fall back on, CheckValues
// judges the current ones against them, and PutBack restores a refused field. The adder has no
// such check of its own for its coefficients.
QString u(const char* s) { return QString::fromUtf8(s); }
} // namespace

// m_time is filled by position, so the brace list must keep CycTime's order of month, day, hour,
// minute, second.
CCycTimerDlg::CCycTimerDlg(const CCycTimer& block, const BlockDialogContext& context, QWidget* parent)
    : LogicBlockDlg("CCycTimerDlg", u("周期定时器功能块"), block, context, parent),
      m_time{block.m_month, block.m_day, block.m_hour, block.m_minute, block.m_second}
{
    FieldGrid& pins = Group(u("输入输出变量说明"), 1);
    DigitalInputList(pins, u("SET:设定信号"), 1251, 0);
    pins.AddText(u("DO:计时时间到标志"));
    FieldGrid& time = Group(u("请设定时间"), 3);
    // The fields work on m_time, not on the block, so typed values reach a block only through
    // Apply.
    IntegerEdit(time, u("月："), 1075, m_time.month);
    IntegerEdit(time, u("日："), 1076, m_time.day);
    IntegerEdit(time, u("时："), 1143, m_time.hour);
    IntegerEdit(time, u("分："), 1073, m_time.minute);
    IntegerEdit(time, u("秒："), 1078, m_time.second);
}

LogicCheck CCycTimerDlg::CheckValues()
{
    // Both the remembered and the current moment go in, because a field counts as refused only if
    // it was changed.
    return CheckCycTimerDialog(m_page, OpeningNumber(), m_blockNumber, Context().NumberTaken(), m_before, m_time);
}

// Restores just the named field and leaves the others as typed: with hour 12 changed to 30 and
// minute 0 to 15, PutBack(Hour) gives 12:15. Fields that aren't part of the moment fall to default
// and change nothing.
void CCycTimerDlg::PutBack(LogicField field)
{
    switch (field) {
    case LogicField::Month: m_time.month = m_before.month; break;
    case LogicField::Day: m_time.day = m_before.day; break;
    case LogicField::Hour: m_time.hour = m_before.hour; break;
    case LogicField::Minute: m_time.minute = m_before.minute; break;
    case LogicField::Second: m_time.second = m_before.second; break;
    default: break;
    }
}

void CCycTimerDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    // The cast is unchecked: the caller must pass a CCycTimer, the kind of block the dialog was
    // opened for.
    auto& b = static_cast<CCycTimer&>(block);
    b.m_month = m_time.month;
    b.m_day = m_time.day;
    b.m_hour = m_time.hour;
    b.m_minute = m_time.minute;
    b.m_second = m_time.second;
}

CLinearityDgsumDlg::CLinearityDgsumDlg(const CLinearityDgsum& block, const BlockDialogContext& context,
                                       QWidget* parent)
    : LogicBlockDlg("CLinearityDgsumDlg", u("数字信号加法器功能块"), block, context, parent), m_k1(block.m_k1),
      m_k2(block.m_k2), m_k3(block.m_k3), m_k4(block.m_k4)
{
    // Two columns: DI1, DI3 and K1, K3 on the left, DI2, DI4 and K2, K4 on the right.
    FieldGrid& pins = Group(u("输入输出变量说明及输入初值："), 2);
    pins.AddText(u("数字量输入:"));
    DigitalInputLists(pins, 1244, 4);
    pins.AddText(u("AO: 模拟量输出"));
    FieldGrid& k = Area(2);
    RealEdit(k, u("K1:"), 1082, m_k1);
    RealEdit(k, u("K2:"), 1083, m_k2);
    // The ids of K3 and K4 don't continue those of K1 and K2, so each field is given its own.
    RealEdit(k, u("K3:"), 1071, m_k3);
    RealEdit(k, u("K4:"), 1072, m_k4);
}

void CLinearityDgsumDlg::Apply(CQvRect& block) const
{
    // This override replaces the base version, so the base part has to be called explicitly or its
    // values would not be written.
    CBlockDlg::Apply(block);
    auto& b = static_cast<CLinearityDgsum&>(block);
    b.m_k1 = m_k1;
    b.m_k2 = m_k2;
    b.m_k3 = m_k3;
    b.m_k4 = m_k4;
}

} // namespace dcs::diagram
