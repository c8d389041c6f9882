// CNonLinearityLineDlg (分段线性功能块): the input's value and the characteristic typed as two
// number lists, "折点输入序列：" and "折点输出序列：", under its picture. "确定" refuses lists of
// different lengths ("折点输入输出序列个数应相等！", caption "输入错误") and more than ten points
// ("最多有十个折点，请重新输入参数！", caption "输入错误！"); the inputs may stand in any order.
#pragma once

#include "diagram/blocks/math/non_linearity_line.h"
#include "diagram/ui/blocks/template_block_dlg.h"

namespace dcs::diagram {

class CNonLinearityLineDlg : public CBreakpointTableDlg {
public:
    CNonLinearityLineDlg(const CNonLinearityLine& block, const BlockDialogContext& context,
                         QWidget* parent = nullptr);
};

} // namespace dcs::diagram
