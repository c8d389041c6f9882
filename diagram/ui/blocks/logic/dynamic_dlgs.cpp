// The delay's, the differentiator's and the integrator's dialogs.
#include "diagram/ui/blocks/logic/dynamic_dlgs.h"

#include "diagram/ui/blocks/logic/formula_pictures.h"

#include <QHBoxLayout>

namespace dcs::diagram {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const char* kPinsTitle = "输入输出变量说明及输入初值：";

// The picture in the band above the fields, `indent` pixels from the left.
void pictureBand(QHBoxLayout* row, QWidget* picture, int indent)
{
    row->addSpacing(indent);
    row->addWidget(picture);
    row->addStretch();
}

} // namespace

CDelayDlg::CDelayDlg(const CDelay& block, const BlockDialogContext& context, QWidget* parent)
    : LogicBlockDlg("CDelayDlg", u("纯延迟功能块"), block, context, parent), m_delayTime(block.m_delayTime),
      m_initialOutput(block.m_initialOutput)
{
    pictureBand(BodyRow(), DelayPicture(), 120);
    FieldGrid& pins = Group(u(kPinsTitle), 1);
    AnalogInputEdit(pins, u("模拟量输入AI:"), 1070, 0);
    pins.AddText(u("模拟量输出:AO"));
    FieldGrid& params = Area(2);
    RealEdit(params, u("纯延迟时间："), 1005, m_delayTime);
    params.Add(u("秒"), nullptr);
    params.NextRow();
    RealEdit(params, u("输出初值："), 1006, m_initialOutput);
}

void CDelayDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    auto& b = static_cast<CDelay&>(block);
    b.m_delayTime = m_delayTime;
    b.m_initialOutput = m_initialOutput;
}

CDiffDlg::CDiffDlg(const CDiff& block, const BlockDialogContext& context, QWidget* parent)
    : LogicBlockDlg("CDiffDlg", u("微分功能块"), block, context, parent), m_timeConstant(block.m_timeConstant),
      m_gain(block.m_gain), m_initialOutput(block.m_initialOutput)
{
    pictureBand(BodyRow(), DiffPicture(), 130);
    FieldGrid& pins = Group(u(kPinsTitle), 1);
    AnalogInputEdit(pins, u("模拟量输入AI:"), 1070, 0);
    pins.AddText(u("模拟量输出:AO"));
    FieldGrid& params = Area(1);
    RealEdit(params, u("时间常数："), 1022, m_timeConstant);
    RealEdit(params, u("比例增益："), 1108, m_gain);
    RealEdit(params, u("输出初值："), 1006, m_initialOutput);
}

void CDiffDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    auto& b = static_cast<CDiff&>(block);
    b.m_timeConstant = m_timeConstant;
    b.m_gain = m_gain;
    b.m_initialOutput = m_initialOutput;
}

CIntegDlg::CIntegDlg(const CInteg& block, const BlockDialogContext& context, QWidget* parent)
    : LogicBlockDlg("CIntegDlg", u("积分功能块"), block, context, parent), m_k(block.m_k),
      m_initialOutput(block.m_initialOutput)
{
    pictureBand(BodyRow(), IntegPicture(), 150);
    FieldGrid& pins = Group(u(kPinsTitle), 1);
    AnalogInputEdit(pins, u("模拟量输入AI:"), 1070, 0);
    pins.AddText(u("模拟量输出:AO"));
    FieldGrid& params = Area(1);
    RealEdit(params, u("常系数K:"), 1012, m_k);
    RealEdit(params, u("输出初值："), 1006, m_initialOutput);
}

LogicCheck CIntegDlg::CheckValues()
{
    return CheckIntegDialog(m_page, OpeningNumber(), m_blockNumber, Context().NumberTaken(), m_k);
}

void CIntegDlg::PutBack(LogicField field)
{
    if (field == LogicField::Coefficient)
        m_k = m_kBefore;
}

void CIntegDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    auto& b = static_cast<CInteg&>(block);
    b.m_k = m_k;
    b.m_initialOutput = m_initialOutput;
}

} // namespace dcs::diagram
