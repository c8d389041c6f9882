// The comparator's, the deviation alarm's and the point quality check's dialogs.
#include "diagram/ui/blocks/logic/compare_dlgs.h"

#include <array>

namespace dcs::diagram {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
const char* kPinsTitle = "输入输出变量说明及输入初值：";
} // namespace

CLogicCompDlg::CLogicCompDlg(const CLogicComp& block, const BlockDialogContext& context, QWidget* parent)
    : LogicBlockDlg("CLogicCompDlg", u("比较器功能块"), block, context, parent), m_comparison(block.m_comparison),
      m_deadBand(block.m_deadBand)
{
    FieldGrid& pins = Group(u(kPinsTitle), 2);
    pins.AddText(u("模拟量输入："));
    AnalogInputEdit(pins, u("AI1:"), 1072, 0);
    AnalogInputEdit(pins, u("AI2:"), 1073, 1);
    pins.AddText(u("DO:数字量输出"));
    static constexpr std::array<int, 5> kIds = {1214, 1210, 1211, 1212, 1213};
    RadioGroup(u("请选择比较类型"), kIds, kComparisonItems, m_comparison, 5);
    RealEdit(Area(1), u("不灵敏带："), 1071, m_deadBand);
}

void CLogicCompDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    auto& b = static_cast<CLogicComp&>(block);
    b.m_comparison = m_comparison;
    b.m_deadBand = m_deadBand;
}

CLogicAlmDlg::CLogicAlmDlg(const CLogicAlm& block, const BlockDialogContext& context, QWidget* parent)
    : LogicBlockDlg("CLogicAlmDlg", u("偏差报警功能块"), block, context, parent),
      m_positiveLimit(block.m_positiveLimit), m_negativeLimit(block.m_negativeLimit), m_deadBand(block.m_deadBand)
{
    FieldGrid& pins = Group(u(kPinsTitle), 2);
    pins.AddText(u("模拟量输入："));
    AnalogInputEdit(pins, u("AI1:"), 1070, 0);
    AnalogInputEdit(pins, u("AI2:"), 1072, 1);
    pins.AddText(u("DO:数字量输出"));
    FieldGrid& limits = Area(2);
    RealEdit(limits, u("正偏差限："), 1075, m_positiveLimit);
    RealEdit(limits, u("负偏差限："), 1080, m_negativeLimit);
    RealEdit(limits, u("不灵敏带："), 1071, m_deadBand);
}

void CLogicAlmDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    auto& b = static_cast<CLogicAlm&>(block);
    b.m_positiveLimit = m_positiveLimit;
    b.m_negativeLimit = m_negativeLimit;
    b.m_deadBand = m_deadBand;
}

CLogicDpqcDlg::CLogicDpqcDlg(const CLogicDpqc& block, const BlockDialogContext& context, QWidget* parent)
    : LogicBlockDlg("CLogicDpqcDlg", u("点质量检测功能模块"), block, context, parent)
{
    FieldGrid& pins = Group(u(kPinsTitle), 1);
    AnalogInputEdit(pins, u("模拟量输入AI:"), 1070, 0);
    pins.AddText(u("DO:数字量输出"));
}

} // namespace dcs::diagram
