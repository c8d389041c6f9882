// The lead-lag block's dialog.
#include "diagram/ui/blocks/analog/leadlag_dlg.h"

namespace dcs::diagram {

namespace {
// Copies a lead-lag block's two time constants into the dialog's own members, hands those members
// to the edit fields, and writes them back to a block in Apply.
QString u(const char* s) { return QString::fromUtf8(s); }
} // namespace

CControlLeadlagDlg::CControlLeadlagDlg(const CControlLeadlag& b, const BlockDialogContext& c, QWidget* parent)
    : CBlockDlg("CControlLeadlagDlg", u("超前滞后功能块"), b, c, parent), m_t1(b.m_t1), m_t2(b.m_t2)
{
    FieldGrid& pins = Group(u("输入输出变量说明及输入初值："), 1);
    AnalogInputEdit(pins, u("PV：过程变量"), 1070, 0);
    pins.AddText(u("AO：模拟量输出"));
    FieldGrid& times = Area(1);
    RealEdit(times, u("超前时间常数T1："), 1072, m_t1);
    RealEdit(times, u("滞后时间常数T2:"), 1071, m_t2);
}

void CControlLeadlagDlg::Apply(CQvRect& block) const
{
    CBlockDlg::Apply(block);
    // The cast is unchecked, so the caller must pass a CControlLeadlag.
    auto& b = static_cast<CControlLeadlag&>(block);
    b.m_t1 = m_t1;
    b.m_t2 = m_t2;
}

} // namespace dcs::diagram
