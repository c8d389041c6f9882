// CConstDlg: 常系数功能块, the dialog of the constant block: the input's value and the constant K.
#pragma once

#include "diagram/blocks/analog/const.h"
#include "diagram/ui/blocks/block_dialog.h"

namespace dcs::diagram {

class CConstDlg : public CBlockDlg {
    Q_OBJECT
public:
    CConstDlg(const CConst& block, const BlockDialogContext& context, QWidget* parent = nullptr);

    double m_k = 1.0;

    void Apply(CQvRect& block) const override;
};

} // namespace dcs::diagram
