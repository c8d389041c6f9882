// The dialogs of the arithmetic blocks: CMathAddDlg (加法功能块), CMathSubDlg (减法功能块),
// CMathMultDlg (乘法功能块) and CMathDivDlg (除法功能块): the inputs' values, the gains (and the
// bias) and the formula. Their OK check is the block-number check alone.
#pragma once

#include "diagram/blocks/math/math_add.h"
#include "diagram/blocks/math/math_div.h"
#include "diagram/blocks/math/math_mult.h"
#include "diagram/blocks/math/math_sub.h"
#include "diagram/ui/blocks/template_block_dlg.h"

namespace dcs::diagram {

class CMathAddDlg : public CTemplateBlockDlg {
public:
    CMathAddDlg(const CMathAdd& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CMathSubDlg : public CTemplateBlockDlg {
public:
    CMathSubDlg(const CMathSub& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CMathMultDlg : public CTemplateBlockDlg {
public:
    CMathMultDlg(const CMathMult& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

class CMathDivDlg : public CTemplateBlockDlg {
public:
    CMathDivDlg(const CMathDiv& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

} // namespace dcs::diagram
