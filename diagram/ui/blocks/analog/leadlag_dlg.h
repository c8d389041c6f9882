// CControlLeadlagDlg: 超前滞后功能块, the lead-lag block's input value and its time constants.
#pragma once

#include "diagram/blocks/analog/control_leadlag.h"
#include "diagram/ui/blocks/block_dialog.h"

namespace dcs::diagram {

class CControlLeadlagDlg : public CBlockDlg {
    Q_OBJECT
public:
    CControlLeadlagDlg(const CControlLeadlag& block, const BlockDialogContext& context, QWidget* parent = nullptr);
    double m_t1 = 0.0;
    double m_t2 = 0.0;
    void Apply(CQvRect& block) const override;
};

} // namespace dcs::diagram
