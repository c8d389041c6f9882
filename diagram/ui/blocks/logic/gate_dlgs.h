// The dialogs of the logic gates and the sign test: the number in the page and the initial value
// of each input (lists "0"/"1" for the digital inputs, an edit for the sign test's analog input).
#pragma once

#include "diagram/blocks/logic/logic_and.h"
#include "diagram/blocks/logic/logic_not.h"
#include "diagram/blocks/logic/logic_or.h"
#include "diagram/blocks/logic/logic_sign.h"
#include "diagram/blocks/logic/logic_xor.h"
#include "diagram/ui/blocks/logic/logic_block_dlg.h"

namespace dcs::diagram {

// 逻辑与功能块
class CLogicAndDlg : public LogicBlockDlg {
    Q_OBJECT
public:
    CLogicAndDlg(const CLogicAnd& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};
// 逻辑或功能块
class CLogicOrDlg : public LogicBlockDlg {
    Q_OBJECT
public:
    CLogicOrDlg(const CLogicOr& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};
// 逻辑非功能块
class CLogicNotDlg : public LogicBlockDlg {
    Q_OBJECT
public:
    CLogicNotDlg(const CLogicNot& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};
// 逻辑异或功能块
class CLogicXorDlg : public LogicBlockDlg {
    Q_OBJECT
public:
    CLogicXorDlg(const CLogicXor& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};
// 符号判断功能块
class CLogicSignDlg : public LogicBlockDlg {
    Q_OBJECT
public:
    CLogicSignDlg(const CLogicSign& block, const BlockDialogContext& context, QWidget* parent = nullptr);
};

} // namespace dcs::diagram
