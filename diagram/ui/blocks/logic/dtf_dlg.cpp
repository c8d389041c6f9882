// The discrete transfer function's dialog.
#include "diagram/ui/blocks/logic/dtf_dlg.h"

#include "diagram/ui/blocks/logic/formula_pictures.h"

#include <QHBoxLayout>

namespace dcs::diagram {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
} // namespace

CDtfDlg::CDtfDlg(const CDtf& block, const BlockDialogContext& context, QWidget* parent)
    : LogicBlockDlg("CDtfDlg", u("离散传递函数"), block, context, parent), m_gain(block.m_gain),
      m_numeratorText(block.m_numeratorText), m_denominatorText(block.m_denominatorText),
      m_samplingTime(block.m_samplingTime), m_initialOutput(block.m_initialOutput)
{
    QHBoxLayout* band = BodyRow();
    band->addSpacing(45);
    band->addWidget(DtfPicture());
    band->addStretch();
    FieldGrid& params = Area(1);
    RealEdit(params, u("比例系数："), 1015, m_gain);
    TextEdit(params, u("分子系数序列："), 1017, m_numeratorText);
    TextEdit(params, u("分母系数序列："), 1016, m_denominatorText);
    RealEdit(params, u("采样时间："), 1022, m_samplingTime);
    RealEdit(params, u("输出初始值："), 1006, m_initialOutput);
    FieldGrid& pins = Group(u("输入输出变量说明及输入初值："), 1);
    AnalogInputEdit(pins, u("模拟量输入AI:"), 1070, 0);
    pins.AddText(u("模拟量输出:AO"));
}

void CDtfDlg::Remember()
{
    m_gainBefore = m_gain;
    m_samplingTimeBefore = m_samplingTime;
}

LogicCheck CDtfDlg::CheckValues()
{
    const DtfDialogInput in{m_page, OpeningNumber(), m_blockNumber, m_gain, m_samplingTime, m_denominatorText,
                            m_numeratorText};
    auto r = CheckDtfDialog(in, Context().NumberTaken());
    if (auto* refusal = std::get_if<LogicRefusal>(&r)) {
        m_lists = {};
        return *refusal;
    }
    m_lists = std::get<DtfLists>(std::move(r));
    return std::nullopt;
}

void CDtfDlg::PutBack(LogicField field)
{
    if (field == LogicField::Gain)
        m_gain = m_gainBefore;
    else if (field == LogicField::SamplingTime)
        m_samplingTime = m_samplingTimeBefore;
}

void CDtfDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    auto& b = static_cast<CDtf&>(block);
    b.m_gain = m_gain;
    b.m_numeratorText = m_numeratorText;
    b.m_denominatorText = m_denominatorText;
    b.m_samplingTime = m_samplingTime;
    b.m_initialOutput = m_initialOutput;
    if (!m_lists.denominator.empty())
        b.ApplyLists(m_lists);
}

} // namespace dcs::diagram
