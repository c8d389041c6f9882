// The logic gates' and the sign test's dialogs.
#include "diagram/ui/blocks/logic/gate_dlgs.h"

namespace dcs::diagram {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
const char* kPinsTitle = "输入输出变量说明及输入初值：";

} // namespace

CLogicAndDlg::CLogicAndDlg(const CLogicAnd& block, const BlockDialogContext& context, QWidget* parent)
    : LogicBlockDlg("CLogicAndDlg", u("逻辑与功能块"), block, context, parent)
{
    // DI1 and DI3 on the left, DI2 and DI4 on the right.
    FieldGrid& pins = Group(u(kPinsTitle), 2);
    pins.AddText(u("数字量输入"));
    DigitalInputLists(pins, 1244, 4);
    pins.AddText(u("DO:数字量输出"));
}

CLogicOrDlg::CLogicOrDlg(const CLogicOr& block, const BlockDialogContext& context, QWidget* parent)
    : LogicBlockDlg("CLogicOrDlg", u("逻辑或功能块"), block, context, parent)
{
    FieldGrid& pins = Group(u(kPinsTitle), 2);
    pins.AddText(u("数字量输入"));
    DigitalInputLists(pins, 1244, 4);
    pins.AddText(u("DO:数字量输出"));
}

CLogicNotDlg::CLogicNotDlg(const CLogicNot& block, const BlockDialogContext& context, QWidget* parent)
    : LogicBlockDlg("CLogicNotDlg", u("逻辑非功能块"), block, context, parent)
{
    FieldGrid& pins = Group(u(kPinsTitle), 1);
    DigitalInputList(pins, u("数字量输入："), 1251, 0);
    pins.AddText(u("数字量输出"));
}

CLogicXorDlg::CLogicXorDlg(const CLogicXor& block, const BlockDialogContext& context, QWidget* parent)
    : LogicBlockDlg("CLogicXorDlg", u("逻辑异或功能块"), block, context, parent)
{
    FieldGrid& pins = Group(u(kPinsTitle), 2);
    pins.AddText(u("数字量输入："));
    DigitalInputLists(pins, 1244, 2);
    pins.AddText(u("DO:数字量输出"));
}

CLogicSignDlg::CLogicSignDlg(const CLogicSign& block, const BlockDialogContext& context, QWidget* parent)
    : LogicBlockDlg("CLogicSignDlg", u("符号判断功能块"), block, context, parent)
{
    FieldGrid& pins = Group(u(kPinsTitle), 1);
    AnalogInputEdit(pins, u("模拟量输入："), 1070, 0);
    pins.AddText(u("数字量输出"));
}

} // namespace dcs::diagram
