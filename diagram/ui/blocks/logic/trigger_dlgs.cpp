// The flip-flops' and the counter's dialogs.
#include "diagram/ui/blocks/logic/trigger_dlgs.h"

#include <array>

namespace dcs::diagram {

namespace {
// Dialogs of two flip-flops and a counter, each laid out in its constructor over the values of the
// block it is given. Input initial values are handled through the base class by index, while clock
// edge, direction and maximum count are copied into members that Apply writes back. Only the
// counter has a value to check and, if refused, to restore.
QString u(const char* s) { return QString::fromUtf8(s); }
// Button ids for the entries of kClockEdgeItems, used by both the D flip-flop and the counter; a
// further edge would need an id here too.
constexpr std::array<int, 3> kEdgeIds = {1204, 1205, 1206};
} // namespace

// Has no Apply of its own, as it keeps nothing beyond the inputs' initial values.
CLogicRstrigDlg::CLogicRstrigDlg(const CLogicRstrig& block, const BlockDialogContext& context, QWidget* parent)
    : LogicBlockDlg("CLogicRstrigDlg", u("RS触发器功能块"), block, context, parent)
{
    FieldGrid& pins = Group(u("输入输出变量说明："), 1);
    DigitalInputList(pins, u("Rd：复位输入"), 1263, 0);
    DigitalInputList(pins, u("Sd：置位输入"), 1264, 1);
    pins.AddText(u("Q：输出值"));
}

CLogicDtrigDlg::CLogicDtrigDlg(const CLogicDtrig& block, const BlockDialogContext& context, QWidget* parent)
    : LogicBlockDlg("CLogicDtrigDlg", u("D触发器功能块"), block, context, parent), m_clockEdge(block.m_clockEdge)
{
    FieldGrid& pins = Group(u("输入输出变量说明及输入初值："), 1);
    // Here Sd is input 0 and Rd input 1, the reverse of the RS flip-flop, though each keeps its
    // id. The last argument follows the block's input order, so these lines can't be copied
    // between the two dialogs.
    DigitalInputList(pins, u("Sd:置位输入"), 1264, 0);
    DigitalInputList(pins, u("Rd:复位输入"), 1263, 1);
    DigitalInputList(pins, u("CP:时钟脉冲信号"), 1261, 2);
    DigitalInputList(pins, u("D:数字量输入"), 1262, 3);
    pins.AddText(u("Q：数字量输出"));
    RadioGroup(u("请选择时钟输入触发器边界"), kEdgeIds, kClockEdgeItems, m_clockEdge);
}

void CLogicDtrigDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    static_cast<CLogicDtrig&>(block).m_clockEdge = m_clockEdge;
}

CLogicCountDlg::CLogicCountDlg(const CLogicCount& block, const BlockDialogContext& context, QWidget* parent)
    : LogicBlockDlg("CLogicCountDlg", u("计数器功能块"), block, context, parent), m_clockEdge(block.m_clockEdge),
      m_direction(block.m_direction), m_maxCount(block.m_maxCount)
{
    FieldGrid& pins = Group(u("输入输出变量说明及输入初值："), 2);
    pins.AddText(u("数字量输入："));
    // Lists with an edit field: only a chosen item changes the value.
    DigitalInputList(pins, u("DI1:"), 1244, 0, true);
    DigitalInputList(pins, u("DI2:复位输入"), 1245, 1, true);
    pins.AddText(u("AO:模拟量输出"));
    pins.AddText(u("DO:计数终到标志"));
    RadioGroup(u("请选择时钟输入触发器边界"), kEdgeIds, kClockEdgeItems, m_clockEdge);
    static constexpr std::array<int, 2> kDirectionIds = {1207, 1208};
    RadioGroup(u("请选择计数器计数方向"), kDirectionIds, kCountDirectionItems, m_direction);
    IntegerEdit(Area(1), u("计数器最大计数次数："), 1148, m_maxCount);
}

LogicCheck CLogicCountDlg::CheckValues()
{
    // Unlike the cyclic timer's check, this one gets no earlier value: the count is judged by
    // itself, even if the user did not touch it.
    return CheckCountDialog(m_page, OpeningNumber(), m_blockNumber, Context().NumberTaken(), m_maxCount);
}

void CLogicCountDlg::PutBack(LogicField field)
{
    // Only the count can be typed wrongly; edge and direction come from radio buttons and keep the
    // user's choice. If 100 was remembered and 70000 is refused, the count returns to 100.
    if (field == LogicField::MaxCount)
        m_maxCount = m_maxCountBefore;
}

void CLogicCountDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    // Requires a CLogicCount, since the cast does not check the type.
    auto& b = static_cast<CLogicCount&>(block);
    b.m_clockEdge = m_clockEdge;
    b.m_direction = m_direction;
    b.m_maxCount = m_maxCount;
}

} // namespace dcs::diagram
